"""Particles, the emitters that throw them, and the effects that the tables and the game name."""

from kit import content, svg
from kit.palette import (
    BLUE,
    CREAM,
    ELIXIR,
    GEM,
    GOLD,
    GREEN,
    INK,
    LEAF,
    ORANGE,
    PINK,
    RED,
    SAND,
    SKY,
    STONE,
    WHITE,
    WOOD,
    YELLOW,
)
from world import props
from world.iso import DETAIL, Canvas, ball, edge, stick

# A particle's size scales its flight until it is 56 pixels wide. None is smaller, so that speeds mean the same for all.
MOTE, RING, BOLT = Canvas(64, 32, 32), Canvas(256, 96, 96), Canvas(96, 500, 12)
# What the emitters' speeds and heights count in: hundredths of 22.4 pixels.
PER_PIXEL = 100 / 22.4

exports, emitters, effects = {}, {}, {}


def particle(name, *shapes, canvas=MOTE):
    exports[name] = {
        "displayFrame": canvas.frame("particles", f"particle/{name}", *shapes),
        "scale": 1 / DETAIL,
        "anchorPoint": canvas.anchor,
    }
    return name


def puff(name, color):
    blobs = ((-11, 5, 15), (11, 6, 14), (0, -7, 17))
    return particle(
        name,
        [svg.circle(x, y + 2, radius, color.darker(0.15)) for x, y, radius in blobs],
        [svg.circle(x - 1, y - 1, radius - 1.5, color) for x, y, radius in blobs],
    )


def twinkle(name, color):
    return particle(
        name, svg.circle(0, 0, 20, svg.glow(color, 0.7)), svg.star(0, 0, 20, color, 4, 0.3), svg.circle(0, 0, 4, WHITE)
    )


def drop(name, color):
    return particle(
        name, svg.path("M0 -17C15 1 12 14 0 14C-12 14 -15 1 0 -17Z", color, **edge(color)), svg.circle(-4, 3, 3, WHITE)
    )


def ring(name, color):
    return particle(
        name,
        svg.ellipse(
            0, 0, 122, 90, svg.radial((0.5, color, 0.08), (1, color, 0.5)), **svg.outline(4, color.lighter(0.4))
        ),
        canvas=RING,
    )


def emitter(
    kinds,
    count=1,
    life=(600, 600),
    over=0,
    speed=(0, 0),
    climb=(0, 0),
    gravity=0,
    height=0,
    scale=(100, 100),
    fade=250,
    tumble=False,
    bounce=False,
    radius=0,
):
    """Times are milliseconds, distances pixels and `climb` degrees above the ground."""
    return {
        "ParticleExportName": kinds,
        "ParticleCount": count,
        "EmissionTime": over,
        "MinLife": life[0],
        "MaxLife": life[1],
        "MinHorizAngle": 0,
        "MaxHorizAngle": 360,
        "MinVertAngle": climb[0],
        "MaxVertAngle": climb[1],
        "MinSpeed": round(speed[0] * PER_PIXEL),
        "MaxSpeed": round(speed[1] * PER_PIXEL),
        "Gravity": round(gravity * PER_PIXEL),
        "StartZ": round(height * PER_PIXEL),
        "StartRadius": round(radius * PER_PIXEL),
        "StartScale": scale[0],
        "EndScale": scale[1],
        "MinRotate": 0,
        "MaxRotate": 360 if tumble else 0,
        "FadeOutTime": fade,
        "BounceFromGround": bounce,
    }


def fountain(kinds, count, power=170, over=0, tumble=True):
    """Things thrown up, which fall and bounce."""
    return emitter(kinds, count, (600, 950), over, (power * 0.6, power), (50, 82), 480, 8, tumble=tumble, bounce=True)


def cloud(kinds, count, size=100, spread=60):
    """Puffs that swell and drift apart."""
    return emitter(
        kinds,
        count,
        (380, 680),
        0,
        (spread * 0.5, spread),
        (0, 45),
        -30,
        scale=(size // 2, size),
        fade=350,
        tumble=True,
        radius=spread / 5,
    )


def sparkle(kinds, count, over=0, radius=0):
    """Lights that rise and shrink."""
    return emitter(kinds, count, (500, 900), over, (25, 50), (10, 50), -110, scale=(100, 30), radius=radius)


def pop(kind, size=100, life=180):
    return emitter(kind, life=(life, life), scale=(size // 2, size), fade=life // 2, tumble=True)


def wave(kind, start, end, life=450):
    return emitter(kind, life=(life, life), scale=(start, end), fade=min(life, 600))


def effect(name, sound, *sprays, volume=100):
    """The first emitter has the effect's own name."""
    names = [f"{name} {index}" if index else name for index in range(len(sprays))]
    emitters.update(zip(names, sprays))
    effects[name] = {
        "ParticleEmitter": names or None,
        **({"Sound": sound, "Volume": volume, "MinPitch": 94, "MaxPitch": 107} if sound else {}),
    }


DUST, SMOKE, SOOT, FIRE, SPORES = (
    puff(name, color)
    for name, color in (
        ("dust", SAND),
        ("smoke", WHITE),
        ("soot", STONE.darker(0.4)),
        ("fire", ORANGE.mix(YELLOW, 0.4)),
        ("spores", GREEN.mix(YELLOW, 0.6)),
    )
)
STAR, MARSH_LIGHT, FROST = twinkle("star", YELLOW), twinkle("marsh_light", ELIXIR), twinkle("frost", SKY)
DEW, HONEY, PULP = drop("dew", ELIXIR), drop("honey", GOLD), drop("pulp", ORANGE)
SHOCK = ring("shock", WHITE)
COIN = particle("coin", ball(0, 0, 13, GOLD), svg.circle(-1, -1, 7, None, **svg.outline(2, ORANGE)))
JEWEL = particle(
    "jewel", svg.path("M-14 -4L-7 -12H7L14 -4L0 14Z", GEM, **edge(GEM)), svg.path("M-12 -4L-6 -10H2L-3 -4Z", PINK)
)
PLANK = particle("plank", stick("M-15 0H15", 7, WOOD, stroke_linecap="square"))
PEBBLE = particle("pebble", props.boulder(0, 4, 11))
FOLIAGE = particle("leaf", svg.path("M-13 0Q0 -13 13 0Q0 13 -13 0Z", LEAF, **edge(LEAF, 1.5)))
PETAL = particle("petal", svg.star(0, 0, 9, PINK, waist=0.6, **svg.outline(7, PINK)), svg.circle(0, 0, 4, YELLOW))
BANG = particle("bang", svg.star(0, 0, 28, YELLOW, 7, 0.5, **svg.outline(2, ORANGE)), svg.star(0, 0, 15, WHITE, 7))
GUST = particle("gust", svg.line("M-24 -4H10A8 8 0 1 0 3 -15M-16 7H22", WHITE, 4))
HAILSTONE = particle("hailstone", ball(0, 0, 9, SKY))
SPIRIT = particle(
    "spirit",
    svg.path("M-15 24V-4A15 15 0 0 1 15 -4V24L8 18L0 24L-8 18Z", WHITE, opacity=0.85),
    [[svg.circle(side * 12, -17, 7, WHITE, opacity=0.85), svg.circle(side * 6, -3, 2.2, INK)] for side in (-1, 1)],
)
RETICLE = particle(
    "reticle", svg.ellipse(0, 0, 84, 63, None, **svg.outline(10, RED), stroke_dasharray="80 36"), canvas=RING
)
LIGHTNING = particle(
    "lightning",
    [
        svg.line("M10 -490L-24 -380L22 -310L-26 -200L20 -130L-14 -60L0 0", color, width)
        for color, width in ((BLUE, 18), (SKY, 12), (CREAM, 6))
    ],
    canvas=BOLT,
)

effect("Pick Up", "pick_up")
effect("Place", "place", cloud(DUST, 9, 90, 110))
effect("Start Building", "hammering", cloud(DUST, 10, 120, 110), fountain(PLANK, 4))
effect("Building Ready", "building_ready", wave(SHOCK, 30, 150), fountain([STAR, PETAL, FOLIAGE], 20, 260))
effect("Building Destroyed", "collapse", cloud([SOOT, DUST, FIRE], 14, 200, 100), fountain([PLANK, PEBBLE], 12, 240))
effect("Wall Destroyed", "heavy_hit", cloud(DUST, 4), fountain(PEBBLE, 4))
effect("boost_effect", None, sparkle(STAR, 2400, over=600_000, radius=40))
for resource, kind, sound in (("Gold", COIN, "coins"), ("Elixir", DEW, "elixir"), ("Diamonds", JEWEL, "gems")):
    effect(f"Collect {resource}", sound, fountain(kind, 24, 230, 300, tumble=False))
for resource, kind, sound in (("Gold", COIN, "coins"), ("Elixir", DEW, "elixir")):
    effect(f"Steal {resource}", sound, fountain(kind, 6, 220, 200, tumble=False), volume=60)

effect("Deploy", "deploy", wave(SHOCK, 10, 55), cloud(DUST, 3, 50, 40))
effect("Troop Down", "troop_down", cloud(SMOKE, 4, 70, 35), volume=70)
effect(
    "ghost",
    None,
    emitter(SPIRIT, life=(1300, 1300), speed=(40, 40), climb=(90, 90), height=14, scale=(70, 110), fade=800),
)
effect("targeting_reticle", None, wave(RETICLE, 130, 70, 700))
effect("Melee Hit", "hit", pop(BANG, 60), volume=50)
effect("Small Hit", None, pop(BANG, 55))
effect("Heavy Hit", "heavy_hit", pop(BANG, 120), fountain(PEBBLE, 3))
effect("Keg Blast", "blast", cloud([FIRE, SOOT], 10, 150, 80), pop(BANG, 220))
effect("Honey Splash", "heavy_hit", fountain(HONEY, 10), pop(BANG, 140))
effect("Heal", None, sparkle([PETAL, STAR], 4, radius=30))

effect("Cannon Fire", "cannon", cloud(SMOKE, 3, 70, 30), volume=70)
effect("Mortar Fire", "mortar", cloud(SMOKE, 5, 100, 40))
effect("Rocket Fire", "rocket", cloud(SMOKE, 3, 70, 30), volume=70)
effect("Arrow Fire", "arrow", volume=45)
effect("Orb Fire", "magic", volume=50)
effect("Ember Fire", "rocket", volume=60)
effect("Spark Fire", "spark", pop(FROST, 200), volume=60)
effect("Pumpkin Burst", "blast", fountain(PULP, 14, 200), wave(SHOCK, 20, 90), cloud(DUST, 6, 120))
effect(
    "Rocket Burst",
    "cannon",
    emitter([STAR, MARSH_LIGHT, PETAL], 14, (350, 500), speed=(80, 120), climb=(-80, 80), scale=(90, 30)),
)
effect("Orb Burst", None, cloud(MARSH_LIGHT, 6, 90, 70))
effect("Ember Burst", "heavy_hit", cloud([FIRE, FIRE, SOOT], 7, 120))
effect("Spark Hit", None, pop(FROST, 160))
for name, kind in (("Smoke Trail", SMOKE), ("Spark Trail", STAR), ("Orb Trail", MARSH_LIGHT)):
    effect(name, None, emitter(kind, 4, (200, 300), 200, (25, 45), (-60, 60), scale=(45, 15), fade=150))

effect("Trap Appear", "pick_up", fountain(FOLIAGE, 5, 130))
effect("Spore Burst", "cannon", cloud(SPORES, 12, 140, 100), wave(SHOCK, 20, 95))
effect("Big Blast", "blast", cloud([FIRE, SOOT], 20, 220, 160), wave(SHOCK, 30, 160), fountain(PLANK, 6, 260))

effect("Spell Cast", "spell", sparkle(STAR, 10, 300, 10))
effect("Storm Ring", None, wave(ring("storm", BLUE), 130, 140, 2200))
effect("Bloom Ring", "magic", wave(ring("bloom", PINK), 230, 240, 8400), sparkle(PETAL, 50, 8000, 130))
effect("Tailwind Ring", "wind", wave(ring("tailwind", ORANGE), 240, 250, 10000))
effect("Spring Ring", "deploy", wave(ring("spring", GREEN), 240, 250, 10000), sparkle(FOLIAGE, 50, 9600, 130))
effect("Frost Ring", "wind", wave(ring("hail", SKY), 240, 250, 3600))
effect("Lightning", "thunder", wave(LIGHTNING, 100, 100, 220), pop(FROST, 300), fountain(PEBBLE, 4))
effect("Gust", None, emitter(GUST, 2, (500, 700), speed=(60, 110), height=14, radius=70))
effect("Hail", "hit", emitter(HAILSTONE, 14, (650, 850), 350, (30, 140), (0, 5), 1100, 170, bounce=True, radius=30))

content.tree("effectExport.json", exports)
content.tree("particle_emitters.json", emitters)
content.tree("effects.json", effects)
