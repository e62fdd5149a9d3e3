"""The union pages: a union and its members, the search, founding and editing, and the war."""

from kit import content, svg
from kit.nodes import sprite
from kit.palette import BARK, BLUE, CREAM, GOLD, GREEN, ORANGE, RED, WHITE, YELLOW
from ui.blocks import (
    BADGE_BACKDROP,
    GOLD_ICON,
    UNION_BADGES,
    Stretchy,
    button,
    buttons,
    caption,
    picture,
    picture_button,
    text,
    well,
)
from ui.rank_dialogs import BAND, HEIGHT, LIST_LEFT, LIST_WIDTH, TITLE_HEIGHT, TROPHY, WIDTH, items, number, root, tab

MARKER = picture("social/badge_marker", 112, 122, svg.rect(4, 4, 104, 114, None, 18, **svg.outline(7, GOLD)))
field = Stretchy("social/field", 60, 60, 20, svg.rect(2, 2, 56, 56, WHITE, 12, **svg.outline(3, BARK)))
REFRESH = picture(
    "social/refresh",
    260,
    76,
    svg.rect(2, 2, 256, 70, svg.linear(BLUE.lighter(0.3), BLUE), 18, **svg.outline(3)),
    svg.path("M46 24A16 16 0 1 0 52 42", None, **svg.outline(5, WHITE)),
    svg.polygon([(40, 14), (54, 24), (40, 32)], WHITE),
)

TOP = HEIGHT - TITLE_HEIGHT - 10


# A union's page: its header over its members.
UNION_HEADER = 220


def union_header():
    middle = TOP - UNION_HEADER / 2
    return [
        well((LIST_WIDTH, UNION_HEADER), anchorPoint=(0, 1), position=(LIST_LEFT, TOP)),
        sprite(BADGE_BACKDROP, position=(LIST_LEFT + 90, middle), scale=1.3),
        sprite(UNION_BADGES[0], position=(LIST_LEFT + 90, middle), scale=1.3, bind="unionIcon@root"),
        caption("", 42, anchorPoint=(0, 0.5), position=(LIST_LEFT + 180, TOP - 42), bind="UnionName@root"),
        text(
            "",
            25,
            box=(700, 100),
            align="left",
            anchorPoint=(0, 1),
            position=(LIST_LEFT + 180, TOP - 74),
            bind="unionDescript@root",
        ),
        sprite(TROPHY, position=(LIST_LEFT + 940, TOP - 45)),
        number(anchorPoint=(0, 0.5), position=(LIST_LEFT + 975, TOP - 45), bind="cupNum@root"),
        text("TID_ADDED_0925_29", 24, color=BARK, anchorPoint=(0, 0.5), position=(LIST_LEFT + 1120, TOP - 45)),
        number("0/0", anchorPoint=(0, 0.5), position=(LIST_LEFT + 1280, TOP - 45), bind="unionMember@root"),
        caption("", 28, anchorPoint=(0, 0.5), position=(LIST_LEFT + 920, TOP - 92), bind="unionType@root"),
    ]


def action(handler, words, x, color="green", bind=None):
    return button(handler, words, size=(300, 80), color=color, position=(x, TOP - UNION_HEADER + 48), bind=bind)


UNION_LIST_TOP = TITLE_HEIGHT + UNION_HEADER + 30
RIGHT = LIST_LEFT + LIST_WIDTH - 170


def union_page(path, title, *actions):
    """A union's page: its header, its own two buttons, Back and the members."""
    back = button(
        "OnBtnBack", "TID_SOCIAL_BACK", size=(220, 80), color="orange", position=(180, BAND - 2), bind="btnBack@root"
    )
    content.layout(
        path,
        root(
            "CCAllianceDlg",
            title,
            *union_header(),
            buttons(*actions),
            buttons(back),
            items(HEIGHT - UNION_LIST_TOP - 40, UNION_LIST_TOP),
        ),
    )


union_page(
    "ui/dialog/alliancedlg.json",
    "TID_SOCIAL_UNION_TITLE",
    action("OnBtnJoin", "TID_SOCIAL_JOIN", RIGHT, bind="btnJoin@root"),
    action("OnBtnAttack", "TID_SOCIAL_WAR", RIGHT, color="red", bind="btnAttack@root"),
)
union_page(
    "ui/dialog/myalliancedlg.json",
    "TID_SOCIAL_MY_UNION",
    action("OnBtnModify", "TID_SOCIAL_EDIT", RIGHT - 320, color="blue", bind="btnModify@root"),
    action("OnBtnExit", "TID_SOCIAL_LEAVE", RIGHT, color="red"),
)


# The search: a word, and the unions found.
SEARCH_HEIGHT = 110
for page, tab_words in (("joindlg", "TID_SOCIAL_CREATE_TITLE"), ("myjoindlg", "TID_SOCIAL_MY_UNION")):
    content.layout(
        f"ui/dialog/{page}.json",
        root(
            "CCJoinDlg",
            "TID_SOCIAL_SEARCH_TITLE",
            well((LIST_WIDTH, SEARCH_HEIGHT), anchorPoint=(0, 1), position=(LIST_LEFT, TOP)),
            field(
                (900, 72),
                anchorPoint=(0, 0.5),
                position=(LIST_LEFT + 30, TOP - SEARCH_HEIGHT / 2),
                bind="textNamefieldBG@root",
            ),
            buttons(
                button(
                    "OnBtnSearch",
                    "TID_SOCIAL_SEARCH",
                    size=(260, 80),
                    position=(LIST_LEFT + 1100, TOP - SEARCH_HEIGHT / 2),
                )
            ),
            tab("OnBtnTab", tab_words, 230),
            items(HEIGHT - TITLE_HEIGHT - SEARCH_HEIGHT - 70, TITLE_HEIGHT + SEARCH_HEIGHT + 30),
            dialog_type=0,
        ),
    )


# Founding and editing: name, description, badge and join type.
def form(editing):
    left = LIST_LEFT + 40
    label_x = left
    box_x = left + 330
    rows = TOP - 60
    badge_y = TOP - 430
    parts = [
        well((LIST_WIDTH, HEIGHT - TITLE_HEIGHT - 40), anchorPoint=(0, 1), position=(LIST_LEFT, TOP)),
        text("TID_SOCIAL_NAME", 30, anchorPoint=(0, 0.5), position=(label_x, rows)),
        text("TID_SOCIAL_DESCRIPTION", 30, anchorPoint=(0, 0.5), position=(label_x, rows - 110)),
        text("TID_SOCIAL_BADGE", 30, anchorPoint=(0, 0.5), position=(label_x, badge_y)),
        text("TID_SOCIAL_JOIN_TYPE", 30, anchorPoint=(0, 0.5), position=(label_x, badge_y - 140)),
        field((900, 170), anchorPoint=(0, 1), position=(box_x, rows - 80), bind="textDiscribeFieldBG@root"),
        caption(
            "TID_ALLIANCE_TYPE_OPEN", 32, anchorPoint=(0, 0.5), position=(box_x, badge_y - 140), bind="joinLimit@root"
        ),
        buttons(
            button(
                "onBtnSwitch", "TID_SOCIAL_SWITCH", size=(220, 76), color="blue", position=(box_x + 640, badge_y - 140)
            )
        ),
    ]
    if editing:
        parts.append(caption("", 38, tag=110, anchorPoint=(0, 0.5), position=(box_x, rows)))
    else:
        parts.append(field((520, 72), anchorPoint=(0, 0.5), position=(box_x, rows), bind="textNamefieldBG@root"))
    parts.append(sprite(MARKER, position=(box_x + 60, badge_y), bind="selectedBk@root"))
    parts.append(
        buttons(
            *[
                picture_button(
                    "OnBtnBadges",
                    sprite(frame),
                    position=(box_x + 60 + 115 * flag, badge_y),
                    bind=f"badgesButton{flag + 1}@root",
                )
                for flag, frame in enumerate(UNION_BADGES)
            ]
        )
    )
    if editing:
        parts.append(
            buttons(
                button(
                    "onBtnModify", "TID_SOCIAL_SAVE", size=(300, 92), position=(WIDTH / 2, 90), bind="btnModify@root"
                ),
                button("OnBtnBack", "TID_SOCIAL_BACK", size=(220, 80), color="orange", position=(180, BAND - 2)),
            )
        )
    else:
        parts.append(
            buttons(
                button(
                    "onBtnCreate",
                    # Room on the left for the longest word, "Основать".
                    caption("TID_SOCIAL_FOUND", 32, anchorPoint=(1, 0.5), position=(220, 47)),
                    caption("200000", 32, anchorPoint=(0, 0.5), position=(235, 47)),
                    sprite(GOLD_ICON, position=(395, 47), scale=0.8),
                    size=(460, 92),
                    position=(WIDTH / 2, 90),
                )
            )
        )
        parts.append(tab("OnBtnTab", "TID_SOCIAL_SEARCH_TITLE", 230))
    return parts


content.layout("ui/dialog/createdlg.json", root("CCCreateDlg", "TID_SOCIAL_CREATE_TITLE", *form(False), dialog_type=0))
content.layout("ui/dialog/modifyalliancedlg.json", root("CCCreateDlg", "TID_SOCIAL_MODIFY_TITLE", *form(True)))


# The war: both unions, the time left and the enemy's members.
WAR_HEADER = 180
middle = TOP - WAR_HEADER / 2
content.layout(
    "ui/dialog/unionWardlg.json",
    root(
        "CCUnionWarDlg",
        "TID_SOCIAL_WAR_TITLE",
        well((LIST_WIDTH, WAR_HEADER), anchorPoint=(0, 1), position=(LIST_LEFT, TOP)),
        sprite(UNION_BADGES[0], position=(LIST_LEFT + 80, middle), bind="myUnionIcon@root"),
        caption("", 38, anchorPoint=(0, 0.5), position=(LIST_LEFT + 140, middle + 20), bind="myUnionName@root"),
        caption("TID_SOCIAL_VERSUS", 36, position=(LIST_LEFT + 560, middle + 20)),
        sprite(UNION_BADGES[1], position=(LIST_LEFT + 720, middle), bind="otherUnionIcon@root"),
        caption("", 38, anchorPoint=(0, 0.5), position=(LIST_LEFT + 780, middle + 20), bind="otherUnionName@root"),
        text("TID_SOCIAL_WAR_ENDS", 24, color=BARK, anchorPoint=(0, 0.5), position=(LIST_LEFT + 140, middle - 40)),
        caption("", 30, anchorPoint=(0, 0.5), position=(LIST_LEFT + 420, middle - 40), bind="remainTime@root"),
        number("", position=(LIST_LEFT + 1000, middle), bind="unionMember@root"),
        buttons(
            picture_button(
                "OnBtnRefresh", sprite(REFRESH), position=(LIST_LEFT + 1390, middle + 20), bind="btnRefresh@root"
            )
        ),
        caption("TID_UNION_REFRESH", 28, position=(LIST_LEFT + 1415, middle + 20), bind="refreshTime@root"),
        items(HEIGHT - TITLE_HEIGHT - WAR_HEADER - 70, TITLE_HEIGHT + WAR_HEADER + 30),
    ),
)
