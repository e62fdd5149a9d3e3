"""The chat panel, which slides in from the left edge of the home screen, and the player's name card."""

from kit import content, svg
from kit.nodes import holder, node, sprite
from kit.palette import BARK, CREAM, GOLD, INK, WOOD
from ui.blocks import (
    GEM_ICON,
    MIDDLE,
    Stretchy,
    badge,
    button,
    buttons,
    caption,
    dialog,
    panel,
    picture,
    picture_button,
    share,
    text,
    well,
)

FONT_FILE = "font/font_0.fnt"
# The open panel is a drawer of the screen's whole height: in Chinese a row is an eighth of the line table, and two
# lines of text under a name need about 95 points. It is wide enough that the longest line of another language, 160
# letters, takes three lines, which is what its row of 150 points holds under the name.
PANEL = PANEL_W, PANEL_H = 700, 980
TABLE_BOTTOM = 106
TABLE_H = PANEL_H - 218
# The closed panel's tab stays at the height where the left edge of the home screen has room for it.
TAB_Y = 385
# The panel claims its touches at -210, so its own buttons must come first.
BUTTON_PRIORITY = -215

board = Stretchy(
    "chat/board",
    64,
    64,
    20,
    svg.rect(1, 1, 62, 62, BARK.darker(0.5), 14, **svg.outline(3, BARK)),
    svg.rect(6, 6, 52, 52, INK.lighter(0.1), 10, opacity=0.9),
)
BUBBLE = "M14 52H58A8 8 0 0 1 66 60V84A8 8 0 0 1 58 92H34L22 104V92H14A8 8 0 0 1 6 84V60A8 8 0 0 1 14 52Z"
TAB = picture(
    "chat/tab",
    76,
    150,
    svg.rect(-20, 3, 93, 144, INK, 18, opacity=0.35),
    svg.rect(-20, 0, 92, 144, svg.linear(WOOD.lighter(0.3), WOOD, across=True), 18, **svg.outline(4)),
    svg.path(BUBBLE, CREAM, **svg.outline(3)),
    [svg.circle(x, 72, 4, INK) for x in (24, 36, 48)],
)


def tab_button(handler, words, bind, color, x):
    return button(handler, words, size=(230, 76), color=color, position=(x, PANEL_H - 58), bind=f"{bind}@root")


open_button = picture_button("OnBtnChat", sprite(TAB), position=(PANEL_W + 30, TAB_Y), bind="btnChat@root")
open_button["children"] = [badge(position=(46, 136))]

content.layout(
    "ui/dialog/chatdlg.json",
    node(
        "CCChatDlg",
        None,
        panel(
            PANEL,
            board((PANEL_W - 48, TABLE_H + 8), anchorPoint=(0, 0), position=(24, TABLE_BOTTOM - 4)),
            holder(
                anchorPoint=(0, 0),
                position=(28, TABLE_BOTTOM),
                contentSize=(PANEL_W - 56, TABLE_H),
                bind="chatTable@root",
            ),
            well((PANEL_W - 180, 72), anchorPoint=(0, 0.5), position=(24, 54), bind="textfieldBG@root"),
            buttons(
                tab_button("OnBtnTabGlobal", "TID_CHAT_WORLD", "globalBtn", "blue", PANEL_W / 2 - 134),
                tab_button("OnBtnTabGlobal", "TID_CHAT_WORLD", "globalBtnLight", "orange", PANEL_W / 2 - 134),
                tab_button("OnBtnUnion", "TID_CHAT_UNION", "unionBtn", "blue", PANEL_W / 2 + 134),
                tab_button("OnBtnUnion", "TID_CHAT_UNION", "unionBtnLight", "orange", PANEL_W / 2 + 134),
                button("OnBtnSend", "TID_CHAT_SEND", size=(128, 76), position=(PANEL_W - 86, 54)),
                open_button,
                touchPriority=BUTTON_PRIORITY,
            ),
            node(
                "bmpLabel",
                {"font": {"name": FONT_FILE}, "text": ">"},
                position=(PANEL_W + 34, TAB_Y - 48),
                zOrder=10,
                bind="arrow@root",
            ),
            anchorPoint=(0, 0),
            position=(0, 0),
            bind="dialogBG@root",
        ),
    ),
)

# The name card.
CARD = CARD_W, CARD_H = 900, 620
LEVEL_STAR = picture(
    "nickname/level",
    96,
    96,
    svg.star(48, 50, 44, svg.linear(GOLD.lighter(0.4), GOLD), waist=0.62, **svg.outline(3.5)),
)
NO_UNION = picture(
    "nickname/no_union",
    72,
    84,
    svg.path("M36 4L68 16Q68 58 36 80Q4 58 4 16Z", CREAM, opacity=0.6, **svg.outline(3, BARK)),
)


content.layout(
    "ui/dialog/nicknamedlg.json",
    dialog(
        "CCNicknameDlg",
        CARD,
        # The star goes with the level, which is hidden at level 0.
        node(
            "bmpLabel",
            {"font": {"name": FONT_FILE}, "text": "1"},
            sprite(LEVEL_STAR, position=MIDDLE, zOrder=-1, scale=0.85),
            position=(110, 468),
            scale=1.2,
            bind="userLvl@root",
        ),
        text("TID_NICKNAME_MYCODE", 28, align="right", anchorPoint=(1, 0.5), position=(500, 470)),
        caption("", 30, align="left", anchorPoint=(0, 0.5), position=(520, 470), bind="refcode@root"),
        sprite(NO_UNION, position=(110, 368), tag=343),
        text("TID_NICKNAME_NO_UNION", 28, align="left", anchorPoint=(0, 0.5), position=(190, 368), tag=344),
        text("TID_NICKNAME_HINT", 26, box=(CARD_W - 120, 0), position=(CARD_W / 2, 282)),
        well((540, 84), anchorPoint=(0, 0.5), position=(60, 200), bind="textfieldBG@root"),
        buttons(
            button(
                "OnBtnNickname",
                caption("TID_NICKNAME_FREE", 32, tag=100, position=share(0.4, 0.56)),
                sprite(GEM_ICON, tag=110, position=share(0.8, 0.56), scale=0.8),
                size=(220, 88),
                position=(CARD_W - 170, 200),
                bind="btnSetnick@root",
            ),
            button(
                "OnBtnInviteCode",
                caption("TID_NICKNAME_INVITE", 28, tag=120, position=share(0.5, 0.56)),
                size=(440, 84),
                color="blue",
                position=(CARD_W / 2, 86),
                bind="btnInviteCode@root",
            ),
        ),
        title="TID_NICKNAME_TITLE",
    ),
)
