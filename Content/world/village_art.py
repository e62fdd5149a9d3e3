"""Pictures of the peaceful buildings. Each function draws one at a tier."""

from kit import svg
from kit.palette import (
    BARK,
    BLUE,
    COPPER,
    CREAM,
    ELIXIR,
    GOLD,
    INK,
    IRON,
    LEAF,
    PINK,
    PURPLE,
    RED,
    SKY,
    SLATE,
    STEEL,
    STONE,
    STRAW,
    TEAL,
    WHITE,
    WOOD,
    YELLOW,
)
from world import props
from world.iso import (
    LEFT,
    RIGHT,
    ball,
    box,
    cylinder,
    disc,
    dome,
    edge,
    face,
    flat,
    hoop,
    moved,
    on_wall,
    rod,
    roof,
    seam,
    shadow,
    standing,
    stick,
)


def timbers(at, size, color):
    """Posts on the three corners of a box that can be seen."""
    width, depth, height = size
    corners = [moved(at, x * width / 2, y * depth / 2) for x, y in ((-1, 1), (1, -1), (1, 1))]
    return [rod([corner, moved(corner, z=height)], 5, color) for corner in corners]


def house(at, size, tier, roofing, side, pitch):
    width, depth, height = size
    return [
        box(at, size, tier.wall, **({} if tier.rank == 1 else tier.masonry)),
        timbers(at, size, BARK if tier.rank < 3 else tier.trim),
        roof(
            moved(at, z=height),
            (width, depth, pitch) if side == RIGHT else (depth, width, pitch),
            roofing,
            tier.wall,
            side,
        ),
    ]


def town_hall(tier):
    height = 1.05 + 0.08 * tier.rank
    ridge, belfry = 0.16 + height + 1.0, 0.26
    return [
        shadow(1.45),
        props.plinth(2.15, tier),
        house((0, 0, 0.16), (1.8, 1.7, height), tier, RED, RIGHT, 1.05),
        box((1.12, 0, 0), (0.36, 0.8, 0.12), STONE),
        props.door(RIGHT, (0.9, 0, 0.16), tier, 36, 48),
        on_wall(
            RIGHT,
            (0.9, 0, height + 0.48),
            svg.circle(0, 0, 17, CREAM, **svg.outline(3, tier.trim)),
            props.acorn(0, 0, 10),
        ),
        [props.window(LEFT, (x, 0.85, 0.55)) for x in (-0.5, 0, 0.5)],
        [
            box((-0.1, 0, ridge - 0.25), (0.5, 0.5, belfry + 0.25), tier.wall),
            [
                on_wall(side, (x, y, ridge + 0.05), props.arch(16, 20, INK), svg.path("M-5 -4Q0 -22 5 -4Z", GOLD))
                for side, x, y in ((LEFT, -0.1, 0.25), (RIGHT, 0.15, 0))
            ],
            # Low enough to stay under the name that shows above a selected building.
            box((-0.1, 0, ridge + belfry), (0.72, 0.72, 0.45), RED if tier.rank < 4 else GOLD, taper=0),
        ]
        if tier.rank
        else props.flag((-0.3, 0, ridge - 0.1), BLUE, 0.45),
        [
            [
                cylinder((x, 0.9, 0.1), 0.24, height, tier.wall, courses=4),
                cylinder((x, 0.9, height + 0.1), 0.33, 0.85, BLUE, taper=0),
                standing((x, 0.9, height + 0.95), ball(0, 0, 4, tier.trim)),
            ]
            for x in (-0.9, 0.9)[: max(0, tier.rank - 1)]
        ],
        props.shrub((1.2, -0.85, 0)),
        props.shrub((0.1, 1.25, 0)),
    ]


MINE_CART = (0.15, 0.95, 0.45)


def gold_mine(tier):
    rock, beam = STONE.mix(STRAW, 0.3), WOOD if tier.rank < 2 else tier.trim
    nuggets = ((-62, -42), (48, -66), (-20, -108), (74, -14), (22, -112), (-76, -12), (52, -34))
    return [
        shadow(1.3),
        props.boulder(4, -44, 74 + 3 * tier.rank, rock, 1),
        props.boulder(-62, -8, 46, rock, 2),
        props.boulder(58, 4, 52, rock, 3),
        props.boulder(0, 8, 56, rock, 4),
        [props.crystal(x, y, 28, GOLD, x / 3) for x, y in nuggets[: 3 + tier.rank]],
        on_wall(
            LEFT,
            (0.15, 0.45, 0),
            props.arch(54, 62, INK),
            stick("M-30 0V-58M30 0V-58", 8, beam),
            stick("M-38 -60H38", 10, beam),
            ball(-30, -40, 6, YELLOW),
        ),
        [rod([(-0.15, y, 0), (0.45, y, 0)], 4, WOOD) for y in (0.6, 0.85, 1.1, 1.35)],
        [seam((x, 0.45, 0.03), (x, 1.42, 0.03), IRON, 3) for x in (-0.03, 0.33)],
        box(
            moved(MINE_CART, z=-0.34),
            (0.44, 0.56, 0.34),
            tier.base if tier.rank < 2 else IRON,
            taper=1.25,
            top=INK,
            courses=2,
        ),
        [on_wall(RIGHT, (0.4, y, 0.1), svg.circle(0, 0, 8, tier.trim, **edge(IRON))) for y in (0.8, 1.12)],
        props.flag((-0.3, -0.5, 1.35), YELLOW) if tier.rank > 1 else None,
        props.crate((1.0, 0.55, 0)) if tier.rank else None,
    ]


def cart_load(share):
    return props.coin_heap(0.42, 0.52, 0.42 * share) if share else None


WINDMILL_HUB, TROUGH = (-0.42, 0.1, 1.6), (0.55, 0.45, 0.34)


def elixir_well(tier):
    mill = (-0.42, -0.35, 0)
    return [
        shadow(1.2),
        cylinder(mill, 0.62, 0.18, tier.base),
        cylinder(moved(mill, z=0.18), 0.52, 1.3, tier.wall, 0.72, courses=5),
        hoop(moved(mill, z=0.5), 0.49, tier.trim) if tier.rank else None,
        cylinder(moved(mill, z=1.45), 0.5, 0.95, TEAL, taper=0, courses=3),
        props.flag(moved(mill, z=2.3), ELIXIR, 0.4) if tier.rank > 1 else None,
        cylinder(moved(TROUGH, z=-0.34), 0.66, 0.34, tier.base, staves=7),
        disc(TROUGH, 0.53, tier.base.darker(0.55)),
        rod([(0, -0.25, 0.75), (0.42, 0.05, 0.8), (0.42, 0.05, 0.62)], 8, COPPER if tier.rank < 4 else GOLD),
        seam((0.42, 0.05, 0.55), (0.42, 0.05, 0.15), ELIXIR, 5),
        props.keg((-0.6, 0.85, 0)),
    ]


def sails(phase):
    sail = [
        stick("M0 0V-56", 3, BARK),
        svg.rect(2, -56, 17, 40, CREAM, **edge(WOOD)),
        svg.line("M2 -43H19M2 -30H19", WOOD, 1.5),
    ]
    return on_wall(
        LEFT,
        (0, 0, 0),
        [svg.group(sail, rotate=90 * index + phase * 90 / 8) for index in range(4)],
        ball(0, 0, 6, TEAL),
    )


def pool(radius, sink):
    """Draws the elixir in a round vessel, `sink` below the rim when it is all but empty."""

    def draw(share):
        x, y = flat((0, 0, -sink * (1 - share)))
        return share and svg.clipped(
            disc((0, 0, 0), radius, WHITE),
            disc((0, 0, -sink * (1 - share)), radius, ELIXIR, **svg.outline(4, ELIXIR.lighter(0.6))),
            svg.line(f"M{x - 22} {y - 8}q10 -8 22 -6M{x + 4} {y + 10}q8 0 14 -5", WHITE, 3, opacity=0.7),
        )

    return draw


CHEST = (0, 0.1, 0.86)


def treasury(tier):
    wood, metal = (COPPER, LEAF, RED, BLUE, PURPLE)[tier.rank], tier.trim
    lid = [(-0.85, -0.5, 0.86), (0.85, -0.5, 0.86), (0.85, -0.72, 1.85), (-0.85, -0.72, 1.85)]
    return [
        shadow(1.35),
        props.plinth(2.0, tier),
        face([moved(corner, y=-0.2, z=0.02) for corner in lid], wood),
        face([lid[1], lid[2], moved(lid[2], y=-0.2), moved(lid[1], y=-0.2)], wood.darker(0.24), wood),
        face([lid[3], lid[2], moved(lid[2], y=-0.2), moved(lid[3], y=-0.2)], wood.lighter(0.2), wood),
        face(lid, wood.darker(0.2), wood),
        rod([lid[0], lid[3], lid[2], lid[1]], 5, metal),
        box((0, 0.1, 0.16), (1.7, 1.2, 0.7), wood, top=wood.darker(0.65), courses=3),
        [rod([(x, 0.7, 0.2), (x, 0.7, 0.86)], 7, metal, stroke_linecap="butt") for x in (-0.8, -0.4, 0.4, 0.82)],
        rod([(-0.85, -0.5, 0.86), (-0.85, 0.7, 0.86), (0.85, 0.7, 0.86), (0.85, -0.5, 0.86)], 5, metal),
        on_wall(
            LEFT,
            (0, 0.7, 0.55),
            svg.rect(-12, -13, 24, 26, GOLD, 5, **edge(GOLD)),
            svg.circle(0, -3, 4, INK),
            svg.line("M0 0V7", INK, 3),
        ),
        on_wall(RIGHT, (0.85, 0.1, 0.55), svg.circle(0, 3, 10, None, **svg.outline(4, metal))),
        [props.coin(*flat(spot)) for spot in ((0.3, 0.88, 0.16), (0.5, 0.86, 0.16), (-0.5, 0.87, 0.16))],
    ]


def chest_load(share):
    return props.coin_heap(1.42, 0.92, 0.8 * share - 0.2) if share > 0.3 else share and props.coin_heap(1.2, 0.7, 0)


VAT = (0, 0, 1.2)


def elixir_vat(tier):
    staves = (WOOD, WOOD.darker(0.15), STONE, TEAL.darker(0.2), CREAM)[tier.rank]
    return [
        shadow(1.2),
        cylinder((0, 0, 0), 1.02, 0.16, tier.base),
        cylinder((0, 0, 0.16), 0.84, 1.04, staves, 1.06, staves=9),
        [hoop((0, 0, z), 0.84 + 0.05 * z, tier.trim, 7) for z in (0.34, 1.0)],
        disc(VAT, 0.77, staves.darker(0.6)),
        standing((0.6, 0.6, 0.62), svg.path("M0 -17C14 0 12 12 0 12C-12 12 -14 0 0 -17Z", ELIXIR, **edge(ELIXIR))),
        rod([(0.86, 0, 0.55), (1.12, 0, 0.55), (1.12, 0, 0.42)], 7, COPPER),
        cylinder((1.15, 0.05, 0), 0.17, 0.22, WOOD, top=ELIXIR),
        [rod([(x, 1.2, 0), (x, 0.86, 1.25)], 3, WOOD) for x in (-0.42, -0.12)],
        [rod([(-0.42, 1.2 - 0.27 * z, z), (-0.12, 1.2 - 0.27 * z, z)], 2.5, WOOD) for z in (0.25, 0.55, 0.85, 1.1)],
    ]


def lodge(_):
    twigs = "M-48 -14l26 -12M-30 -38l30 -8M6 -50l26 12M-44 8l30 6M-14 -22l34 -4M-22 -2l24 10M26 -24l22 10"
    return [
        shadow(0.85),
        dome((0, 0, 0), 0.72, 1.15, WOOD),
        stick(twigs, 4, STRAW),
        props.chimney((-0.2, 0.1, 0.85), props.TIERS[1], 0.35),
        props.door(RIGHT, (0.66, 0.12, 0), props.TIERS[0], 24, 32),
        [
            [rod([(-0.2, y, z), (0.3, y, z)], 10, BARK), standing((0.3, y, z), svg.circle(0, 0, 5, STRAW))]
            for y, z in ((0.72, 0.08), (0.9, 0.08), (0.81, 0.24))
        ],
    ]


CAMP_FIRE = (0.45, 0.45, 0.05)


def camp(tier):
    cloth, height = (CREAM, LEAF, BLUE, RED, PURPLE)[tier.rank], 1.25 + 0.1 * tier.rank
    tent = (-0.45, -0.45, 0)
    ring = [
        moved(CAMP_FIRE, x, y, -0.05)
        for x, y in ((-0.25, -0.25), (0.1, -0.35), (-0.35, 0.1), (0.35, -0.05), (-0.05, 0.35), (0.27, 0.27))
    ]
    return [
        shadow(0.85, (-0.35, -0.45, 0)),
        cylinder(tent, 0.68, 0.42, CREAM, 0.92, staves=6),
        standing((0.02, 0.02, 0), svg.path("M-15 0L0 -34L15 0Z", INK)),
        cylinder(moved(tent, z=0.48), 0.74, height, cloth, taper=0, staves=6),
        hoop(moved(tent, z=0.5), 0.73, tier.trim, 5),
        props.flag(moved(tent, z=height + 0.42), RED if tier.rank != 3 else YELLOW, 0.45),
        disc(CAMP_FIRE, 0.32, INK, opacity=0.6),
        standing(CAMP_FIRE, stick("M-15 4L15 -6M15 4L-15 -6", 6, BARK)),
        [props.boulder(*flat(spot), 8, seed=index) for index, spot in enumerate(ring)],
    ]


BARRACKS_CHIMNEY = (0.25, -0.5, 2.0)


def barracks(tier):
    height = 0.9 + 0.05 * tier.rank
    sword = [stick("M0 16V-20", 3, STEEL), stick("M-5 11H5", 2.5, GOLD)]
    return [
        shadow(1.35),
        box((-0.1, 0, 0), (1.75, 2.1, 0.14), tier.base, courses=1, bricks=5),
        house((-0.1, 0, 0.14), (1.45, 1.8, height), tier, BLUE, LEFT, 0.9),
        props.chimney(moved(BARRACKS_CHIMNEY, z=-0.58), tier),
        props.door(LEFT, (-0.1, 0.9, 0.14), tier, 34, 40),
        on_wall(
            LEFT,
            (-0.1, 0.9, height + 0.36),
            [svg.group(sword, rotate=turn) for turn in (-45, 45)],
            svg.path("M-10 -10H10V2Q10 10 0 14Q-10 10 -10 2Z", RED, **svg.outline(2, GOLD)),
        ),
        [props.window(RIGHT, (0.625, y, 0.45), 7) for y in (-0.5, 0, 0.5)],
        [props.flag((-0.1, y, height + 1.05), RED, 0.5) for y in (0.9, -0.9, 0)[: max(0, tier.rank - 1)]],
        standing(
            (1.15, 0.55, 0),
            stick("M0 0V-40M-16 -28H16", 4, BARK),
            svg.ellipse(0, -24, 10, 13, STRAW, **edge(STRAW)),
            svg.circle(0, -24, 4, RED),
            ball(0, -44, 8, STRAW),
        ),
        props.keg((1.05, -0.6, 0)) if tier.rank else None,
    ]


LABORATORY_FLASK = (0.85, 0.25, 1.15)


def laboratory(tier):
    tower, height = (-0.2, -0.1, 0.14), 1.1 + 0.08 * tier.rank
    return [
        shadow(1.3),
        props.plinth(2.0, tier, 0.14),
        cylinder(tower, 0.74, height, tier.wall, 0.94, courses=5),
        cylinder(moved(tower, z=height), 0.8, 0.12, tier.trim),
        dome(moved(tower, z=height + 0.14), 0.7, 1.1, TEAL),
        standing(
            moved(tower, z=height + 0.6),
            stick("M-10 0L-40 -34", 13, COPPER),
            stick("M-38 -32L-56 -52", 19, GOLD, stroke_linecap="butt"),
            svg.group(svg.ellipse(0, 0, 11, 5, SKY, **edge(GOLD)), at=(-56, -52), rotate=-42),
            [svg.star(x, y, 6, YELLOW) for x, y in ((22, -8), (6, 26), (38, 22))],
        ),
        props.door(LEFT, (-0.05, 0.63, 0.14), tier, 26, 38),
        standing(
            moved(LABORATORY_FLASK, z=-1.0),
            svg.rect(-7, -56, 14, 22, SKY, **edge(SKY)),
            ball(0, -17, 24, SKY),
            svg.path("M-21 -19A21 21 0 1 0 21 -19Z", PINK),
            svg.circle(6, -10, 3, WHITE),
            stick("M-9 -56H9", 3, SKY),
        ),
    ]


CAULDRON = (0, 0, 1.12)


def spell_forge(tier):
    def pillar(at):
        return [
            box(at, (0.3, 0.3, 0.75 + 0.12 * tier.rank), tier.wall, 0.8, courses=3),
            props.crystal(*flat(moved(at, z=0.72 + 0.12 * tier.rank)), 36, PURPLE.lighter(0.2)),
        ]

    x, y = flat((0, 0, 0.72))
    return [
        shadow(1.25),
        cylinder((0, 0, 0), 1.08, 0.18, tier.base, staves=9),
        disc((0, 0, 0.18), 0.88, None, **svg.outline(3, PURPLE)),
        pillar((-0.65, -0.65, 0.18)),
        pillar((0.62, -0.62, 0.18)),
        pillar((-0.62, 0.62, 0.18)),
        [standing(at, props.flame(index, 0.7)) for index, at in enumerate(((0.55, 0.1, 0.15), (0.1, 0.55, 0.15)))],
        ball(x, y, 50, IRON if tier.rank < 3 else tier.trim),
        standing((0.45, 0.45, 0.15), props.flame(2, 0.55)),
        disc(CAULDRON, 0.54, PURPLE, **svg.outline(11, INK)),
        disc(CAULDRON, 0.54, PURPLE.lighter(0.15), **svg.outline(7, SLATE)),
        standing(
            CAULDRON,
            svg.line("M-22 2C-20 -16 22 -16 20 2C18 14 -8 14 -8 2Q-4 -6 6 0", PINK, 4),
            stick("M16 -4L38 -50", 5, WOOD),
        ),
    ]


def scaffold(side):
    """A fence of poles and planks around a footprint."""
    reach, height = side / 2 - 0.22, 0.3 + 0.22 * side
    corners = [(x * reach, y * reach, 0) for x, y in ((-1, 1), (1, 1), (1, -1))]
    return [
        [
            rod([moved(a, z=z), moved(b, z=z)], 5, STRAW)
            for a, b in zip(corners, corners[1:])
            for z in (height * 0.35, height * 0.8)
        ],
        [rod([moved(a, z=height * 0.35), moved(b, z=height * 0.8)], 3, WOOD) for a, b in zip(corners, corners[1:])],
        [rod([corner, moved(corner, z=height)], 6, WOOD) for corner in corners],
        props.flag(moved(corners[2], z=height), RED, 0.3),
    ]


def building_site(side):
    return svg.group(
        box((0, 0, 0), (1.7, 1.7, 0.14), STONE, top=WOOD.darker(0.2), courses=1, bricks=5),
        box((-0.3, -0.4, 0.14), (0.9, 0.5, 0.36), STRAW, courses=4),
        props.crate((0.45, -0.2, 0.14), 0.42),
        box((-0.2, 0.45, 0.14), (0.55, 0.4, 0.3), STONE, courses=2, bricks=2),
        props.keg((0.5, 0.45, 0.14)),
        scale=min(side, 3) / 3,
    )


def rubble(side):
    stones = ((-10, -30, 20), (-52, -4, 16), (40, -12, 22), (4, 8, 17), (-26, 32, 13), (44, 26, 11), (12, 42, 9))
    return svg.group(
        disc((0, 0, 0), 1.05, INK, opacity=0.35),
        stick("M-60 20L-14 -12M14 -34L58 -48", 7, BARK),
        [props.boulder(x, y, size, STONE.darker(0.15), size) for x, y, size in stones],
        stick("M10 26L66 4M-34 -14L-46 -52", 6, WOOD.darker(0.2)),
        scale=min(side, 3) / 3,
    )
