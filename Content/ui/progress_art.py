"""The pictures of the progression dialogs: stone cells and plates, the wheel, stars, bars and reward icons."""

import math

from kit import svg
from kit.nodes import node, sprite
from kit.palette import BARK, BLUE, CREAM, GEM, GOLD, GREEN, INK, ORANGE, PARCHMENT, RED, STONE, WHITE, WOOD, YELLOW
from ui.blocks import COIN, EXPERIENCE_ICON, ELIXIR_ICON, GEM_ICON, GOLD_ICON, Stretchy, caption, picture, slab

BITMAP_FONT = "font/font_0.fnt"

# Icons that the code names. Some are shared with other screens and drawn exactly as there.
GEMS = picture(
    "ui/ui_3/ui_2019_0",
    80,
    80,
    svg.polygon([(22, 12), (58, 12), (75, 33), (40, 74), (5, 33)], GEM.darker(0.15), **svg.outline(4)),
    svg.polygon([(23, 15), (57, 15), (71, 33), (9, 33)], GEM.lighter(0.35)),
    svg.polygon([(25, 33), (55, 33), (40, 70)], GEM),
    svg.polygon([(25, 33), (40, 15), (55, 33)], GEM.lighter(0.7)),
)
EXPERIENCE = EXPERIENCE_ICON

# The cell of a stone grid and the frame of a progress bar.
picture(
    "ui/ui_3/ui_cj_009",
    24,
    28,
    svg.rect(1, 1, 22, 26, PARCHMENT.darker(0.35), 8, **svg.outline(2, BARK)),
    svg.rect(4, 5, 16, 18, PARCHMENT.darker(0.15), 5),
)
picture("ui/ui_3/ui_cj_008", 16, 20, svg.rect(0, 0, 16, 20, svg.linear(GREEN.lighter(0.5), GREEN), 6))
# The card of an achievement.
picture(
    "ui/ui_3/ui_cj_007",
    66,
    134,
    svg.rect(2, 4, 62, 128, INK, 16, opacity=0.3),
    svg.rect(2, 2, 62, 126, svg.linear(CREAM, PARCHMENT), 16, **svg.outline(3, BARK)),
)
# The medal of an achievement: two ribbons, a disc and up to three stars.
picture(
    "ui/ui_3/ui_cj_002",
    40,
    40,
    svg.polygon([(0, 8), (40, 14), (40, 34), (0, 40), (10, 24)], RED.darker(0.1), **svg.outline(2)),
)
picture("ui/ui_3/ui_cj_003", 70, 70, svg.circle(35, 35, 31, svg.radial(STONE.lighter(0.4), STONE), **svg.outline(3)))
picture("ui/ui_3/ui_cj_005", 36, 36, svg.star(18, 19, 16, svg.linear(YELLOW, GOLD), **svg.outline(2.5)))
STAR = picture("ui/ui_3/ui_cj_006", 44, 44, svg.star(22, 23, 20, svg.linear(YELLOW, GOLD), **svg.outline(3)))

EMPTY_STAR = picture("progress/star_empty", 44, 44, svg.star(22, 23, 20, STONE.darker(0.3), **svg.outline(3)))
DOT = picture("progress/dot", 2, 2)
SLOT = picture(
    "progress/stone_slot",
    120,
    120,
    svg.circle(60, 60, 54, PARCHMENT.darker(0.4), **svg.outline(4, BARK)),
    svg.circle(60, 63, 44, PARCHMENT.darker(0.2)),
)
PLATE = picture(
    "progress/plate",
    220,
    220,
    svg.circle(110, 114, 104, INK, opacity=0.3),
    svg.circle(110, 110, 104, svg.radial(STONE.lighter(0.5), STONE.darker(0.2)), **svg.outline(5)),
    svg.circle(110, 110, 70, None, **svg.outline(3, STONE.darker(0.4))),
)
PRIZE_BOX = picture(
    "progress/prize_box",
    110,
    110,
    svg.rect(4, 6, 102, 102, INK, 16, opacity=0.3),
    svg.rect(4, 4, 102, 100, svg.linear(CREAM, PARCHMENT.darker(0.2)), 16, **svg.outline(3, BARK)),
)
TODAY = picture(
    "progress/today",
    170,
    270,
    svg.rect(4, 4, 162, 262, None, 18, **svg.outline(7, YELLOW)),
)
CHEST = picture(
    "progress/chest",
    110,
    90,
    svg.rect(8, 34, 94, 52, WOOD, 8, **svg.outline(4)),
    svg.path("M8 40Q8 6 55 6Q102 6 102 40Z", WOOD.lighter(0.2), **svg.outline(4)),
    svg.rect(47, 30, 16, 20, GOLD, 3, **svg.outline(3)),
)
POINTER = picture("progress/pointer", 60, 70, svg.polygon([(6, 4), (54, 4), (30, 64)], RED, **svg.outline(4)))


def wheel(radius=280, slices=10):
    """Ten slices in two colours, each with a rim light."""
    centre = radius
    shapes = [svg.circle(centre, centre + 6, radius - 4, INK, opacity=0.3)]
    for index in range(slices):
        start = math.tau * index / slices - math.pi / slices
        end = start + math.tau / slices
        points = [(centre, centre)]
        for step in range(9):
            angle = start + (end - start) * step / 8
            points.append((centre + (radius - 10) * math.sin(angle), centre - (radius - 10) * math.cos(angle)))
        shapes.append(svg.polygon(points, (CREAM if index % 2 else ORANGE.lighter(0.3)), **svg.outline(3, BARK)))
    shapes += [
        svg.circle(centre, centre, radius - 8, None, **svg.outline(12, WOOD)),
        svg.circle(centre, centre, 46, svg.radial(GOLD.lighter(0.4), GOLD), **svg.outline(4)),
    ]
    return picture("progress/wheel", 2 * radius, 2 * radius, *shapes)


WHEEL = wheel()

board = Stretchy(
    "progress/board",
    64,
    64,
    22,
    svg.rect(1, 1, 62, 62, PARCHMENT.darker(0.3), 14),
    svg.rect(2, 6, 60, 56, PARCHMENT.darker(0.08), 13),
)
track = Stretchy("progress/track", 48, 40, 18, svg.rect(2, 2, 44, 36, BARK.darker(0.4), 16, **svg.outline(3)))
fill = Stretchy("progress/fill", 40, 32, 14, svg.rect(0, 0, 40, 32, svg.linear(GEM.lighter(0.5), GEM), 12))
field = Stretchy("progress/field", 48, 48, 16, svg.rect(2, 2, 44, 44, WHITE, 12, **svg.outline(3, BARK)))

ICONS = {"gold": GOLD_ICON, "elixir": ELIXIR_ICON, "gems": GEM_ICON, "exp": EXPERIENCE}


def amount(tag, **properties):
    """A number in the bitmap font, which the game finds by its tag."""
    return node("bmpLabel", {"font": {"name": BITMAP_FONT}, "text": "0"}, tag=tag, **properties)


def reward(kind, amount_tag, icon_tag=None, **properties):
    """An icon with its amount to the right; the game moves it into place."""
    return node(
        "node",
        None,
        sprite(ICONS[kind], position=(0, 0), tag=icon_tag),
        amount(amount_tag, anchorPoint=(0, 0.5), position=(34, 0), scale=0.8),
        **properties,
    )


def label(words, size=30, **properties):
    return caption(words, size, **properties)
