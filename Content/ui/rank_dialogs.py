"""The rankings: the union league, the player league and the world ranking, and what their rows are drawn with.

The game draws the rows itself from the frames "ui/ui_3/...", over the list that takes the place of "ItemsNode".
"""

from kit import content, svg
from kit.nodes import node, sprite
from kit.palette import BARK, BLUE, COPPER, CREAM, GEM, GOLD, GREEN, INK, PARCHMENT, RED, STEEL, STONE, WHITE, WOOD

SILVER, BRONZE = STEEL, COPPER
from ui.blocks import (
    TROPHY_ICON,
    CLOSE_ICON,
    ELIXIR_ICON,
    GEM_ICON,
    GOLD_ICON,
    TITLE_HEIGHT,
    button,
    buttons,
    caption,
    picture,
    picture_button,
    placeholder,
    text,
    titled_panel,
    well,
)

SIZE = WIDTH, HEIGHT = 1620, 940
LIST_WIDTH = 1550
LIST_LEFT = (WIDTH - LIST_WIDTH) / 2
BAND = HEIGHT - TITLE_HEIGHT / 2 - 2

# The rows: a stretchy card (insets 24, 55, 2, 2), the player's own in gold.
for name, face, edge in (("ui/ui_3/080_4", CREAM, PARCHMENT.darker(0.3)), ("ui/ui_3/081_4", GOLD.lighter(0.6), GOLD)):
    picture(name, 50, 112, svg.rect(1, 1, 48, 110, face, 14, **svg.outline(3, edge)))
for place, metal in enumerate((GOLD, SILVER, BRONZE), start=1):
    picture(
        f"ui/ui_3/080_{place}",
        64,
        64,
        svg.circle(32, 32, 28, metal.darker(0.25), **svg.outline(3)),
        svg.circle(32, 30, 23, svg.linear(metal.lighter(0.5), metal)),
    )
picture("ui/ui_3/080_5", 130, 52, svg.rect(2, 2, 126, 48, PARCHMENT.darker(0.12), 24, **svg.outline(2, BARK)))
picture("ui/ui_3/080_6", 1, 1, svg.rect(0, 0, 1, 1, PARCHMENT.darker(0.35)))
picture("ui/ui_3/079_1", 30, 22, svg.polygon([(15, 2), (28, 20), (2, 20)], GREEN, **svg.outline(2)))
picture("ui/ui_3/079_2", 30, 14, svg.rect(3, 3, 24, 8, STONE, 3, **svg.outline(2)))
picture("ui/ui_3/079_3", 30, 22, svg.polygon([(2, 2), (28, 2), (15, 20)], RED, **svg.outline(2)))

LEVEL_COLORS = (BRONZE, SILVER, GOLD, GEM)
TROPHY = TROPHY_ICON
LEVEL_BADGES = [
    picture(
        f"social/league_{level}",
        72,
        80,
        svg.path("M6 6H66V40Q66 66 36 76Q6 66 6 40Z", svg.linear(color.lighter(0.4), color), **svg.outline(4)),
        svg.star(36, 36, 18 + 2 * level, WHITE, opacity=0.8, **svg.outline(2)),
    )
    for level, color in enumerate(LEVEL_COLORS)
]
CLOCK = picture(
    "social/clock",
    40,
    40,
    svg.circle(20, 20, 17, CREAM, **svg.outline(3)),
    svg.line([(20, 9), (20, 20), (28, 24)], INK, 3),
)


def number(digits="0", **properties):
    """A number in the bitmap font."""
    return node("bmpLabel", {"font": {"name": "font/font_0.fnt"}, "text": digits}, **properties)


def root(class_name, title, *children, dialog_type=None):
    """A dialog of the full width, whose layout may carry its "dlgtype"."""
    heading = caption(title, 40, position=(WIDTH / 2, BAND))
    close = buttons(picture_button("OnBtnClose", sprite(CLOSE_ICON), position=(WIDTH - 64, BAND - 2)))
    panel = titled_panel(SIZE, heading, *children, close, position="%{0.5, 0.5}", bind="dialogBG@root")
    custom = None if dialog_type is None else {"dlgtype": dialog_type}
    return node(class_name, None, panel, custom=custom)


def items(height, top):
    """The list's place, `top` points below the top of the panel."""
    return placeholder(
        (LIST_WIDTH, height), anchorPoint=(0, 1), position=(LIST_LEFT, HEIGHT - top), bind="ItemsNode@root"
    )


def tab(handler, words, x):
    return buttons(button(handler, words, size=(300, 80), color="blue", position=(x, BAND - 2)))


LEAGUES = ("TID_SOCIAL_TAB_UNIONS", "TID_SOCIAL_TAB_PLAYERS")


def tabs(current):
    """The two leagues, the shown one pressed in; the other one's tab switches to it."""
    return buttons(
        *(
            button(
                "OnBtnNull" if index == current else "OnBtnTab",
                tid,
                size=(240, 80),
                color="orange" if index == current else "gray",
                position=(160 + 260 * index, BAND - 2),
            )
            for index, tid in enumerate(LEAGUES)
        )
    )


HEADER_TOP = HEIGHT - TITLE_HEIGHT - 10
HEADER_HEIGHT = 190
REWARDS_LEFT = 990


def league_header(badges=False):
    """The header that the game fills by tags: name 301, description 500, standing 300, time 400, the rewards of the
    first three places 600, 700 and 800 with the kind of the first 900 to 902, and the league badges 910 to 913."""
    top = HEADER_TOP
    middle = top - HEADER_HEIGHT / 2
    left = LIST_LEFT + (120 if badges else 20)
    # The kind of the rewards leads the row of their amounts, as its unit.
    rewards, kind_x, row_y = [], REWARDS_LEFT, middle + 20
    for place, tag in enumerate((600, 700, 800)):
        x = kind_x + 60 + place * 160
        rewards += [
            sprite(f"ui/ui_3/080_{place + 1}", position=(x, row_y), scale=0.7),
            caption(str(place + 1), 22, position=(x, row_y + 1)),
            number(tag=tag, position=(x + 32, row_y), anchorPoint=(0, 0.5), scale=0.8),
        ]
    kinds = [
        sprite(GEM_ICON, tag=900, visible=False, position=(kind_x, row_y), scale=0.8),
        sprite(GOLD_ICON, tag=901, visible=False, position=(kind_x, row_y), scale=0.8),
        sprite(ELIXIR_ICON, tag=902, visible=False, position=(kind_x, row_y), scale=0.8),
    ]
    levels = (
        [
            sprite(frame, tag=910 + level, visible=False, position=(LIST_LEFT + 60, middle))
            for level, frame in enumerate(LEVEL_BADGES)
        ]
        if badges
        else []
    )
    return node(
        "node",
        None,
        well((LIST_WIDTH, HEADER_HEIGHT), anchorPoint=(0, 1), position=(LIST_LEFT, top)),
        *levels,
        caption("", 40, tag=301, anchorPoint=(0, 0.5), position=(left, top - 40)),
        text("", 24, box=(560, 96), align="left", tag=500, anchorPoint=(0, 1), position=(left, top - 70)),
        text("", 26, tag=300, anchorPoint=(0, 0.5), color=BARK, position=(left + 600, top - 40)),
        sprite(CLOCK, position=(left + 640, middle - 30)),
        caption("", 30, tag=400, anchorPoint=(0, 0.5), position=(left + 670, middle - 30)),
        text("TID_SOCIAL_REWARDS", 24, color=BARK, position=(REWARDS_LEFT + 220, top - 28)),
        *rewards,
        *kinds,
        tag=1100,
    )


LIST_TOP = TITLE_HEIGHT + HEADER_HEIGHT + 30

content.layout(
    "ui/dialog/rankdlg.json",
    root(
        "CCRankDlg",
        "TID_SOCIAL_RANK_TITLE",
        league_header(),
        items(HEIGHT - LIST_TOP - 40, LIST_TOP),
        tabs(0),
        dialog_type=0,
    ),
)

content.layout(
    "ui/dialog/matchdlg.json",
    root(
        "CCMatchDlg",
        "TID_SOCIAL_MATCH_TITLE",
        league_header(badges=True),
        items(HEIGHT - LIST_TOP - 40, LIST_TOP),
        tabs(1),
        dialog_type=1,
    ),
)

RANKLIST_HEADER = 110
content.layout(
    "ui/dialog/ranklistdlg.json",
    root(
        "CCRankListDlg",
        "TID_SOCIAL_RANKLIST_TITLE",
        node(
            "node",
            None,
            well((LIST_WIDTH, RANKLIST_HEADER), anchorPoint=(0, 1), position=(LIST_LEFT, HEADER_TOP)),
            sprite(TROPHY, position=(LIST_LEFT + 50, HEADER_TOP - RANKLIST_HEADER / 2)),
            caption("", 38, tag=301, anchorPoint=(0, 0.5), position=(LIST_LEFT + 90, HEADER_TOP - RANKLIST_HEADER / 2)),
            text(
                "",
                26,
                tag=500,
                anchorPoint=(1, 0.5),
                color=BARK,
                position=(LIST_LEFT + LIST_WIDTH - 30, HEADER_TOP - RANKLIST_HEADER / 2),
            ),
            tag=1100,
        ),
        items(HEIGHT - TITLE_HEIGHT - RANKLIST_HEADER - 70, TITLE_HEIGHT + RANKLIST_HEADER + 30),
    ),
)
