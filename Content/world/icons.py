"""The icons and portraits of troops, spells and magic stones, and the trees that the screens find them by."""

import math

from kit import content, svg
from kit.nodes import animation, entity, keyframes, sprite
from kit.palette import (
    BLUE,
    CREAM,
    ELIXIR,
    GOLD,
    GREEN,
    INK,
    ORANGE,
    PINK,
    PURPLE,
    RED,
    SKY,
    SLATE,
    STRAW,
    TEAL,
    WHITE,
    WOOD,
    YELLOW,
)
from world import rig
from world.animals import ANIMALS
from world.iso import edge

ICON, PORTRAIT, STONE = 120, 160, 76
STONE_COLORS = {"RED": RED, "BLUE": BLUE, "PURPLE": PURPLE}
STONE_LEVELS = 11

BACKDROPS = {
    "mouse": SKY,
    "fox": GREEN,
    "raccoon": STRAW,
    "bear": SKY,
    "mole": ORANGE,
    "bee": BLUE,
    "frog": PURPLE,
    "moth": SLATE,
    "owl": TEAL,
    "tortoise": RED,
}
SPELLS = {
    "storm": (BLUE, svg.path("M6 -22L-13 4H-2L-6 22L13 -5H2Z", YELLOW, **edge(YELLOW))),
    "bloom": (
        PINK.darker(0.1),
        [
            [svg.group(svg.ellipse(0, -12, 7, 9, WHITE), rotate=72 * petal) for petal in range(5)],
            svg.circle(0, 0, 6, GOLD),
        ],
    ),
    "tailwind": (ORANGE, svg.line("M-20 -6H8A7 7 0 1 0 2 -16M-16 3H16M-20 11H4A6 6 0 1 1 -1 20", WHITE, 4.5)),
    "spring": (GREEN, svg.line("M-13 -2L0 -15L13 -2M-13 14L0 1L13 14", WHITE, 6)),
    "frost": (
        ELIXIR.mix(BLUE, 0.4),
        [svg.group(svg.line("M0 0V-20M-6 -17L0 -11L6 -17", WHITE, 3.5), rotate=60 * arm) for arm in range(6)],
    ),
}


def card(color, subject):
    window = svg.rect(2, 2, ICON - 4, ICON - 4, WHITE, 14)
    return svg.Drawing(
        ICON,
        ICON,
        svg.clipped(window, svg.rect(0, 0, ICON, ICON, svg.radial(color.lighter(0.65), color.lighter(0.1))), subject),
        svg.rect(2, 2, ICON - 4, ICON - 4, None, 14, **svg.outline(3)),
    )


def flask(color, emblem):
    """It stands on the origin and is as tall as an animal."""
    return svg.group(
        svg.rect(-9, -46, 18, 12, WOOD, 3, **edge(WOOD)),
        svg.path("M-11 -36H11V-28A30 30 0 1 1 -11 -28Z", SKY.lighter(), **svg.outline(3)),
        svg.circle(0, 0, 26, svg.radial(color.lighter(0.3), color)),
        svg.group(emblem, scale=0.85),
        svg.line("M-22 -8A23 23 0 0 1 -12 -20", WHITE, 3, opacity=0.8),
        at=(0, -28),
        scale=0.9,
    )


def pictures(row):
    subject = row["BigPicture"].split("/")[1]
    if subject in SPELLS:
        color, figure, (zoom, feet) = SPELLS[subject][0], flask(*SPELLS[subject]), (1.5, 112)
    else:
        color, figure, (zoom, feet) = (
            BACKDROPS[subject],
            rig.figure(ANIMALS[subject], 0, "down", rig.Pose(swing=22, flap=-10)),
            (1.85, 140),
        )
    portrait = svg.Drawing(
        PORTRAIT,
        PORTRAIT,
        svg.group(svg.ellipse(0, 0, 24, 5, INK, opacity=0.2), figure, at=(PORTRAIT / 2, 148), scale=1.8),
    )
    return {
        "ICON": content.frame("ui", f"icon/{subject}", card(color, svg.group(figure, at=(ICON / 2, feet), scale=zoom))),
        "PHOTO": content.frame("ui", row["BigPicture"], portrait),
    }


def stone(color, level):
    """Every level has one more facet, and the higher ones a golden setting."""
    corners, radius = 3 + min(level + 1, 7), min(33, 25 + 2 * level)
    outer = [
        (radius * math.sin(math.tau * corner / corners), -radius * math.cos(math.tau * corner / corners))
        for corner in range(corners)
    ]
    inner = [(x * 0.55, y * 0.55) for x, y in outer]
    facets = [
        svg.polygon(
            [outer[index - 1], outer[index], inner[index], inner[index - 1]],
            color.lighter(0.35) if sum(outer[index - 1] + outer[index]) < 0 else color.darker(0.1 + 0.15 * (index % 2)),
        )
        for index in range(corners)
    ]
    return svg.Drawing(
        STONE,
        STONE,
        svg.group(
            svg.polygon(outer, color, **svg.outline(9 if level > 2 else 5)),
            svg.polygon(outer, color, **svg.outline(5, GOLD)) if level > 2 else None,
            facets,
            svg.polygon(inner, color.lighter(0.12)),
            svg.star(-radius * 0.3, -radius * 0.3, 7 + level / 2, WHITE, 4, 0.25),
            at=(STONE / 2, STONE / 2),
        ),
    )


content.tree(
    "ui/layout/charactericon.json",
    {name: pictures(row) for table in ("characters", "spells") for name, row in content.table(table).items()},
)
content.tree(
    "ui/layout/magicstoneicon.json",
    {
        name: {
            level: content.frame("ui", f"stone/{name.lower()}_{level}", stone(color, level))
            for level in range(STONE_LEVELS)
        }
        for name, color in STONE_COLORS.items()
    },
)

# The flash on the plate where stones are merged.
flash = content.frame(
    "ui",
    "stone/flash",
    svg.Drawing(256, 256, svg.circle(128, 128, 128, svg.glow(YELLOW)), svg.star(128, 128, 124, CREAM, 8, 0.22)),
)
FLASH = {
    "grow": keyframes("scaleTo", {0.9: 2.4, 1.3: 3.4}, scaleTo=0.3),
    "turn": keyframes("rotateBy", {1.3: 240}),
    "shine": keyframes("alpha", {0.3: 1, 0.95: 1, 1.3: 0}),
}
content.model(
    "game.magicStone",
    entity(sprite(flash, name="flash", opacity=0)),
    {"magicStone": {"animations": FLASH}},
    {"magicStone": animation(*(("flash", motion) for motion in FLASH))},
)
