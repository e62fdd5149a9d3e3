"""The materials of each level, and the small things that many buildings share."""

import math
import random
from typing import NamedTuple

from kit import svg
from kit.palette import (
    BARK,
    COPPER,
    CREAM,
    GOLD,
    INK,
    IRON,
    LEAF,
    ORANGE,
    RED,
    SLATE,
    STONE,
    STRAW,
    WHITE,
    WOOD,
    YELLOW,
    Color,
)
from world.iso import ball, box, cylinder, edge, flat, moved, on_wall, rod, standing, stick


class Tier(NamedTuple):
    """What a level is built of."""

    rank: int
    wall: Color
    base: Color
    trim: Color

    @property
    def masonry(self):
        """The pattern of a box in this tier's walls: planks at first, then bricks."""
        return {"courses": 4, "bricks": 4 if self.rank >= 2 else 0}


TIERS = (
    Tier(0, WOOD.lighter(0.15), WOOD, BARK),
    Tier(1, CREAM, WOOD.darker(0.12), IRON),
    Tier(2, STONE.lighter(0.3), STONE, IRON),
    Tier(3, STONE.lighter(0.5), SLATE, COPPER),
    Tier(4, WHITE.mix(CREAM, 0.4), SLATE.darker(0.25), GOLD),
)


def tier_of(level, levels):
    """Buildings with fewer levels come later in the game, and so skip the humblest materials."""
    return TIERS[min(level, 4) if levels > 3 or levels == 1 else (1, 3, 4)[level]]


def plinth(side, tier, height=0.16):
    return box((0, 0, 0), (side, side, height), tier.base, courses=1, bricks=5)


def arch(width, height, fill, **style):
    half = width / 2
    return svg.path(f"M{-half} 0V{half - height}A{half} {half} 0 0 1 {half} {half - height}V0Z", fill, **style)


def door(side, at, tier, width=30, height=40):
    return on_wall(
        side,
        at,
        arch(width + 8, height + 4, tier.trim, **edge(tier.trim)),
        arch(width, height, BARK),
        svg.line(f"M0 0V{-height}", BARK.darker(0.4), 1.5),
        svg.circle(5, -height * 0.4, 2.2, GOLD),
    )


def window(side, at, radius=9):
    return on_wall(
        side,
        at,
        svg.circle(0, 0, radius, YELLOW, **svg.outline(3, BARK)),
        svg.line(f"M{-radius} 0H{radius}M0 {-radius}V{radius}", BARK, 2),
    )


def flag(at, color, height=0.7):
    top = moved(at, z=height)
    return [
        rod([at, top], 2.5, BARK),
        standing(top, svg.path("M1 1C12 -4 16 6 30 4C20 14 12 12 1 18Z", color, **edge(color)), ball(0, -2, 3.5, GOLD)),
    ]


def chimney(at, tier, height=0.5):
    return [
        box(at, (0.24, 0.24, height), STONE, courses=2),
        box(moved(at, z=height), (0.31, 0.31, 0.08), tier.trim, top=INK),
    ]


def keg(at, radius=0.17, height=0.36):
    return cylinder(at, radius, height, WOOD, courses=3)


def crate(at, side=0.34):
    return box(at, (side, side, side), WOOD.lighter(0.1), courses=3)


def shrub(at, size=13):
    return standing(
        at,
        ball(-size * 0.6, -size * 0.5, size * 0.8, LEAF),
        ball(size * 0.6, -size * 0.5, size * 0.75, LEAF),
        ball(0, -size * 0.7, size, LEAF.lighter(0.1)),
        svg.circle(3, -size, 2.5, RED),
    )


def pumpkin(x, y, radius):
    return [
        stick([(x, y - radius * 0.7), (x + 2, y - radius * 1.15)], 3, LEAF),
        [
            svg.ellipse(
                x + side * radius * 0.45, y, radius * 0.62, radius * 0.82, ORANGE.darker(0.1), **edge(ORANGE, 1.5)
            )
            for side in (-1, 1)
        ],
        svg.ellipse(x, y, radius * 0.5, radius * 0.86, ORANGE, **edge(ORANGE, 1.5)),
    ]


def acorn(x, y, size):
    return svg.group(
        svg.path("M-8 -3C-9 6 -3 10 0 12C3 10 9 6 8 -3Z", STRAW, **edge(WOOD)),
        svg.path("M-10 -2C-10 -12 10 -12 10 -2ZM0 -9V-13", BARK, **edge(BARK)),
        at=(x, y),
        scale=size / 10,
    )


def coin(x, y, radius=7):
    return [
        svg.ellipse(x, y + 2, radius, radius * 0.7, GOLD.darker(0.25)),
        svg.ellipse(x, y, radius, radius * 0.7, GOLD.lighter(0.2), **svg.outline(1.2, ORANGE.darker(0.2))),
    ]


def coin_heap(width, depth, height):
    """Coins heaped over a rectangle around the origin."""
    chance, spots = random.Random(3), []
    for _ in range(int(width * depth * (25 + 90 * height) + 4)):
        across, along = chance.uniform(-1, 1), chance.uniform(-1, 1)
        spots.append((across * width / 2, along * depth / 2, height * (1 - max(abs(across), abs(along)) ** 1.5)))
    return [
        box((0, 0, -0.02), (width, depth, height * 0.8), GOLD, taper=0.3) if height else None,
        [coin(*flat(spot)) for spot in sorted(spots, key=sum)],
    ]


def flame(phase, size=1.0):
    """One of the four pictures of a fire."""
    sway = 5 * math.sin(phase * math.pi / 2)
    tip = f"{sway:.1f} {-46 + 4 * (phase % 2)}"
    tongue = f"M-15 -6C-20 -22 {-6 + sway:.1f} -26 {tip}C{8 + sway:.1f} -28 20 -22 15 -6C10 4 -10 4 -15 -6Z"
    return svg.group(
        svg.path(tongue, ORANGE, **svg.outline(2, RED)), svg.group(svg.path(tongue, YELLOW), scale=0.58), scale=size
    )


def puffs(phase, color):
    """One of the six pictures of smoke or bubbles that rise from the origin."""
    ages = sorted((phase / 6 + puff) / 3 for puff in range(3))
    return [
        svg.circle(7 * math.sin(age * 5), -age * 54, 5 + 8 * age, color, opacity=round(1 - age**2, 2)) for age in ages
    ]


def crystal(x, y, size, color, lean=0):
    return svg.group(
        svg.path("M0 0L-7 -8V-22L0 -32L7 -22V-8Z", color, **edge(color, 1.5)),
        svg.path("M0 -1V-31L6 -22V-8Z", color.darker(0.2)),
        svg.path("M-5 -21L-1 -27V-10L-5 -12Z", color.lighter(0.55)),
        at=(x, y),
        rotate=lean,
        scale=size / 32,
    )


def boulder(x, y, size, color=STONE, seed=0):
    """A faceted rock that stands on (x, y)."""
    chance = random.Random(seed)
    rim = [
        (across + chance.uniform(-0.1, 0.1), down + chance.uniform(-0.1, 0.1))
        for across, down in (
            (-1, -0.05),
            (-0.82, -0.75),
            (-0.25, -1.15),
            (0.5, -1.05),
            (0.98, -0.4),
            (0.9, 0.15),
            (0.15, 0.45),
            (-0.6, 0.35),
        )
    ]
    peak, knee = (0.2, -0.5), (-0.45, -0.45)

    def facet(points, fill, **style):
        return svg.polygon([(x + across * size, y + down * size) for across, down in points], fill, **style)

    return [
        facet(rim, color),
        facet([rim[1], rim[2], rim[3], peak, knee], color.lighter(0.35)),
        facet([*rim[3:7], peak], color.darker(0.22)),
        facet(rim, None, **edge(color)),
    ]
