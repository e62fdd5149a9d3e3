"""The dialogs that tell about a building and upgrade it."""

from kit import content, svg
from kit.nodes import node, sprite
from kit.palette import (
    BARK,
    BLUE,
    CREAM,
    ELIXIR,
    GOLD,
    GREEN,
    INK,
    PARCHMENT,
    PURPLE,
    RED,
    STEEL,
    WHITE,
    WOOD,
    YELLOW,
)
from ui.blocks import (
    ELIXIR_ICON,
    GEM_ICON,
    GOLD_ICON,
    MIDDLE,
    Stretchy,
    buttons,
    caption,
    dialog,
    picture,
    picture_button,
    placeholder,
    share,
    slab,
    text,
    well,
)

SIZE = WIDTH, HEIGHT = 1240, 760
FONT_FILE = "font/font_0.fnt"

# The bars stand in a column on the right, and their icons just left of them.
BAR_X, BAR_ROWS, TRACK = 600, (610, 530, 450), (560, 36)
# The preview stands on the spot at its own scale times the spot's, and its name at three quarters of the spot's
# height. A spot taller than its glow puts the name above the roofs, and a smaller scale keeps the tall army camp
# clear of the title.
LIGHT_AT, LIGHT_SCALE = (300, 490), 2.2
# The game puts the description at one of three heights of this holder, the lowest for a defence.
DESCRIPTION_DROP = -120


def frame(name, width, height, *shapes):
    return picture(f"building_dialogs/{name}", width, height, *shapes)


track = Stretchy(
    "building_dialogs/track",
    48,
    36,
    16,
    svg.rect(1.5, 1.5, 45, 33, BARK.darker(0.4), 14, **svg.outline(3)),
    svg.rect(5, 5, 38, 12, INK, 6, opacity=0.25),
)
fill = Stretchy(
    "building_dialogs/fill",
    40,
    26,
    10,
    svg.rect(0, 0, 40, 26, svg.linear(WHITE, (0.45, "#e8e8e8"), (0.5, "#cccccc"), (1, "#b8b8b8")), 9),
)

LIGHT = frame(
    "light",
    176,
    230,
    svg.ellipse(
        88, 125, 87, 46, svg.radial((0, YELLOW.lighter(0.7)), (0.6, YELLOW.lighter(0.3)), (1, CREAM)), opacity=0.8
    ),
)

_HEART = "M28 50C6 34 4 22 8 14C13 4 25 6 28 16C31 6 43 4 48 14C52 22 50 34 28 50Z"
ICONS = {
    "icoHitpoint": frame("hitpoints", 56, 56, svg.path(_HEART, RED, **svg.outline(3))),
    "icoMaxGold": frame(
        "gold_store",
        56,
        56,
        svg.rect(6, 24, 44, 26, WOOD, 5, **svg.outline(3)),
        [svg.circle(x, 20, 9, GOLD, **svg.outline(2.5)) for x in (18, 38)],
        svg.circle(28, 14, 9, GOLD, **svg.outline(2.5)),
    ),
    "icoMaxElixir": frame(
        "elixir_store",
        56,
        56,
        svg.rect(6, 24, 44, 26, WOOD, 5, **svg.outline(3)),
        svg.path("M22 4H34V12L42 24H14L22 12Z", ELIXIR, **svg.outline(3)),
    ),
    "icoGainGold": frame(
        "gold_gain",
        56,
        56,
        svg.circle(24, 32, 19, GOLD, **svg.outline(3)),
        svg.path("M44 4L54 18H48V30H40V18H34Z", GREEN, **svg.outline(2.5)),
    ),
    "icoGainElixir": frame(
        "elixir_gain",
        56,
        56,
        svg.path("M16 12H30V20A16 16 0 1 1 16 20Z", ELIXIR, **svg.outline(3)),
        svg.path("M44 4L54 18H48V30H40V18H34Z", GREEN, **svg.outline(2.5)),
    ),
    "icoDamage": frame(
        "damage",
        56,
        56,
        svg.star(28, 28, 25, YELLOW, 8, 0.45, **svg.outline(3)),
        svg.circle(28, 28, 9, RED.lighter(0.2)),
    ),
    "icoCharCnt": frame(
        "troops",
        56,
        56,
        svg.polygon([(28, 4), (52, 48), (4, 48)], GREEN.lighter(0.2), **svg.outline(3)),
        svg.polygon([(28, 20), (36, 48), (20, 48)], INK),
    ),
    "icoSpellCnt": frame(
        "spells",
        56,
        56,
        svg.path("M22 4H34V14A20 20 0 1 1 22 14Z", PURPLE, **svg.outline(3)),
        svg.star(28, 36, 9, YELLOW, 4, 0.4),
    ),
    "icoDamageRadius": frame(
        "radius",
        56,
        56,
        svg.circle(28, 28, 24, RED.lighter(0.5), **svg.outline(3, RED)),
        svg.circle(28, 28, 14, RED.lighter(0.2), **svg.outline(2.5, RED)),
        svg.circle(28, 28, 5, RED),
    ),
}

# The cells of the troops and spells at hand: an empty one and a full one.
picture("ui/ui_3/029", 128, 150, svg.rect(3, 3, 122, 144, PARCHMENT.darker(0.25), 16, opacity=0.8))
picture("ui/ui_3/033", 128, 150, svg.rect(3, 3, 122, 144, BLUE.lighter(0.35), 16, **svg.outline(3)))

UPGRADE_FACE = frame("upgrade_button", 320, 96, slab(320, 96, GREEN))
NOTICE = Stretchy(
    "building_dialogs/notice", 64, 48, 20, svg.rect(2, 2, 60, 44, RED.lighter(0.55), 14, **svg.outline(3, RED))
)


def value_label(**properties):
    return node("bmpLabel", {"font": {"name": FONT_FILE}, "text": "0"}, **properties)


def bar_row(index, with_next):
    """A track in its own parent, so that a row can be hidden whole; the title and value stand above it."""
    number = index + 1
    width, height = TRACK
    level = {"anchorPoint": (0, 0.5), "position": (4, height / 2)}
    size = (width - 8, height - 10)
    return track(
        TRACK,
        with_next and fill(size, color=GREEN, bind=f"progressbar{number}_1@root", **level),
        fill(size, color=GOLD if with_next else GREEN.lighter(0.1), bind=f"progressbar{number}@root", **level),
        caption(size=26, align="left", anchorPoint=(0, 0.5), position=(0, height + 22), bind=f"pb{number}Title@root"),
        value_label(anchorPoint=(0, 0.5), position=(140, height + 22), bind=f"pb{number}value@root"),
        anchorPoint=(0, 0.5),
        position=(BAR_X, BAR_ROWS[index]),
        bind="progressbarBK@root" if index == 0 else None,
    )


def stats(with_next):
    """The three rows, and an icon for each statistic, which the game puts beside its row."""
    return [bar_row(index, with_next) for index in range(3)] + [
        sprite(icon, visible=False, bind=f"{name}@root") for name, icon in ICONS.items()
    ]


def light(*children):
    return sprite(LIGHT, *children, position=LIGHT_AT, scale=LIGHT_SCALE, bind="light@root")


def defence_info(at):
    """Four lines of what a defence aims at, each a caption and its value."""
    lines = [
        ("TID_BUILDING_DIALOGS_RANGE", "attackArea"),
        ("TID_BUILDING_DIALOGS_DAMAGE_TYPE", "attackType"),
        ("TID_BUILDING_DIALOGS_TARGETS", "attackAim"),
        ("TID_BUILDING_DIALOGS_FAVOURITE", "attackFond"),
    ]
    width, height = 620, 164
    return well(
        (width, height),
        *[
            item
            for row, (tid, bind) in enumerate(lines)
            for item in (
                text(tid, 24, align="left", anchorPoint=(0, 0.5), position=(20, height - 24 - 38 * row), color=BARK),
                text(
                    size=24,
                    align="left",
                    anchorPoint=(0, 0.5),
                    position=(260, height - 24 - 38 * row),
                    bind=f"{bind}@root",
                ),
            )
        ],
        anchorPoint=(0, 0.5),
        position=at,
        bind="defenseInfoTextArea@root",
    )


content.layout(
    "ui/dialog/buildinginfodlg.json",
    dialog(
        "CCBuildingInfoDlg",
        SIZE,
        light(),
        *stats(with_next=False),
        defence_info((BAR_X - 40, 272)),
        text(size=26, align="left", anchorPoint=(0, 0.5), visible=False, bind="labelStoneAttr@root"),
        node(
            "node",
            None,
            text(size=26, box=(WIDTH - 140, 0), anchorPoint=(0.5, 1), position=(0, 400), bind="InfoText@root"),
            position=(WIDTH / 2, DESCRIPTION_DROP),
        ),
        placeholder((WIDTH - 120, 200), anchorPoint=(0.5, 0), position=(WIDTH / 2, 135), bind="ItemsNode@root"),
        title_bind="dlgTitle@root",
    ),
)

UNLOCK_BAND = 318
PRICE = [
    value_label(scale=1.3, anchorPoint=(1, 0.5), position=(200, 50), tag=300),
    sprite(GOLD_ICON, position=(244, 50), tag=100),
    sprite(ELIXIR_ICON, position=(244, 50), tag=200),
    sprite(GEM_ICON, position=(244, 50), tag=110),
]

content.layout(
    "ui/dialog/upgradedlg.json",
    dialog(
        "CCUpgradeDlg",
        SIZE,
        light(),
        caption("TID_BUILDING_DIALOGS_UPGRADE_TIME", 24, position=(LIGHT_AT[0], 392)),
        caption(size=30, position=(LIGHT_AT[0], 360), bind="upgradetime@root"),
        *stats(with_next=True),
        defence_info((BAR_X - 40, 320)),
        text(
            size=28,
            align="left",
            anchorPoint=(0, 0.5),
            position=(80, UNLOCK_BAND),
            visible=False,
            bind="labelUnlock@root",
        ),
        well((150, 150), position=(155, UNLOCK_BAND - 115), visible=False, bind="sp9UnlockBG@root"),
        placeholder((WIDTH - 160, 175), anchorPoint=(0, 0), position=(80, 122), bind="ItemsNode@root"),
        NOTICE(
            (600, 60),
            text(size=26, position=MIDDLE, color=RED.darker(0.5), bind="needupgradeHT@root"),
            position=(480, 74),
            visible=False,
        ),
        buttons(
            picture_button(
                "OnBtnUpgrade", sprite(UPGRADE_FACE, *PRICE), position=(WIDTH - 250, 78), bind="btnUpgrade@root"
            )
        ),
        title_bind="dlgTitle@root",
    ),
)

# A building that the next town hall level allows: the game stands its model at the foot and writes the count above.
ROW = (150, 170)
content.layout(
    "ui/dialog/upgradedlgitem.json",
    well(ROW, value_label(anchorPoint=(0.5, 1), position=(ROW[0] / 2, ROW[1] - 8), tag=100), anchorPoint=(0, 0)),
)
