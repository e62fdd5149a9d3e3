"""Trees, rocks and flowers: the obstacles in a village, and the woods around it."""

import random

from kit import content, svg
from kit.nodes import animation, holder
from kit.palette import (
    BARK,
    BLUE,
    CREAM,
    ELIXIR,
    INK,
    IRON,
    LEAF,
    ORANGE,
    PINE,
    PINK,
    PURPLE,
    RED,
    STONE,
    STRAW,
    WHITE,
    WOOD,
    YELLOW,
)
from world import props
from world.buildings import MOTIONS, selection_animations, standing_model
from world.defense_art import toadstool
from world.iso import DETAIL, HALF_CELL_HEIGHT, Canvas, ball, box, cylinder, disc, edge, flat, moved, shadow, stick

CANVASES = {2: Canvas(170, 160, 54), 3: Canvas(250, 236, 80)}


def foliage(blobs, color):
    return [
        [svg.circle(x, y, radius + 2, color.darker(0.6)) for x, y, radius in blobs],
        [
            [
                svg.circle(x, y, radius, color.darker(0.22)),
                svg.circle(x - 3, y - 5, radius - 5.5, color),
                svg.ellipse(x - radius * 0.3, y - radius * 0.42, radius * 0.36, radius * 0.24, color.lighter(0.28)),
            ]
            for x, y, radius in blobs
        ],
    ]


def leafy_tree(color, bark=BARK, fruit=None):
    return [
        shadow(0.62),
        svg.path("M-17 8Q-7 -2 -8 -50H8Q7 -2 18 7Q0 15 -17 8Z", bark, **edge(bark)),
        svg.line("M3 -30V4", bark.darker(), 3),
        foliage([(-4, -116, 31), (-33, -92, 29), (32, -94, 28), (-24, -62, 27), (26, -62, 27), (0, -80, 32)], color),
        fruit
        and [ball(x, y, 5, fruit) for x, y in ((-34, -84), (-6, -112), (28, -96), (8, -72), (-20, -54), (34, -58))],
    ]


def pine(color=PINE):
    return [
        shadow(0.55),
        cylinder((0, 0, 0), 0.11, 0.5, BARK),
        [
            cylinder((0, 0, z), radius, 1.05, color.lighter(z * 0.06), taper=0)
            for z, radius in ((0.65, 0.62), (1.2, 0.48), (1.68, 0.33))
        ],
    ]


def rocks(seed, size, color=STONE):
    chance = random.Random(seed)
    side = chance.choice((-1, 1))
    return [
        shadow(size / 62),
        props.boulder(side * -size * 0.15, -4, size, color, seed),
        props.boulder(side * size * 0.7, size * 0.25, size * chance.uniform(0.35, 0.55), color, seed + 1),
        props.boulder(side * -size * 0.45, size * 0.5, size * 0.22, color, seed + 2),
        tuft(side * -size, size * 0.25),
    ]


def crystals(size, color):
    return [
        rocks(9, size, STONE.darker(0.15)),
        [
            props.crystal(x * size, y * size, tall * size, color, x * 60)
            for x, y, tall in ((-0.4, -0.4, 1), (0.4, -0.35, 0.9), (0, -0.35, 1.5))
        ],
    ]


def standing_stones():
    return [
        shadow(1),
        box((-0.5, 0, 0), (0.45, 0.45, 1.3), STONE, 0.85),
        box((0.5, 0, 0), (0.45, 0.45, 1.3), STONE, 0.85),
        box((0, 0, 1.3), (1.7, 0.5, 0.34), STONE, top=LEAF.lighter()),
        props.boulder(-44, 40, 16),
        tuft(50, 44),
    ]


def cairn():
    return [
        shadow(0.5),
        [
            props.boulder(x, y, size, STONE.lighter(0.1), size)
            for x, y, size in ((0, 0, 34), (2, -26, 24), (-1, -47, 15))
        ],
    ]


def stump():
    return [
        shadow(0.5),
        cylinder((0, 0, 0), 0.46, 0.5, BARK, 0.8, top=STRAW, staves=6),
        [disc((0, 0, 0.5), radius, None, **svg.outline(1.5, WOOD)) for radius in (0.1, 0.23)],
        tuft(30, 20),
    ]


def toadstools():
    return [
        shadow(0.55),
        [
            [cylinder(at, size * 0.3, size * 1.9, CREAM), toadstool(moved(at, z=size * 1.9), size, size * 1.2, RED)]
            for at, size in (((-0.1, -0.1, 0), 0.46), ((0.5, 0.05, 0), 0.26), ((0.05, 0.5, 0), 0.2))
        ],
    ]


def bush():
    return [
        shadow(0.6),
        foliage([(0, -38, 26), (-26, -14, 24), (26, -14, 23), (0, -6, 25)], LEAF),
        [ball(x, y, 4, PURPLE) for x, y in ((-28, -16), (-4, -42), (22, -22), (4, -6), (-14, 2), (30, -4))],
    ]


def lantern(light):
    return [
        shadow(0.3),
        props.boulder(0, 4, 16),
        stick("M0 0V-92Q0 -104 26 -100V-92", 5, BARK),
        svg.circle(26, -72, 30, svg.glow(light)),
        svg.rect(17, -84, 18, 22, light, 3, **svg.outline(3, IRON)),
        svg.path("M13 -84L26 -95L39 -84Z", IRON),
    ]


def tuft(x, y, color=LEAF):
    return svg.line(f"M{x - 3:.0f} {y:.0f}l-5 -9M{x:.0f} {y:.0f}v-13M{x + 3:.0f} {y:.0f}l5 -9", color, 3)


def flower(x, y, color):
    return [
        svg.line([(x, y), (x, y - 18)], PINE, 2.5),
        svg.star(x, y - 20, 6, color, waist=0.6, **svg.outline(5, color)),
        svg.circle(x, y - 20, 3.5, ORANGE),
    ]


def meadow(plant):
    spots = [
        flat((x, y, 0))
        for x, y in ((-0.4, -0.3), (0.2, -0.5), (-0.5, 0.25), (0, 0), (0.5, -0.05), (-0.1, 0.5), (0.4, 0.4))
    ]
    return [[tuft(x + 8, y + 3), plant(index, x, y)] for index, (x, y) in enumerate(spots)]


def reed(index, x, y):
    top = y - 44 - index % 3 * 8
    return [svg.line([(x, y), (x + 3, top)], PINE, 3), svg.line([(x + 2.5, top + 12), (x + 3, top)], BARK, 7)]


def large(shapes):
    return svg.group(shapes, scale=1.5)


OBSTACLES = {
    "stone_3_01": rocks(1, 72),
    "stone_3_02": rocks(5, 68, STONE.mix(WOOD, 0.3)),
    "stone_3_03": standing_stones(),
    "stone_3_04": crystals(62, PURPLE.lighter()),
    "tree_3_01": large(leafy_tree(LEAF)),
    "tree_3_02": large(leafy_tree(ORANGE)),
    "tree_3_03": large(pine()),
    "tree_3_04": large(leafy_tree(PINK, fruit=WHITE)),
    "tree_2_01": pine(),
    "tree_2_02": leafy_tree(LEAF.mix(YELLOW, 0.55), CREAM),
    "tree_2_03": leafy_tree(LEAF, fruit=RED),
    "tree_2_04": stump(),
    "tree_2_05": toadstools(),
    "tree_2_06": bush(),
    "torch_2_01": lantern(YELLOW),
    "torch_2_02": lantern(ELIXIR),
    **{
        f"stone_2_0{index}": rocks(index * 7, 32 + 3 * index, STONE.mix(INK if index % 2 else WOOD, 0.04 * index))
        for index in range(1, 6)
    },
    "stone_2_06": cairn(),
    "stone_2_07": crystals(38, BLUE.lighter()),
    "grass_2_01": meadow(lambda index, x, y: flower(x, y, (WHITE, YELLOW, PINK)[index % 3])),
    "grass_2_02": meadow(reed),
}


def register():
    """All obstacles share one model: the map gives each its name and its skin."""
    skins, animations = {"common": {"animations": MOTIONS}}, selection_animations()
    for name, row in content.table("obstacles").items():
        canvas, skin = CANVASES[row["Width"]], row["ExportName"]
        skins[skin] = {
            "inherited": "common",
            "properties": {
                "body": {"position": (0, row["Width"] * HALF_CELL_HEIGHT / DETAIL)},
                "mainBuilding": {
                    "displayFrame": canvas.frame("building", f"obstacle/{skin}", OBSTACLES[name]),
                    "anchorPoint": canvas.anchor,
                },
            },
        }
        animations[skin] = animation(("body", "show"))
    body = holder(CANVASES[2].sprite("obstacle/tree_2_01", name="mainBuilding"), name="body")
    content.model(
        "obstacle.scenery", standing_model(0, {"common": ["object", "building", "obstacle"]}, body), skins, animations
    )


register()
