"""The cast, as pieces for the rig."""

from kit import svg
from kit.palette import (
    BARK,
    COPPER,
    CREAM,
    ELIXIR,
    GOLD,
    GREEN,
    INK,
    IRON,
    LEAF,
    ORANGE,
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
from world.iso import stick
from world.rig import Animal, pair, rim


def animal(fur, **pieces):
    return Animal(
        fur, **{name: svg.join(piece) if isinstance(piece, list) else piece for name, piece in pieces.items()}
    )


def solid(commands, color):
    return svg.path(commands, color, **rim(color))


def oval(x, y, across, down, color):
    return svg.ellipse(x, y, across, down, color, **rim(color))


def round_ears(x, y, radius, fur, inside):
    return pair(oval(x, y, radius, radius, fur), svg.circle(x, y, radius * 0.58, inside))


def pointed_ears(fur, inside, height):
    return pair(solid(f"M4 -13L16 {-height}Q20 -14 17 -4Z", fur), svg.path(f"M9 -12L15 {6 - height}L16 -9Z", inside))


def nose(color=INK, size=2.4):
    return [svg.ellipse(1, 4.5, size * 1.2, size, color), svg.line("M-2.5 8.5Q1 11.5 4.5 8.5", INK, 1.3)]


def feelers(color):
    return pair(svg.line("M5 -14Q7 -24 13 -25", INK, 2), oval(14, -25, 3, 3, color))


def sword(length):
    return [solid(f"M-2.5 -4V{4 - length}L0 {-length}L2.5 {4 - length}V-4Z", STEEL), stick("M-5 -4H5", 1.5, GOLD)]


def mallet(color, size):
    return [stick("M0 5V-18", 2.5, WOOD), svg.rect(-size, -16 - size, size * 2, size * 1.2, color, 2, **rim(color))]


def bare_headed(_):
    return None


def sash(cloth):
    return stick("M-10 -23Q0 -17 10 -23", 3.5, cloth)


MUZZLE = svg.ellipse(1, 8, 9, 7, CREAM)
TEETH = svg.rect(-1.5, 9, 5, 5, WHITE, 1, **svg.outline(1))
BRUSH = "M0 0C-10 4 -24 -2 -22 -22C-12 -20 -2 -12 0 0Z"
MOUSE, BEAR, MOLE, MOTH, OWL, HIDE = (
    STONE.lighter(0.2),
    WOOD.darker(0.2),
    IRON.mix(PURPLE, 0.2),
    CREAM.lighter(),
    RED.mix(ORANGE, 0.4),
    LEAF.mix(STRAW, 0.45),
)

ANIMALS = {
    "mouse": animal(
        MOUSE,
        ears=round_ears(15, -13, 10, MOUSE, PINK),
        mask=MUZZLE,
        held=sword(27),
        size=0.92,
        snout=[nose(PINK.darker(0.2)), pair(svg.line("M10 5L19 3M10 8L19 9", INK, 0.9))],
        tail=stick("M0 0Q-14 4 -14 -6T-20 -14", 1.5, PINK),
    ),
    "fox": animal(
        ORANGE,
        ears=pointed_ears(ORANGE, INK, 28),
        mask=svg.path("M-24 -2Q-8 0 1 5Q10 0 24 -2V20H-24Z", CREAM),
        snout=nose(),
        tail=[solid(BRUSH, ORANGE), svg.path("M-21 -21Q-15 -19 -11 -16L-20 -9Q-22 -15 -21 -21Z", CREAM)],
        held=[svg.line("M-3 -19V15", CREAM, 1.2), stick("M-3 -19Q11 -2 -3 15", 2, WOOD)],
    ),
    "raccoon": animal(
        SLATE.lighter(0.3),
        ears=pointed_ears(SLATE, WHITE, 22),
        snout=nose(),
        size=0.92,
        mask=[MUZZLE, pair(svg.ellipse(9, -1, 10, 5.5, INK.lighter(0.1)), svg.circle(6.5, -1, 3.8, WHITE))],
        tail=[solid(BRUSH, SLATE.lighter(0.3)), svg.line("M-18 -6L-9 -14M-10 -1L-4 -7", INK, 3.5)],
        held=[
            solid("M-2 0C-14 -8 -6 -20 3 -19C14 -18 14 -4 2 0Z", STRAW),
            svg.circle(3, -10, 3.5, GOLD, **rim(GOLD, 1)),
        ],
    ),
    "bear": animal(
        BEAR,
        ears=round_ears(13, -13, 6, BEAR, STRAW),
        mask=svg.ellipse(1, 7, 9, 7, STRAW.lighter()),
        size=1.5,
        snout=[nose(size=3), pair(svg.line("M4 -5L10 -7", INK, 1.6))],
        eyes=(7, -1.5, 1.9),
        tail=oval(-4, 0, 4, 4, BEAR),
        held=[solid("M-2 5L-6 -22Q0 -30 6 -22L2 5Z", WOOD), solid("M5 -16Q13 -22 12 -14Q9 -12 5 -16Z", LEAF)],
    ),
    "mole": animal(
        MOLE,
        mask=pair(svg.circle(6.5, -2, 6, SKY, **svg.outline(2.2, COPPER))),
        eyes=(6.5, -2, 1.7),
        size=0.88,
        snout=[oval(1, 6, 5, 3.6, PINK)],
        held=[
            svg.rect(-7, -19, 18, 20, RED, 5, **rim(RED)),
            svg.line("M-6 -13H10M-6 -5H10M2 -19Q2 -25 6 -25", INK, 1.6),
            svg.star(8, -26, 5, YELLOW),
        ],
    ),
    "bee": animal(
        GOLD,
        ears=feelers(INK),
        snout=[svg.line("M-3 6Q1 10 5 6", INK, 1.5)],
        size=1.12,
        altitude=56,
        wing=svg.ellipse(15, -10, 17, 8, WHITE, transform="rotate(-25)", opacity=0.85, **svg.outline(1.5, SLATE)),
        body=lambda cloth: [
            oval(-2, -17, 17, 15, GOLD),
            svg.line("M-17 -20Q-2 -13 13 -20M-13 -10Q-2 -4 9 -10", INK, 4.5),
            sash(cloth),
        ],
        held=[solid("M-5 2C-13 18 13 18 5 2Z", COPPER), oval(0, 3, 6, 2.5, YELLOW)],
    ),
    "frog": animal(
        GREEN,
        ears=pair(oval(10, -11, 7.5, 7.5, GREEN)),
        eyes=(9, -10, 2.8),
        mask=[svg.ellipse(1, 14, 17, 9, CREAM), pair(svg.circle(9, -9, 4.5, WHITE))],
        snout=[svg.line("M-9 3Q1 10 11 3", INK, 1.6)],
        hat=lambda cloth: [
            solid("M-9 -17Q-4 -28 -8 -37Q7 -31 9 -17Q0 -14 -9 -17Z", cloth),
            svg.star(1, -22, 3.5, YELLOW),
        ],
        held=[stick("M0 12V-20", 2, BARK), svg.circle(0, -25, 10, svg.glow(ELIXIR)), oval(0, -25, 5, 5, ELIXIR)],
    ),
    "moth": animal(
        MOTH,
        ears=pair(solid("M4 -14Q4 -30 19 -29Q17 -17 4 -14Z", STRAW)),
        snout=[svg.line("M-2 7Q1 9.5 4 7", INK, 1.3)],
        eyes=(7, 0, 3.4),
        hat=bare_headed,
        size=1.12,
        altitude=42,
        wing=[
            solid("M0 2Q24 2 20 22Q4 22 0 2Z", ELIXIR.lighter(0.3)),
            solid("M0 0Q10 -26 33 -18Q34 6 0 4Z", ELIXIR.lighter(0.55)),
            svg.circle(21, -9, 4.5, YELLOW, **svg.outline(1.5, TEAL)),
        ],
        body=lambda cloth: [oval(0, -16, 10, 14, MOTH), sash(cloth)],
    ),
    "owl": animal(
        OWL,
        ears=pointed_ears(OWL, YELLOW, 24),
        eyes=(7, -1, 3),
        size=1.65,
        altitude=46,
        mask=pair(svg.circle(7, 0, 9.5, CREAM), svg.circle(7, -1, 5.5, GOLD)),
        snout=[solid("M-2.5 3H3.5L0.5 10Z", ORANGE)],
        wing=[
            solid("M0 -2Q16 -18 35 -12Q31 -5 26 -4Q27 3 20 4Q19 11 11 10Q6 15 0 10Z", ORANGE),
            svg.path("M2 0Q14 -12 26 -10Q16 4 2 7Z", OWL),
        ],
        tail=solid("M2 -4L-14 2L-8 4L-11 11L4 5Z", YELLOW),
        body=lambda cloth: [oval(0, -17, 14, 15, OWL), svg.ellipse(2, -14, 8.5, 9.5, STRAW.lighter()), sash(cloth)],
    ),
    "tortoise": animal(
        HIDE,
        snout=[svg.line("M-6 7Q1 10 8 7", INK, 1.5), pair(svg.line("M3.5 -4L10 -6.5", INK, 1.8))],
        eyes=(7, -0.5, 2.1),
        held=mallet(IRON, 9),
        size=1.65,
        tail=[
            oval(0, -12, 18, 19, IRON),
            svg.line("M-8 -20L2 -24L10 -15L6 -3L-6 -3L-11 -11ZM-8 -20L-12 -25M-11 -11H-17M-6 -3L-9 3", STEEL, 1.8),
        ],
        body=lambda cloth: [
            oval(0, -17, 14, 14, STRAW),
            svg.line("M-11 -17H11M-8 -10H8M1 -26V-4", WOOD, 1.5),
            sash(cloth),
        ],
    ),
    "beaver": animal(
        WOOD,
        ears=round_ears(15, -9, 4.5, WOOD, BARK),
        mask=MUZZLE,
        snout=[TEETH, nose(size=2.8)],
        cloth=TEAL,
        held=mallet(STEEL, 6),
        tail=[oval(-10, 2, 12, 6.5, BARK), svg.line("M-16 -2L-10 6M-10 -2L-4 6M-18 3H-3", WOOD, 1)],
        size=0.95,
        hat=lambda _: [solid("M-12 -10Q-10 -21 0 -21Q10 -21 12 -10L17 -9Q0 -6 -15 -9Z", YELLOW)],
    ),
    "rabbit": animal(
        CREAM.lighter(0.5),
        ears=pair(oval(8, -24, 5.5, 14, CREAM.lighter(0.5)), svg.ellipse(8, -23, 2.5, 9, PINK)),
        snout=[TEETH, nose(PINK.darker(0.15), 2)],
        cloth=PINK,
        tail=oval(-4, 0, 5.5, 5.5, WHITE),
        size=0.85,
        held=[svg.line("M0 -12L-4 -20M0 -12L4 -20", LEAF, 3), solid("M-4 -12H4L0 8Z", ORANGE)],
    ),
}
