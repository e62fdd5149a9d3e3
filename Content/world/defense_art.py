"""Pictures of the defences, walls and traps. A turret also takes a heading: a unit vector on the ground."""

import math

from kit import svg
from kit.palette import (
    BARK,
    BLUE,
    COPPER,
    CREAM,
    GOLD,
    INK,
    IRON,
    LEAF,
    PURPLE,
    RED,
    SKY,
    STEEL,
    STRAW,
    WHITE,
    WOOD,
    YELLOW,
)
from world import props
from world.iso import (
    LEFT,
    ball,
    box,
    cylinder,
    depth,
    disc,
    dome,
    edge,
    flat,
    hoop,
    moved,
    on_wall,
    rod,
    shadow,
    standing,
    stick,
)

PIVOT = (0, 0, 0.4)


def aimed(heading):
    """Gives the point so far ahead, to the side and up, for something that turns."""
    x, y = heading
    return lambda ahead, aside=0, z=0: (x * ahead - y * aside, y * ahead + x * aside, z)


def back_to_front(*solids):
    """Orders (point, shapes) pairs."""
    return [shapes for _, shapes in sorted(solids, key=lambda solid: depth(solid[0]))]


def tube(start, end, width, color, band, open_end):
    """A gun barrel. Its mouth shows when it looks towards the camera."""
    (x, y), (to_x, to_y) = flat(start), flat(end)
    turn, length = math.degrees(math.atan2(to_y - y, to_x - x)), math.hypot(to_x - x, to_y - y)
    half, lit = width / 2, -1 if to_x > x else 1
    return svg.group(
        svg.path(f"M0 {-half}A{half} {half} 0 0 0 0 {half}H{length:.1f}V{-half}Z", color, **edge(color)),
        svg.line([(0, lit * half * 0.5), (length, lit * half * 0.5)], color.lighter(0.3), half * 0.4),
        svg.line(f"M{length * 0.3:.1f} {-half}q{-half * 0.5 if open_end else half * 0.5} {half} 0 {width}", band, 5),
        svg.ellipse(length, 0, half * 0.62, half + 2.5, band, **edge(band)),
        svg.ellipse(length + 1, 0, half * 0.38, half - 3, INK) if open_end else None,
        at=(x, y),
        rotate=turn,
    )


def emplacement(tier):
    return [
        shadow(1.15),
        cylinder((0, 0, 0), 0.98, 0.28, tier.base, staves=9),
        hoop((0, 0, 0.22), 0.98, tier.trim),
        cylinder((0, 0, 0.28), 0.62, 0.12, tier.wall),
    ]


def cannon_base(tier):
    return [
        emplacement(tier),
        standing((1.05, 0.45, 0), [props.acorn(x, y, 9) for x, y in ((-8, -6), (9, -8), (1, 2))]),
    ]


def cannon(tier, heading):
    at, metal = aimed(heading), (BARK, IRON, IRON.darker(0.2), COPPER, IRON.darker(0.35))[tier.rank]

    def wheel(aside):
        rim = [
            flat(at(0.3 * math.cos(step * math.pi / 8), aside, 0.3 + 0.36 * math.sin(step * math.pi / 8)))
            for step in range(16)
        ]
        return at(0, aside), [
            svg.polygon(rim, WOOD, **svg.outline(7, INK)),
            svg.polygon(rim, WOOD, **svg.outline(3.5, tier.trim)),
            svg.circle(*flat(at(0, aside, 0.3)), 4, tier.trim),
        ]

    barrel = tube(
        at(-0.3, 0, 0.4),
        at(0.68 + 0.03 * tier.rank, 0, 0.6),
        32 + 2 * tier.rank,
        metal,
        GOLD if tier.rank > 2 else STEEL if tier.rank else STRAW,
        depth(at(1)) > -0.3,
    )
    return back_to_front(wheel(-0.33), (at(0), barrel), wheel(0.33))


def mortar_base(tier):
    return [
        shadow(1.25),
        box((0, 0, 0), (1.8, 1.8, 0.3), tier.base, 0.9, courses=2, bricks=5),
        cylinder((0, 0, 0.3), 0.6, 0.1, tier.trim),
        [props.pumpkin(*flat(spot), 14) for spot in ((1.1, -0.1, 0.15), (1.12, 0.4, 0.15), (0.2, 1.15, 0.15))],
    ]


def mortar(tier, heading):
    at = aimed(heading)
    return [
        tube(
            at(-0.08, 0, 0.3),
            at(0.3, 0, 1.05),
            58,
            IRON.darker(0.08 * tier.rank),
            STEEL if tier.rank < 3 else tier.trim,
            True,
        ),
        props.pumpkin(*flat(at(0.3, 0, 1.1)), 16),
    ]


def rocket(color):
    """It points right, from its tail at the origin."""
    return [
        svg.path("M-2 -14L14 -7V7L-2 14L3 0Z", YELLOW, **edge(YELLOW)),
        svg.rect(4, -8, 40, 16, CREAM, **edge(color)),
        svg.path("M12 -7h7l-5 14h-7ZM28 -7h7l-5 14h-7Z", color),
        svg.path("M43 -11L64 0L43 11Z", color, **edge(color)),
    ]


def rack_base(tier):
    return [
        shadow(1.15),
        props.plinth(1.6, tier, 0.2),
        box((0, 0, 0.2), (0.9, 0.9, 0.3), tier.wall, 0.8),
        props.crate((1.05, -0.3, 0)),
        props.keg((0.2, 1.05, 0)),
    ]


def fireworks(tier, heading):
    at = aimed(heading)

    def mounted(aside, color):
        (x, y), (to_x, to_y) = flat(at(-0.12, aside, 0.25)), flat(at(0.16, aside, 1.3))
        return at(0, aside), svg.group(
            rocket(color), at=(x, y), rotate=math.degrees(math.atan2(to_y - y, to_x - x)), scale=1.2
        )

    colors = (RED, BLUE, PURPLE, LEAF)[: 2 + (tier.rank > 1) + (tier.rank > 3)]
    return [
        rod([at(0, -0.55, 0.2), at(0, 0.55, 0.2)], 10, tier.trim),
        back_to_front(*(mounted((index - (len(colors) - 1) / 2) * 0.32, color) for index, color in enumerate(colors))),
    ]


def ballista(tier, heading):
    at = aimed(heading)
    bow = [at(0.55 - 0.5 * aside**2, aside, 0.42) for aside in (-0.9, -0.6, -0.3, 0, 0.3, 0.6, 0.9)]
    return [
        rod([at(0), at(0, 0, 0.35)], 16, tier.trim),
        rod([at(-0.75, 0, 0.3), at(0.7, 0, 0.38)], 15, WOOD),
        rod(bow, 9, RED if tier.rank < 4 else GOLD),
        svg.line([flat(point) for point in (bow[0], at(-0.55, 0, 0.45), bow[-1])], CREAM, 2.5),
        [standing(tip, ball(0, 0, 6, tier.trim)) for tip in (bow[0], bow[-1])],
        rod([at(-0.55, 0, 0.47), at(0.75, 0, 0.5)], 3.5, STRAW),
        svg.polygon([flat(at(*point, 0.5)) for point in ((0.7, -0.12), (1.0, 0), (0.7, 0.12))], STEEL, **edge(STEEL)),
    ]


LOOKOUT = (0, 0, 2.0)


def ranger_tower(tier):
    feet = [(x, y) for x, y in ((-1, -1), (1, -1), (-1, 1), (1, 1))]
    low, high = ([(x * reach, y * reach, z) for x, y in feet] for reach, z in ((0.66, 0), (0.45, 1.85)))
    stilts = [
        [rod([low[a], high[b]], 4, WOOD.darker(0.15)) for a, b in ((1, 3), (3, 1), (2, 3), (3, 2))],
        [rod(leg, 9, WOOD) for leg in zip(low[1:], high[1:])],
    ]
    return [
        shadow(1.05),
        [rod([low[0], high[0]], 9, BARK), stilts]
        if tier.rank < 2
        else [
            box((0, 0, 0), (1.3, 1.3, 1.85), tier.wall, 0.75, courses=7, bricks=3),
            props.door(LEFT, (0, 0.65, 0), tier, 24, 34),
        ],
        [box(foot, (0.3, 0.3, 0.3), props.TIERS[2].base) for foot in low[1:]] if tier.rank == 1 else None,
        box(moved(LOOKOUT, z=-0.2), (1.3, 1.3, 0.2), tier.base, top=WOOD.lighter(0.25)),
        rod([(-0.6, 0.6, 2.25), (-0.6, -0.6, 2.25), (0.6, -0.6, 2.25)], 4, tier.trim),
        [box((x * 0.58, y * 0.58, 2.0), (0.16, 0.16, 0.32 if x + y < 2 else 0.12), tier.trim) for x, y in feet],
        props.flag((-0.58, -0.58, 2.3), LEAF, 0.55),
        on_wall(
            LEFT,
            (0, 0.66, 1.9),
            svg.path("M-14 0H14V34L0 26L-14 34Z", LEAF, **edge(LEAF)),
            svg.circle(0, 13, 5, tier.trim),
        ),
    ]


def toadstool(at, radius, height, color):
    """The cap of one, with its rim at `at`."""
    x, y = flat(at)
    spots = (
        (-0.6, -0.1, 0.15),
        (0.1, 0.42, 0.17),
        (0.62, -0.05, 0.13),
        (-0.38, 0.4, 0.1),
        (-0.2, -0.5, 0.11),
        (0.35, -0.48, 0.09),
    )
    size = radius * 79
    return [
        dome(at, radius, height, color),
        [
            svg.ellipse(x + across * size, y + down * size, spot * size, spot * size * 0.8, CREAM)
            for across, down, spot in spots
        ],
    ]


def sage_tower(tier):
    cap = {1: RED, 3: BLUE, 4: PURPLE}[tier.rank]
    return [
        shadow(1.15),
        cylinder((0, 0, 0), 0.8, 0.14, tier.base),
        cylinder((0, 0, 0.14), 0.56, 1.6, CREAM, 0.7),
        props.door(LEFT, (0.16, 0.53, 0.14), tier, 22, 32),
        toadstool((0, 0, 1.75), 0.92, 1.1, cap),
        cylinder(moved(LOOKOUT, z=0.1), 0.36, 0.06, tier.trim, top=LEAF),
        [
            [cylinder(at, 0.08, 0.3, CREAM), toadstool(moved(at, z=0.3), 0.22, 0.3, cap)]
            for at in ((0.95, -0.1, 0), (0.8, 0.5, 0))
        ],
    ]


SPIRE_TIP = (0, 0, 1.55)


def storm_spire(tier):
    return [
        shadow(0.75),
        props.plinth(1.1, tier, 0.2),
        box((0, 0, 0.2), (0.7, 0.7, 1.2), tier.wall, 0.45, courses=4),
        on_wall(LEFT, (0, 0.28, 0.65), svg.path("M3 -16L-7 2H-1L-3 16L7 -3H1Z", YELLOW, **edge(YELLOW, 1.5))),
        [
            cylinder((0, 0, z), radius, 0.06, COPPER if tier.rank < 4 else GOLD)
            for z, radius in ((1.15, 0.36), (1.38, 0.29))
        ],
    ]


def storm_crystal(tier, heading):
    at = aimed(heading)
    sparks = [(at(reach), standing(at(reach, 0, 0.4), svg.star(0, 0, 8, YELLOW, 4, 0.35))) for reach in (-0.38, 0.38)]
    return [
        svg.circle(0, -22, 40, svg.glow(SKY, 0.8)),
        back_to_front(*sparks, (at(0), props.crystal(0, 4, 48 + 3 * tier.rank, SKY.mix(BLUE, 0.4)))),
    ]


def wall(tier, joins):
    """A post with its spans to the neighbours behind it: bit 1 of `joins` along x, bit 2 along y."""
    height, spans = 0.62 + 0.05 * tier.rank, [axis for bit, axis in ((1, (-1, 0)), (2, (0, -1))) if joins & bit]
    if tier.rank == 0:

        def stake(at, radius, tall):
            return [cylinder(at, radius, tall, WOOD), cylinder(moved(at, z=tall), radius, 0.3, STRAW, taper=0)]

        return [
            [stake((x * step, y * step, 0), 0.12, 0.45) for x, y in spans for step in (0.73, 0.5, 0.27)],
            stake((0, 0, 0), 0.17, height),
        ]
    stone = tier.base if tier.rank < 4 else tier.wall
    pattern = {"courses": 3, "bricks": 0 if tier.rank == 1 else 2}
    return [
        [
            box((x * 0.5, y * 0.5, 0), (0.5 if x else 0.3, 0.5 if y else 0.3, height - 0.18), stone, **pattern)
            for x, y in spans
        ],
        box((0, 0, 0), (0.5, 0.5, height), stone, **pattern),
        box(
            (0, 0, height),
            (0.54, 0.54, 0.1 if tier.rank < 3 else 0.3),
            stone.lighter(0.15) if tier.rank < 3 else tier.trim,
            0.8 if tier.rank < 3 else 0.15,
        ),
    ]


def puffball(tier):
    color = {1: CREAM, 3: STRAW, 4: PURPLE.lighter(0.3)}[tier.rank]
    return [
        shadow(0.36, (0, 0, 0)),
        stick("M-20 6L-28 -6M20 6L28 -4M-14 10L-26 10", 4, LEAF),
        ball(0, -10, 19, color),
        [svg.circle(x, y, 2.6, RED) for x, y in ((-9, -8), (0, -20), (9, -11), (1, -1), (-10, -18))],
    ]


def powder_keg(tier):
    return [
        shadow(0.6),
        cylinder((0, 0, 0), 0.42, 0.7, RED.darker(0.05 * tier.rank), staves=6, top=WOOD),
        [hoop((0, 0, z), 0.42, tier.trim, 5) for z in (0.1, 0.6)],
        disc((0, 0, 0.7), 0.08, INK),
        standing(
            (0, 0, 0.7),
            stick("M0 0Q0 -20 16 -18", 2.5, CREAM),
            svg.star(18, -18, 9, YELLOW, 6),
            svg.star(0, 44, 10, WHITE, 7),
        ),
    ]
