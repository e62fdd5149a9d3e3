"""The battle dialog with the campaign map, the battle result, and the log dialog with its mailbox."""

import math

from kit import content, svg
from kit.nodes import node, sprite
from kit.palette import BARK, CREAM, GRASS, GREEN, INK, LEAF, ORANGE, PARCHMENT, PINE, RED, SAND, STONE, WOOD
from kit.palette import WHITE, YELLOW
from ui.battle_screens import BIG_STAR, COIN, TROPHY, figure
from ui.blocks import (
    ELIXIR_ICON,
    MIDDLE,
    Stretchy,
    badge,
    button,
    buttons,
    caption,
    dialog,
    picture,
    picture_button,
    placeholder,
    share,
    slab,
    text,
    titled_panel,
    well,
)
from world import nature

# The pictures that the log rows are made of.
picture("ui/ui_3/019", 60, 132, svg.rect(2, 2, 56, 128, svg.linear(CREAM, GREEN.lighter(0.65)), 14, **svg.outline(3)))
picture("ui/ui_3/020", 60, 132, svg.rect(2, 2, 56, 128, svg.linear(CREAM, RED.lighter(0.65)), 14, **svg.outline(3)))
picture("ui/ui_3/045", 16, 30, svg.rect(1, 1, 14, 28, svg.linear(GREEN.lighter(0.3), GREEN), 6, **svg.outline(2)))
picture("ui/ui_3/044", 16, 30, svg.rect(1, 1, 14, 28, svg.linear(RED.lighter(0.3), RED), 6, **svg.outline(2)))
picture("ui/ui_3/003", 54, 76, slab(54, 76, ORANGE))
picture("ui/ui_3/ui_1990_1", 40, 50, svg.rect(2, 2, 36, 46, PARCHMENT.darker(0.25), 8, **svg.outline(2.5, BARK)))

# The campaign map: a tall meadow with a camp for each mission along a winding path.
MAP = MAP_WIDTH, MAP_HEIGHT = 1000, 2000
MISSIONS = [(260, 220), (640, 380), (380, 600), (720, 820), (300, 1050), (650, 1280), (360, 1520), (620, 1760)]
CAMP = 132
MEADOW = Stretchy("localmap/meadow", 96, 96, 8, svg.rect(0, 0, 96, 96, svg.linear(GRASS.lighter(0.15), GRASS)))


def _camp(flag, ground):
    return [
        svg.ellipse(66, 96, 54, 20, ground, **svg.outline(3)),
        # Low enough that the name over a camp, which the game puts 40 above the middle of the camp's button,
        # stands clear of the tent's peak, and beside the tent, clear of the flag.
        svg.polygon([(26, 92), (66, 48), (106, 92)], WOOD, **svg.outline(3)),
        svg.polygon([(52, 92), (66, 70), (80, 92)], INK),
        svg.line([(100, 94), (100, 52)], BARK, 4),
        svg.polygon([(100, 52), (124, 59), (100, 66)], flag, **svg.outline(2)),
    ]


CAMP_LOCKED = picture("localmap/camp", CAMP, CAMP, *_camp(STONE, STONE.darker(0.2)))
picture("ui/ui_3/danji/tongguo", CAMP, CAMP, *_camp(GREEN, SAND))
picture("ui/ui_3/danji/dangqian", CAMP, CAMP, svg.circle(66, 70, 64, svg.glow(YELLOW, 0.8)), *_camp(RED, SAND))
picture(
    "ui/ui_3/danji/suo",
    56,
    64,
    svg.path("M16 30V20A12 12 0 0 1 40 20V30", None, **svg.outline(6, INK)),
    svg.rect(8, 28, 40, 32, svg.linear(YELLOW, ORANGE), 6, **svg.outline(3)),
    svg.circle(28, 42, 5, INK),
)
DOT = picture("localmap/dot", 18, 18, svg.circle(9, 9, 7, SAND, **svg.outline(2, BARK)))
TREE = picture("localmap/tree", 170, 230, svg.group(nature.leafy_tree(LEAF), at=(85, 170), scale=1.3))
PINE_TREE = picture("localmap/pine", 150, 230, svg.group(nature.pine(PINE), at=(75, 170), scale=1.2))


def _path():
    dots = []
    for (x0, y0), (x1, y1) in zip(MISSIONS, MISSIONS[1:]):
        for step in range(1, 6):
            along = step / 6
            bend = 40 * (0.5 - abs(along - 0.5))
            dots.append(sprite(DOT, position=(x0 + (x1 - x0) * along, y0 + (y1 - y0) * along + bend)))
    return dots


def _trees():
    spots = [(90 + (i * 173) % 820, 120 + (i * 257) % 1780) for i in range(26)]
    free = [spot for spot in spots if all(abs(spot[0] - x) > 190 or not -250 < spot[1] - y < 240 for x, y in MISSIONS)]
    return [sprite(TREE if i % 2 else PINE_TREE, position=spot) for i, spot in enumerate(free)]


camps = buttons(
    *[
        picture_button(
            "OnBtnNpc", sprite(CAMP_LOCKED), anchorPoint=(0.5, 0), position=spot, bind=f"btnNpc{i + 1}@root"
        )
        for i, spot in enumerate(MISSIONS)
    ]
)
attack = button("OnBtnBattle", "TID_ATTACK", size=(200, 80), color="red", bind="btnBattle@root")
content.layout(
    "ui/dialog/localmap.json",
    node(
        "CCLocalMap",
        None,
        MEADOW(MAP, anchorPoint=(0, 0), position=(0, 0), bind="dialogBG@root"),
        node("node", None, *_trees(), *_path(), camps, bind="batchStatic@root"),
        buttons(attack),
    ),
)

# The battle dialog.
SIZE = WIDTH, HEIGHT = 1500, 900
MAP_VIEW = (1000, HEIGHT - 140)
SIDE = 1030 + (WIDTH - 1030) / 2
LOOT_LIFT = 17
content.layout(
    "ui/dialog/battledlg.json",
    dialog(
        "CCBattleDlg",
        SIZE,
        node("layer", None, color=INK, contentSize=MAP_VIEW, anchorPoint=(0, 0), position=(30, 40), bind="maplayer@root"),
        well((WIDTH - 1070, 300), anchorPoint=(0.5, 1), position=(SIDE, HEIGHT - 110)),
        caption("TID_CAMPAIGN", 32, position=(SIDE, HEIGHT - 140)),
        sprite(BIG_STAR, position=(SIDE - 70, HEIGHT - 210), scale=0.7),
        figure("npc_stars@root", "0/0", anchorPoint=(0, 0.5), position=(SIDE - 40, HEIGHT - 210)),
        text("TID_CAMPAIGN_HINT", 22, box=(WIDTH - 1110, 0), position=(SIDE, HEIGHT - 300)),
        well((WIDTH - 1070, 330), anchorPoint=(0.5, 0), position=(SIDE, 145)),
        caption("TID_MULTIPLAYER", 32, position=(SIDE, 440)),
        sprite(TROPHY, position=(SIDE - 60, 380), scale=0.8),
        figure("trophycount@root", anchorPoint=(0, 0.5), position=(SIDE - 25, 380)),
        buttons(
            button("OnBtnSearch", "TID_FIND_MATCH", size=(300, 110), color="orange", position=(SIDE, 280))
        ),
        figure("findnextgold@root", anchorPoint=(1, 0.5), position=(SIDE + 10, 190)),
        sprite(COIN, position=(SIDE + 40, 190), scale=0.45),
        # The game slides the box up to 70 points over the bottom of the panel; its face stands higher, so that it
        # keeps between the frame and the well above it.
        node(
            "node",
            None,
            well((360, 100), position=(180, LOOT_LIFT)),
            caption("TID_MISSION_LOOT", 22, position=(180, LOOT_LIFT + 27)),
            sprite(COIN, position=(40, LOOT_LIFT - 2), scale=0.45),
            figure("npc_golds@root", anchorPoint=(0, 0.5), position=(66, LOOT_LIFT - 2)),
            sprite(ELIXIR_ICON, position=(200, LOOT_LIFT - 2), scale=0.65),
            figure("npc_elixies@root", anchorPoint=(0, 0.5), position=(226, LOOT_LIFT - 2)),
            position=(SIDE - 180, 70),
            bind="resbox@root",
        ),
        title="TID_BATTLE_DIALOG_TITLE",
    ),
)

# The battle result.
RESULT = RW, RH = 1400, 820


def _ray(angle, reach=200, width=0.26):
    ends = [(210 + reach * math.cos(a), 210 + reach * math.sin(a)) for a in (angle, angle + width)]
    return svg.polygon([(210, 210), *ends], YELLOW, opacity=0.35)


LIGHT = picture("battle/light", 420, 420, [_ray(i * math.pi / 6) for i in range(12)])
content.layout(
    "ui/dialog/battleresultdlg.json",
    node(
        "CCBattleResultDlg",
        None,
        titled_panel(
            RESULT,
            sprite(LIGHT, position=(RW / 2, RH - 170), bind="bglight@root"),
            sprite(BIG_STAR, position=(RW / 2 - 130, RH - 190), scale=1.4, bind="star_left@root"),
            sprite(BIG_STAR, position=(RW / 2, RH - 160), scale=1.8, bind="star_mid@root"),
            sprite(BIG_STAR, position=(RW / 2 + 130, RH - 190), scale=1.4, bind="star_right@root"),
            caption("", 56, position=(RW / 2, RH - 44), bind="wintxt@root"),
            caption("TID_OVERALL_DAMAGE", 26, position=(RW / 2, 545)),
            figure("damagepercent@root", "0%", position=(RW / 2, 505), scale=1.4),
            well((560, 150), position=(RW / 2 - 130, 385)),
            caption("TID_LOOT_TAKEN", 26, position=(RW / 2 - 130, 440)),
            sprite(COIN, position=(RW / 2 - 330, 395), scale=0.6, bind="goldicon@root"),
            figure("goldvalue@root", anchorPoint=(0, 0.5), position=(RW / 2 - 295, 395)),
            sprite(ELIXIR_ICON, position=(RW / 2 - 110, 395), scale=0.8, bind="elixiricon@root"),
            figure("elixirvalue@root", anchorPoint=(0, 0.5), position=(RW / 2 - 80, 395)),
            sprite(TROPHY, position=(RW / 2 - 330, 345), scale=0.6),
            figure("trophyvalue@root", anchorPoint=(0, 0.5), position=(RW / 2 - 295, 345)),
            node(
                "node",
                None,
                well((300, 150), position=(150, 75)),
                caption("TID_WIN_AWARDS", 24, position=(150, 130)),
                contentSize=(300, 150),
                anchorPoint=(0.5, 0.5),
                position=(RW / 2 + 330, 385),
                bind="nodeWinReward@root",
                visible=False,
            ),
            caption("TID_TROOPS_USED", 26, position=(RW / 2, 290)),
            buttons(
                button("OnBtnBack", "TID_BUTTON_HOME", size=(280, 90), position=(RW / 2, 90)),
                button(
                    "OnBtnShare",
                    caption("分享", 28, position=share(0.4, 0.56)),
                    caption("", 26, position=share(0.75, 0.56), tag=300),
                    size=(240, 90),
                    color="blue",
                    position=(RW - 200, 90),
                    bind="btnShare@root",
                ),
            ),
            position=MIDDLE,
            bind="dialogBG@root",
        ),
    ),
)

# The log dialog: three pages, each a layout of its own.
LOG = LW, LH = 1400, 960
LIST = (LW - 60, LH - 220)
TAB_LEFT, TAB_PITCH, TAB_Y = 200, 290, LH - 150
PAGES = [
    (100000, "TID_ATTACK_LOG", "logdlg_attack"),
    (200000, "TID_DEFENSE_LOG", "logdlg_defense"),
    (300000, "TID_MAILBOX", "logdlg_mailbox"),
]


def tabs(current):
    """The three tabs, with the count of new mails on the last; a badge inside a button would be drawn three times."""
    entries = [
        button(
            "OnTabClick",
            tid,
            size=(260, 80),
            color="blue" if page == current else "gray",
            position=(TAB_LEFT + TAB_PITCH * i, TAB_Y),
            tag=page,
        )
        for i, (page, tid, _) in enumerate(PAGES)
    ]
    corner = (TAB_LEFT + TAB_PITCH * (len(PAGES) - 1) + 120, TAB_Y + 34)
    # The game finds the list by its tag, which a badge has too; in a holder of its own the badge is not taken for it.
    return [buttons(*entries), node("node", None, badge(position=corner, bind="numInBox@root"))]


for page, tid, name in PAGES:
    root = dialog(
        "CCLogDlg",
        LOG,
        *tabs(page),
        placeholder(LIST, anchorPoint=(0.5, 0), position=(LW / 2, 30), bind="ItemsNode@root"),
        title="TID_LOG_DIALOG_TITLE",
    )
    root["parameters"] = {"node": None, "object": {"pageid": page}}
    content.layout(f"ui/dialog/{name}.json", root)

# The rows of the mailbox; the game writes the mail's text into the label tagged 200.
ROW = (LIST[0], 150)


def mail_row(*row_buttons, text_width=LIST[0] - 80):
    return node(
        "node",
        None,
        well((ROW[0] - 10, ROW[1] - 12), position=share(0.5, 0.5)),
        text("", 26, box=(text_width, 0), align="left", anchorPoint=(0, 0.5), position=(30, ROW[1] / 2), tag=200),
        buttons(*row_buttons) if row_buttons else None,
        contentSize=ROW,
    )


RIGHT = ROW[0] - 150
content.layout("ui/dialog/logdlg_mailboxitem.json", mail_row())
content.layout(
    "ui/dialog/logdlg_mailboxitem_btn.json",
    mail_row(
        button("OnBtnClaim", "TID_CLAIM", size=(220, 80), position=(RIGHT, ROW[1] / 2), target="owner"),
        text_width=ROW[0] - 340,
    ),
)
content.layout(
    "ui/dialog/logdlg_mailboxitem_btn_2.json",
    mail_row(
        button("OnBtnAgree", "TID_AGREE", size=(200, 80), position=(RIGHT - 220, ROW[1] / 2), target="owner"),
        button("OnBtnRefuse", "TID_REFUSE", size=(200, 80), color="red", position=(RIGHT, ROW[1] / 2), target="owner"),
        text_width=ROW[0] - 560,
    ),
)
