"""The splash and the loading screen."""

from kit import content, svg
from kit.palette import BARK, CREAM, GOLD, GRASS, INK, LEAF, ORANGE, PINE, SAND, SKY, WATER, WHITE, WOOD, YELLOW
from world import nature, props, rig
from world.animals import ANIMALS

WIDTH, HEIGHT = 1238, 735
TITLES = {"en": "Acorn Glade", "cn": "橡果森林", "ru": "Лес желудей"}
PARTY = [("bear", 330, 560, 3.6), ("owl", 800, 545, 2.8), ("fox", 490, 575, 3.3), ("mouse", 650, 585, 3.1)]


def frame(name, width, height, *shapes):
    content.frame("loading", f"loading/{name}", svg.Drawing(width, height, *shapes))


def hill(top, swell, color):
    return svg.path(f"M0 {top}Q300 {top - swell} 620 {top}T{WIDTH} {top - swell / 3}V{HEIGHT}H0Z", color)


def cloud(x, y, scale):
    puffs = [svg.circle(*puff, WHITE) for puff in ((-42, 6, 24), (-8, -10, 36), (36, 4, 26))]
    return svg.group(puffs, svg.rect(-42, 4, 78, 26, WHITE), at=(x, y), scale=scale, opacity=0.85)


def party():
    pose = rig.Pose(swing=22, flap=-10)
    return [
        svg.group(
            svg.ellipse(0, 0, 22, 5, INK, opacity=0.2),
            rig.figure(ANIMALS[name], 0, "down", pose),
            at=(x, y),
            scale=zoom,
        )
        for name, x, y, zoom in PARTY
    ]


def glade():
    far_pines = [
        svg.group(nature.pine(PINE.mix(SKY, 0.35)), at=(x, 425 + x * 7 % 30), scale=0.9 + x * 3 % 5 / 10)
        for x in range(20, WIDTH, 83)
    ]
    flowers = [svg.group(nature.flower(0, 0, YELLOW), at=(x, 620 + x * 13 % 95), scale=2) for x in range(40, WIDTH, 97)]
    return [
        svg.rect(0, 0, WIDTH, HEIGHT, svg.linear((0, WATER), (0.35, SKY), (0.6, CREAM))),
        svg.circle(470, 300, 300, svg.glow(YELLOW, 0.7)),
        [cloud(*place) for place in ((330, 110, 1.3), (610, 200, 0.8), (1130, 290, 1.0))],
        hill(380, 130, LEAF.mix(SKY, 0.5)),
        far_pines,
        hill(470, 60, svg.linear(GRASS.lighter(), LEAF)),
        svg.ellipse(570, 575, 370, 52, SAND, opacity=0.75),
        svg.group(nature.leafy_tree(LEAF), at=(90, 590), scale=3.3),
        svg.group(nature.leafy_tree(ORANGE), at=(1120, 610), scale=2.3),
        flowers,
        party(),
    ]


frame("loading_21_0", 64, 64, svg.rect(0, 0, 64, 64, svg.radial(PINE.darker(0.45), PINE.darker(0.8))))
frame("loading_23_0", 32, 32, svg.circle(16, 16, 16, svg.glow(GOLD, 0.6)))
frame("loading_22_0", 240, 240, svg.circle(120, 120, 108, CREAM, **svg.outline(8, WOOD)), props.acorn(120, 124, 62))

frame("loading_0_0", WIDTH, HEIGHT, glade())
frame("loading_1_0", 44, 112, svg.rect(2, 2, 40, 108, BARK.darker(0.45), 16, opacity=0.85, **svg.outline(3, WOOD)))
frame(
    "loading_2_0",
    446,
    56,
    svg.rect(2, 2, 442, 50, WOOD, 18, **svg.outline(3)),
    svg.rect(11, 9.5, 424, 34, BARK.darker(0.55), 11),
)
frame("loading_2_1", 22, 32, svg.rect(0, 0, 22, 32, svg.linear(YELLOW, GOLD, ORANGE), 10))

for language, title in TITLES.items():
    frame(
        f"logo_{language}",
        460,
        170,
        props.acorn(230, 42, 28),
        svg.text(230, 140, title, 66, svg.linear(CREAM, GOLD), **svg.outline(12, BARK.darker(0.4))),
    )
