"""The models of troops, builders and villagers, and of what they and the defences shoot."""

from kit import content, svg
from kit.nodes import animation, component, entity, flip_book, holder, keyframes, setting, sprite
from kit.palette import CREAM, ELIXIR, INK, ORANGE, RED, SKY, STEEL, WHITE, WOOD, YELLOW
from world import defense_art, props, rig
from world.animals import ANIMALS
from world.iso import DETAIL, Canvas, edge, stick

MOVEMENT = ["moveable", "pathMoveable"]
SHADOW_SIZE = (28, 16)
# What follows each action. One that follows itself loops.
TROOP_ACTIONS = {"idle": "idle", "walk": "walk", "attack": "idle", "celebrate": None}
WORKER_ACTIONS = {**TROOP_ACTIONS, "celebrate": "idle", "build": "build", "build2": "build2"}
# Actions that borrow the poses of another, at a pace of their own.
BORROWED = {"build": ("attack", 10), "build2": ("attack", 7)}
FACINGS = [f"{view}.{side}" for view in rig.VIEWS for side in ("left", "right")]


def canvas_of(animal):
    return Canvas(round(animal.size * 50) * 2, round(animal.size * 88), round(animal.size * 8))


def shadow(animal):
    """The map finds a unit at the shadow's own position taken as a point inside it, so that must be its middle."""
    width, height = (round(side * animal.size / 2) * 2 for side in SHADOW_SIZE)
    frame = content.frame(
        "characters",
        f"character/shadow_{width}x{height}",
        svg.Drawing(
            width,
            height,
            svg.ellipse(width / 2, height / 2, width / 2, height / 2, svg.radial((0.6, INK, 0.3), (1, INK, 0))),
        ),
    )
    return sprite(frame, name="shadow", anchorPoint=(1, 1), position=(width / 2, height / 2))


def skin(name, animal, level, actions):
    motions, drawn = {"fade": keyframes("alpha", {0.2: 0})}, {}

    def frame(view, pose):
        if (view, pose) not in drawn:
            drawn[view, pose] = canvas_of(animal).frame(
                "characters",
                f"character/{name}/{view}_{len(drawn)}",
                svg.group(rig.figure(animal, level, view, pose), scale=animal.size),
            )
        return drawn[view, pose]

    for action in actions:
        source, pace = BORROWED.get(action, (action, None))
        fps, poses = rig.HOVER if animal.wing and source != "attack" else rig.ACTIONS[source]
        for facing in FACINGS:
            view, side = facing.split(".")
            frames = [frame("down" if action == "celebrate" else view, pose) for pose in poses]
            motions.setdefault(action, {}).setdefault(view, {})[side] = flip_book(
                frames, pace or fps, flipX=side == "left"
            )
    return {"properties": {"baseSprite": {"displayFrame": next(iter(drawn.values()))}}, "animations": motions}


def character(model, animal, skin_names, actions, components):
    skins = {name: skin(name, animal, level, actions) for level, name in enumerate(skin_names)}
    first = skins[skin_names[0]]["properties"]["baseSprite"]["displayFrame"]
    animations = {
        f"{action}.{facing}": animation(
            ("baseSprite", f"{action}.{facing}"), then=following and f"{following}.{facing}"
        )
        for action, following in actions.items()
        for facing in FACINGS
    }
    content.model(
        model,
        entity(
            shadow(animal),
            canvas_of(animal).sprite(first, name="baseSprite", position=(0, animal.altitude)),
            holder(name="hanger", position=(0, animal.altitude + 36 * animal.size)),
            components=components,
        ),
        skins,
        {**animations, "death": animation(("baseSprite", "fade"))},
    )


def fighting_components(name, row):
    if "Projectile" in row:
        return ["rangedAttacker"] + ["healer"] * (name == "Healer")
    return ["meleeAttacker", "areaDamageMaker" if "DamageRadius" in row else "damageMaker"] + ["wallBreaker"] * (
        name == "Wall Breaker"
    )


def troop(name, row):
    components = {
        "common": [component("object", name=name), "character", "upgradeable", "directionSupport"],
        "self": MOVEMENT + ["jumpable"] * (not row.get("IsFlying")),
        "battle": MOVEMENT + ["attackable", "attacker"] + fighting_components(name, row),
        "inBattleTower": ["attacker", "rangedAttacker"] if name in ("Archer", "Wizard") else None,
    }
    character(row["model"], ANIMALS[row["Animation"][0].split("_")[0]], row["Animation"], TROOP_ACTIONS, components)


def spark(color, radius):
    return [
        svg.circle(0, 0, radius * 2, svg.glow(color)),
        svg.circle(0, 0, radius, color),
        svg.circle(0, 0, radius * 0.6, WHITE),
    ]


def arrow(size):
    return svg.group(
        stick("M-18 0H12", 1.5, WOOD),
        svg.path("M10 -5L21 0L10 5Z", STEEL, **edge(STEEL, 1.5)),
        svg.path("M-22 -5H-15L-11 0L-15 5H-22L-19 0Z", CREAM, **edge(CREAM, 1.2)),
        scale=size,
    )


# Each points to the right, the way it flies.
MISSILES = {
    "acorn": svg.group(props.acorn(0, 0, 11), rotate=-90),
    "arrow": arrow(1),
    "bolt": arrow(1.5),
    "pumpkin": props.pumpkin(0, 2, 17),
    "rocket": svg.group(defense_art.rocket(RED), at=(-24, 0), scale=0.8),
    "orb": spark(ELIXIR, 9),
    "moon_dust": [spark(YELLOW, 6), svg.star(0, 0, 16, WHITE, 4, 0.25)],
    "spark": [svg.line("M-32 0L-16 -8L-8 8L6 -8L14 7L32 0", color, width) for color, width in ((SKY, 8), (WHITE, 3))],
    "ember": [svg.circle(6, 0, 22, svg.glow(ORANGE)), svg.group(props.flame(1), at=(18, 0), rotate=-90)],
}
MISSILE = Canvas(76, 24, 24)


def bullet(shooter, row):
    """Troops hit one building with a shot; the rest splash when their table gives them a radius."""
    projectile = row["Projectile"]
    picture = content.table("projectiles")[projectile]["ExportName"]
    lobbed = "MinAttackRange" in row
    components = [
        "object",
        "directionSupport",
        component("bullet", path={"style": "jump" if lobbed or "Arrow" in projectile else "liner"}),
        "areaDamageMaker" if "DamageRadius" in row else "damageMaker",
    ] + ["hugeDamage"] * lobbed
    content.model(
        f"bullet.{shooter}",
        entity(
            MISSILE.sprite(MISSILE.frame("bullet", picture, MISSILES[picture.split("/")[1]]), name="bullet"),
            components={"common": components},
        ),
        {projectile: {"animations": {"launch": setting(visible=True, scaleTo=1 / DETAIL)}}},
        {"beginFire": animation(("bullet", "launch"), interrupt=False)},
    )


for name, row in content.table("characters").items():
    troop(name, row)
for name, row in {**content.table("buildings"), **content.table("characters")}.items():
    if "Projectile" in row:
        bullet(name, row)

character(
    "character.worker",
    ANIMALS["beaver"],
    ["Worker"],
    WORKER_ACTIONS,
    {"common": [component("object", name="Worker"), "directionSupport", *MOVEMENT, component("worker", type="worker")]},
)
character(
    "character.villagergirl",
    ANIMALS["rabbit"],
    ["Villager Girl"],
    {**TROOP_ACTIONS, "celebrate": "idle"},
    {
        "common": [
            component("object", name="Villager Girl"),
            "character",
            "directionSupport",
            *MOVEMENT,
            component("worker", type="villager"),
        ]
    },
)
