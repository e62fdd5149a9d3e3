"""What lies flat on the ground: the patch under each building, and the tiles that mark cells."""

import random

from kit import content, svg
from kit.nodes import sprite
from kit.palette import DIRT, GRASS, LEAF, SAND, STONE, WHITE
from world.iso import DETAIL, HALF_CELL_HEIGHT, HALF_CELL_WIDTH

# Turns a square of cells into the diamond that it looks like.
ONTO_GROUND = f"matrix({HALF_CELL_WIDTH} {HALF_CELL_HEIGHT} {-HALF_CELL_WIDTH} {HALF_CELL_HEIGHT} 0 0)"


def square(side, inset, radius, color, **style):
    return svg.rect(inset - side / 2, inset - side / 2, side - 2 * inset, side - 2 * inset, color, radius, **style)


def earth(side, color=DIRT, radius=0.3):
    chance, reach = random.Random(side), side / 2 - 0.3
    return [
        square(side, 0.05, radius, color.mix(LEAF, 0.45)),
        square(side, 0.12, radius * 0.8, color),
        [
            svg.circle(
                chance.uniform(-reach, reach),
                chance.uniform(-reach, reach),
                chance.uniform(0.02, 0.05),
                chance.choice((color.lighter(0.35), color.darker(0.15))),
            )
            for _ in range(side * side * 6)
        ],
    ]


def paving(side):
    chance, count = random.Random(side), side * 2
    step = (side - 0.24) / count
    return [
        square(side, 0.05, 0.2, DIRT.mix(LEAF, 0.4)),
        [
            svg.rect(
                0.14 - side / 2 + x * step,
                0.14 - side / 2 + y * step,
                step - 0.04,
                step - 0.04,
                SAND.mix(STONE, chance.uniform(0.2, 0.7)),
                0.08,
            )
            for x in range(count)
            for y in range(count)
        ],
    ]


GROUNDS = {
    "dirt": earth,
    "paving": paving,
    "camp": lambda side: earth(side, DIRT.lighter(0.25), 1.1),
    "moss": lambda side: svg.circle(0, 0, side * 0.4, GRASS.mix(DIRT, 0.3).darker(0.06)),
}


def patch(skin):
    kind, side = skin.split("_")
    width, height = 2 * int(side) * HALF_CELL_WIDTH, 2 * int(side) * HALF_CELL_HEIGHT
    shapes = svg.group(svg.group(GROUNDS[kind](int(side)), transform=ONTO_GROUND), at=(width / 2, height / 2))
    return content.frame("land", f"land/{skin}", svg.Drawing(width, height, shapes))


patches = sorted(
    {row["ExportNameBase"] for table in ("buildings", "obstacles") for row in content.table(table).values()}
)
content.model(
    "game.land",
    sprite("land/dirt_1", anchorPoint=(0.5, 0), scale=1 / DETAIL),
    {skin: {"properties": {"root": {"displayFrame": patch(skin)}}} for skin in patches},
)

# The map tints these and shows them at their own size.
TOP, RIGHT, BOTTOM, LEFT = (28, 1), (55, 21), (28, 41), (1, 21)
TILES = {
    "buildings_1547_0": svg.polygon(
        [TOP, RIGHT, BOTTOM, LEFT], WHITE, fill_opacity=0.45, stroke_opacity=0.7, **svg.outline(1, WHITE)
    ),
    "buildings_1547_2": svg.polygon([(28, 0), (56, 21), (28, 42), (0, 21)], WHITE),
    **{
        f"bian_{number}": svg.line(ends, WHITE, 2.5)
        for number, ends in enumerate(([LEFT, TOP], [TOP, RIGHT], [RIGHT, BOTTOM], [BOTTOM, LEFT]), 1)
    },
}
for name, shape in TILES.items():
    content.frame("land", f"land/{name}", svg.Drawing(56, 42, shape))
