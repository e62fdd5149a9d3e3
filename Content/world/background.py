"""The clearing that every village stands in, with woods around it and a lake at its south-west."""

import math
import random

from kit import content, svg
from kit.nodes import animation, keyframes, node, sprite
from kit.palette import DIRT, GRASS, LEAF, ORANGE, PINE, PINK, SAND, WATER, WHITE, WOOD, YELLOW
from world import nature
from world.iso import DETAIL, box

WIDTH, HEIGHT = 2560, 2048
# The middle of the map in the picture, and how many cells from it one can build and walk; see tables/map.json.
MIDDLE, BUILDABLE, WALKABLE = (1280, 927), 20, 24
SHORE = WALKABLE + 2.5
RIPPLES = 14


def spot(x, y):
    """The pixel of a point so many cells from the middle."""
    return MIDDLE[0] + (x - y) * 28, MIDDLE[1] + (x + y) * 21


def patch(left, top, right, bottom):
    return [spot(left, top), spot(right, top), spot(right, bottom), spot(left, bottom)]


def waterline(x):
    return SHORE + 0.7 * math.sin(x * 0.45) + 0.5 * math.sin(x * 0.19 + 1) + max(0, x - 4) ** 2 * 0.035


def clover(x, y, chance):
    return [
        svg.ellipse(x + chance.gauss(0, 20), y + chance.gauss(0, 13), 5, 3.5, GRASS.mix(LEAF, 0.3)) for _ in range(12)
    ]


def lawn(chance):
    cells = range(-BUILDABLE, BUILDABLE, 2)
    mown = "".join(svg.through(patch(x, y, x + 2, y + 2)) + "Z" for x in cells for y in cells if (x + y) % 4)
    along = range(-WALKABLE, WALKABLE + 16, 2)
    edges = [
        point for step in along for point in ((-WALKABLE, step), (WALKABLE, step), (min(step, WALKABLE), -WALKABLE))
    ]
    verge = GRASS.mix(LEAF, 0.35)
    return [
        svg.rect(0, 0, WIDTH, HEIGHT, LEAF.mix(PINE, 0.3)),
        svg.polygon(patch(-WALKABLE, -WALKABLE, WALKABLE, SHORE + 14), verge),
        [svg.ellipse(*spot(x, y), size, size * 0.75, verge) for x, y in edges for size in [chance.uniform(40, 85)]],
        svg.polygon(
            patch(-BUILDABLE, -BUILDABLE, BUILDABLE, BUILDABLE), GRASS, **svg.outline(10, GRASS.mix(DIRT, 0.6))
        ),
        svg.path(mown, GRASS.lighter(0.07)),
        [clover(*spot(chance.uniform(-18, 18), chance.uniform(-18, 18)), chance) for _ in range(46)],
    ]


def sprinkles(chance):
    for index in range(900):
        x, y = chance.uniform(-WALKABLE, WALKABLE), chance.uniform(-WALKABLE, WALKABLE)
        wild = max(abs(x), abs(y)) > BUILDABLE + 0.5
        if index % 3 == 0 and wild:
            shape = nature.flower(0, 0, chance.choice((WHITE, YELLOW, PINK)))
        elif index % 7 == 0:
            shape = [
                svg.circle(across, down, 3.5, WHITE.mix(YELLOW, index % 2))
                for across, down in ((0, 0), (13, 5), (3, 12))
            ]
        else:
            shape = nature.tuft(0, 0, LEAF if wild else GRASS.mix(LEAF, 0.65))
        yield svg.group(shape, at=spot(x, y), scale=1 / DETAIL)


def lake(chance):
    def beyond(distance, color):
        shore = [spot(x / 2, waterline(x / 2) + distance) for x in range(-70, 60)]
        return svg.polygon(shore + [spot(30, 70), spot(-35, 70)], color)

    pads = [spot(x, waterline(x) + chance.uniform(1.8, 4)) for x in (chance.uniform(-18, 18) for _ in range(22))]
    return [
        beyond(-1.2, SAND.mix(GRASS, 0.4)),
        beyond(-0.9, SAND),
        beyond(-0.1, SAND.darker(0.1)),
        beyond(0.1, WHITE.mix(WATER, 0.2)),
        beyond(0.3, WATER.lighter(0.3)),
        beyond(1.5, WATER),
        beyond(5, WATER.darker(0.08)),
        beyond(10, WATER.darker(0.16)),
        [
            svg.group(
                svg.path("M0 0L13 -3A13 9 0 1 0 12 4Z", LEAF), index % 3 == 0 and svg.star(-2, -3, 6, PINK, 6), at=at
            )
            for index, at in enumerate(pads)
        ],
        svg.group(
            [box((0, plank * 0.5, 0), (1.5, 0.46, 0.14), WOOD) for plank in range(9)],
            [box((x, 4.1, -0.3), (0.2, 0.2, 0.9), WOOD.darker()) for x in (-0.7, 0.7)],
            at=spot(3, SHORE - 0.8),
            scale=1 / DETAIL,
        ),
    ]


def woods(chance):
    kinds = [
        nature.pine(),
        nature.pine(PINE.mix(LEAF, 0.4)),
        nature.leafy_tree(LEAF),
        nature.leafy_tree(LEAF.mix(PINE, 0.5)),
    ] * 4
    kinds += [nature.leafy_tree(ORANGE), nature.leafy_tree(LEAF.mix(YELLOW, 0.5)), nature.leafy_tree(PINK)]
    kinds, undergrowth = [svg.join(kind) for kind in kinds], [
        nature.bush(),
        nature.rocks(3, 40),
        nature.toadstools(),
        nature.stump(),
    ]
    trees = []
    for x, y in (
        (x + chance.uniform(-0.6, 0.6), y + chance.uniform(-0.6, 0.6))
        for x in range(-54, 56, 2)
        for y in range(-54, 56, 2)
    ):
        # Trees in front of the clearing stand further off, or their crowns would hide it.
        depth = max(-x - WALKABLE, -y - WALKABLE, x - WALKABLE - 1)
        across, down = spot(x, y)
        if depth > 0 and y < waterline(x) - 1.8 and -60 < across < WIDTH + 60 and -20 < down < HEIGHT + 120:
            shape = chance.choice(undergrowth if depth < (2.4 if x > WALKABLE else 1) else kinds)
            trees.append((down, svg.group(shape, at=(across, down), scale=chance.uniform(0.55, 0.8))))
    return [shape for _, shape in sorted(trees)]


def register():
    chance = random.Random(12)
    ground = content.frame(
        "background",
        "background/clearing",
        svg.Drawing(WIDTH, HEIGHT, lawn(chance), sprinkles(chance), lake(chance), woods(chance)),
    )
    ripple = content.frame(
        "scenery",
        "background/ripple",
        svg.Drawing(
            140,
            44,
            svg.line("M6 16q14 -12 28 0q14 -12 28 0q14 -12 28 0M74 36q14 -12 28 0q14 -12 28 0", WHITE, 4, opacity=0.7),
        ),
    )
    ripples = {}
    for index in range(RIPPLES):
        across, down = spot(x := index * 2.2 - 16, waterline(x) + 3 + index * 5 % 11)
        ripples[f"ripple{index}"] = sprite(
            ripple, name=f"ripple{index}", position=(across, HEIGHT - down), scale=1 / DETAIL, opacity=0
        )
    glints = {
        name: keyframes("alpha", {0.3 * index + 0.1: 0, 0.3 * index + 1.5: 1, 0.3 * index + 3: 0})
        for index, name in enumerate(ripples)
    }
    content.model(
        "game.background",
        node("BackgroundLayer", None, sprite(ground, anchorPoint=(0, 0), bind="land@root"), *ripples.values()),
        {"megabgr_anim_back": {"animations": {**glints, "still": keyframes("alpha", {0.2: 0})}}},
        {
            "water_animation": animation(*((name, name) for name in ripples), then="water_animation"),
            "stop_animations": animation(*((name, "still") for name in ripples)),
        },
    )


register()
