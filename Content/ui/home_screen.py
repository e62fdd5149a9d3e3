"""The home screen over the village: the purse at the top right, the player at the top left, the menus around the
edges, the bar of a building's actions along the bottom, and the two warnings of raids."""

from kit import content, svg
from kit.nodes import holder, node, sprite
from kit.palette import (
    BARK,
    BLUE,
    CREAM,
    ELIXIR,
    GEM,
    GOLD,
    GREEN,
    INK,
    IRON,
    ORANGE,
    PURPLE,
    RED,
    SLATE,
    STEEL,
    TEAL,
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
    badge,
    button,
    buttons,
    caption,
    dialog,
    picture,
    picture_button,
    share,
    slab,
    text,
    well,
)

WIDTH, HEIGHT = 1650, 980
NUMBERS = "font/font_0.fnt"
BAR_REST = 96  # where the action buttons stand, from the bottom
ACTION = 124  # the side of an action button
ICON_PLACE = (ACTION - 22, ACTION - 18)  # of the currency's icon on an action button
NAME_Y = BAR_REST + ACTION / 2 + 34  # of the selected building's name, over the bar


def numbers(bind=None, words="0", **properties):
    """Amounts in the bitmap font."""
    return node("bmpLabel", {"text": words, "font": {"name": NUMBERS}}, bind=bind, **properties)


def tube(name, color):
    """The dark tube of a meter, and its fill, which the game stretches and squeezes."""
    track = Stretchy(
        f"ui/hud_{name}_track",
        64,
        40,
        18,
        svg.rect(1.5, 1.5, 61, 37, INK.lighter(0.1), 18, opacity=0.85, **svg.outline(3)),
    )
    fill = Stretchy(
        f"ui/hud_{name}_fill",
        40,
        40,
        18,
        svg.rect(2, 2, 36, 36, svg.linear(color.lighter(0.45), color, color.darker(0.2)), 18),
        svg.rect(8, 6, 24, 9, WHITE, 5, opacity=0.35),
    )
    return track, fill


GOLD_TUBE = tube("gold", GOLD)
ELIXIR_TUBE = tube("elixir", ELIXIR)
GEM_TUBE = tube("gem", GEM)
EXP_TUBE = tube("exp", BLUE)
# As dense as the tubes, so that the names and markers of the map that pass under a plate do not show through it.
plate = Stretchy(
    "ui/hud_plate",
    64,
    56,
    22,
    svg.rect(1.5, 1.5, 61, 53, INK, 20, opacity=0.85),
    svg.rect(3, 3, 58, 50, INK.lighter(0.2), 18, opacity=0.35, **svg.outline(2, CREAM)),
)


def meter(tubes, bind_bar, bind_amount, size, *extras, **properties):
    """A filled tube with its amount over it: the amount's parent is the tube, whose width is the full bar."""
    track, fill = tubes
    width, height = size
    bar = fill((width, height), anchorPoint=(0, 0.5), position=(0, height / 2), bind=bind_bar)
    amount = numbers(bind_amount, position=(width / 2, height / 2 + 1), scale=0.9)
    return track(size, bar, amount, *extras, **properties)


# Icons ------------------------------------------------------------------------------------------------------------


def icon(name, size, *shapes):
    return picture(f"ui/hud_icon_{name}", size, size, *shapes)


def badge_shape(color):
    return [
        svg.path("M40 4L72 16V40Q72 62 40 76Q8 62 8 40V16Z", svg.linear(color.lighter(0.4), color), **svg.outline(4)),
        svg.path("M40 12L64 21V40Q64 56 40 67Z", WHITE, opacity=0.18),
    ]


LEVEL_STAR = picture(
    "ui/hud_level",
    96,
    96,
    svg.star(48, 52, 45, svg.linear(BLUE.lighter(0.4), BLUE.darker(0.1)), waist=0.72, **svg.outline(4)),
    svg.star(48, 52, 30, BLUE.lighter(0.15), waist=0.72, opacity=0.6),
)
TROPHY = icon(
    "trophy",
    48,
    svg.path("M12 6H36V16Q36 30 24 32Q12 30 12 16Z", svg.linear(GOLD.lighter(0.4), GOLD), **svg.outline(3)),
    svg.path("M12 10H5Q5 22 14 24M36 10H43Q43 22 34 24", None, **svg.outline(3)),
    svg.rect(19, 31, 10, 7, GOLD.darker(0.2), **svg.outline(2.5)),
    svg.rect(12, 38, 24, 7, WOOD, 2, **svg.outline(2.5)),
)
WORKER = icon(
    "worker",
    52,
    svg.circle(26, 22, 11, CREAM.darker(0.1), **svg.outline(3)),
    svg.path("M12 22Q12 6 26 6Q40 6 40 22Z", YELLOW, **svg.outline(3)),
    svg.rect(8, 20, 36, 5, YELLOW.darker(0.2), 2, **svg.outline(2)),
    svg.path("M10 48Q10 34 26 34Q42 34 42 48Z", ORANGE, **svg.outline(3)),
)
SHIELD = icon("shield", 52, svg.group(*badge_shape(TEAL), scale=0.65))
PLUS = picture(
    "ui/hud_plus",
    52,
    52,
    slab(52, 52, GREEN, radius=14, lip=5),
    svg.line("M26 12V34M15 23H37", INK, 9),
    svg.line("M26 12V34M15 23H37", WHITE, 5),
)
_LEAGUE_COLORS = [STEEL, BARK.lighter(0.3), STEEL, GOLD, TEAL, PURPLE, RED, ORANGE, BLUE, INK.lighter(0.4)]
for league, color in enumerate(_LEAGUE_COLORS):
    picture(
        f"ui/ui_3/liansai{league}",
        80,
        80,
        *badge_shape(color),
        svg.star(40, 40, 14, CREAM, **svg.outline(2)) if league else svg.circle(40, 40, 9, CREAM, opacity=0.6),
    )
_UNION_COLORS = [SLATE, RED, BLUE, GREEN, PURPLE, ORANGE, TEAL, GOLD, RED.lighter(0.5), IRON, BARK]
for number in range(1):
    color = _UNION_COLORS[number % len(_UNION_COLORS)]
    flag = [
        svg.rect(14, 8, 5, 64, BARK, 2, **svg.outline(2)),
        svg.path("M19 10H66L56 26L66 42H19Z", svg.linear(color.lighter(0.35), color), **svg.outline(3)),
    ]
    sign = svg.star(38, 26, 9, CREAM, points=3 + number % 4, **svg.outline(1.5)) if number else None
    picture(f"ui/ui_3/lm_{number:03d}", 80, 80, *flag, sign)


def round_face(name, color, *sign):
    return picture(
        f"ui/hud_menu_{name}",
        104,
        104,
        svg.circle(52, 55, 46, INK, opacity=0.35),
        svg.circle(52, 51, 46, svg.linear(color.lighter(0.4), color.darker(0.1)), **svg.outline(4)),
        svg.ellipse(52, 30, 30, 12, WHITE, opacity=0.25),
        *sign,
    )


def drawn(commands, color=CREAM, width=7):
    return [svg.line(commands, INK, width + 5), svg.line(commands, color, width)]


MENU_FACES = {
    "tasks": round_face(
        "tasks",
        ORANGE,
        svg.rect(34, 26, 36, 48, CREAM, 4, **svg.outline(3)),
        *drawn("M41 40H63M41 52H63M41 64H55", INK, 3),
    ),
    "log": round_face("log", SLATE, *drawn("M30 38H74V70H30ZM30 38L52 56L74 38", CREAM, 5)),
    "rank": round_face("rank", PURPLE, svg.group(*badge_shape(GOLD), at=(26, 22), scale=0.65)),
    "list": round_face("list", TEAL, *drawn("M32 72V56M46 72V40M60 72V48M74 72V30", CREAM, 8)),
    "setting": round_face(
        "setting",
        IRON,
        svg.star(52, 51, 26, STEEL, points=8, waist=0.78, **svg.outline(3)),
        svg.circle(52, 51, 9, IRON),
    ),
    "stones": round_face(
        "stones",
        PURPLE.darker(0.2),
        svg.polygon([(52, 26), (72, 46), (52, 76), (32, 46)], svg.linear(GEM.lighter(0.5), PURPLE), **svg.outline(3)),
    ),
    "roulette": round_face(
        "roulette",
        RED,
        svg.circle(52, 51, 26, CREAM, **svg.outline(3)),
        *[svg.line(f"M52 51L{52 + 24 * dx} {51 + 24 * dy}", RED, 4) for dx, dy in ((1, 0), (0, 1), (-1, 0), (0, -1))],
        svg.circle(52, 51, 6, GOLD, **svg.outline(2)),
    ),
    "daily": round_face(
        "daily", GREEN, svg.rect(30, 30, 44, 42, CREAM, 5, **svg.outline(3)), svg.rect(30, 30, 44, 12, RED, 4)
    ),
    "extends": round_face("extends", ORANGE, svg.circle(52, 51, 12, CREAM)),
}
xiaomi = picture("xiaomi.png", 104, 104, slab(104, 104, ORANGE, radius=26), svg.text(52, 66, "mi", 44, WHITE))

def big_face(name, color, *sign):
    return picture(
        f"ui/hud_{name}",
        176,
        176,
        svg.circle(88, 94, 80, INK, opacity=0.35),
        svg.circle(88, 88, 80, svg.linear(color.lighter(0.35), color.darker(0.15)), **svg.outline(5)),
        svg.ellipse(88, 48, 54, 20, WHITE, opacity=0.25),
        *sign,
    )


BIG_FACES = {
    "battle": big_face(
        "battle",
        RED,
        *drawn("M46 130L122 54M58 54L134 130", STEEL, 12),
        *drawn("M40 116L60 136M136 116L116 136", BARK.lighter(0.2), 10),
    ),
    "shop": big_face(
        "shop",
        GREEN,
        svg.path("M44 70H132L122 132H54Z", WOOD, **svg.outline(5)),
        svg.path("M44 70L60 44H116L132 70Z", RED, **svg.outline(5)),
        svg.circle(88, 100, 16, GOLD, **svg.outline(4)),
    ),
    "home": big_face(
        "home",
        BLUE,
        svg.path("M40 90L88 46L136 90H122V134H54V90Z", CREAM, **svg.outline(5)),
        svg.rect(78, 104, 20, 30, WOOD, **svg.outline(3)),
    ),
}


def menu_button(handler, face, label, position, bind=None, counted=False, **properties):
    """A round button with its name under it, and a badge for a count when `counted`."""
    image = sprite(MENU_FACES[face], caption(label, 22, position=(52, -6)))
    entry = picture_button(handler, image, position=position, bind=bind, **properties)
    # The badge is the button's own child, where the game looks for it.
    return {**entry, "children": [badge(position=(88, 90))]} if counted else entry


def big_button(handler, face, label, position, bind, **properties):
    image = sprite(BIG_FACES[face], caption(label, 32, position=(88, 14)))
    return picture_button(handler, image, position=position, bind=bind, **properties)


# The bar of actions -----------------------------------------------------------------------------------------------

_FACE = {
    name: Stretchy(f"ui/hud_action_{name}", 96, 96, 30, slab(96, 96, color, radius=24))
    for name, color in (("plain", WOOD.lighter(0.15)), ("buy", GREEN), ("stop", RED))
}

_ARROW_UP = [(32, 6), (58, 34), (42, 34), (42, 58), (22, 58), (22, 34), (6, 34)]
_BOLT = [(38, 4), (12, 36), (30, 36), (24, 60), (52, 26), (34, 26)]
_DIAMOND = [(32, 6), (56, 26), (32, 58), (8, 26)]
_FLASK = "M24 6H40V24L56 54Q58 60 50 60H14Q6 60 8 54L24 24Z"
_SHAPES = {
    "info": [
        svg.circle(32, 32, 26, BLUE, **svg.outline(3)),
        *drawn("M32 28V48", WHITE, 7),
        svg.circle(32, 18, 5, WHITE, **svg.outline(2)),
    ],
    "upgrade": [svg.polygon(_ARROW_UP, svg.linear(GREEN.lighter(0.5), GREEN), **svg.outline(4))],
    "cancel": drawn("M14 14L50 50M50 14L14 50", CREAM, 9),
    "boost": [svg.polygon(_BOLT, YELLOW, **svg.outline(3))],
    "collect": [
        svg.path("M10 36Q10 60 32 60Q54 60 54 36Z", WOOD, **svg.outline(3)),
        svg.circle(32, 26, 12, CREAM, opacity=0.5),
    ],
    "training": [*drawn("M12 52L52 12", STEEL, 8), *drawn("M10 40L24 54", BARK, 7)],
    "research": [svg.path(_FLASK, ELIXIR, **svg.outline(3)), svg.rect(22, 4, 20, 6, CREAM, 2, **svg.outline(2))],
    "spell": [svg.star(32, 34, 26, PURPLE.lighter(0.3), **svg.outline(3))],
    "sell": [svg.circle(32, 32, 24, GOLD, **svg.outline(3))],
    "wall": [svg.rect(4 + 20 * i, 22, 18, 22, STEEL.darker(0.1), 3, **svg.outline(3)) for i in range(3)],
    "now": [svg.path("M16 6H48L34 32L48 58H16L30 32Z", CREAM, **svg.outline(3)), svg.path("M22 54H42L32 40Z", GOLD)],
    "clean": [
        *drawn("M18 56L44 14", BARK.lighter(0.2), 7),
        svg.path("M36 8Q58 10 56 30L42 22Z", STEEL, **svg.outline(3)),
    ],
    "rotate": [
        *drawn("M14 32A18 18 0 1 1 32 50", CREAM, 7),
        svg.polygon([(4, 28), (24, 28), (14, 44)], CREAM, **svg.outline(3)),
    ],
    "repair": [
        *drawn("M16 48L40 24", STEEL, 9),
        svg.circle(44, 20, 12, STEEL, **svg.outline(3)),
        svg.circle(48, 16, 5, WOOD),
    ],
    "reload": [*drawn("M10 50L50 10", WOOD, 5), svg.polygon([(50, 10), (36, 14), (46, 24)], STEEL, **svg.outline(2))],
    "stone": [svg.polygon(_DIAMOND, svg.linear(GEM.lighter(0.5), PURPLE), **svg.outline(3))],
}
SIGNS = {name: icon(f"action_{name}", 64, *shapes) for name, shapes in _SHAPES.items()}

# Tags that the game looks for on an action button.
GOLD_TAG, GEM_TAG, ELIXIR_TAG, PRICE_TAG, TIME_TAG = 100, 110, 200, 300, 400


def price_row(with_gems=False):
    """An amount and the icon of its currency, above the button's name."""
    icons = [(GOLD_ICON, GOLD_TAG), (ELIXIR_ICON, ELIXIR_TAG)] + ([(GEM_ICON, GEM_TAG)] if with_gems else [])
    return [
        caption(" ", 24, tag=PRICE_TAG, anchorPoint=(1, 0.5), position=(ACTION - 38, ACTION - 18)),
        *[sprite(frame, tag=tag, scale=0.55, position=ICON_PLACE, visible=False) for frame, tag in icons],
    ]


def action(handler, bind, sign, label, *extras, face="plain", caption_tag=None):
    image = _FACE[face](
        (ACTION, ACTION),
        sprite(SIGNS[sign], position=(ACTION / 2, ACTION / 2 + 6)),
        caption(label, 20, box=(ACTION - 8, 0), tag=caption_tag, position=(ACTION / 2, 18)),
        *extras,
    )
    return picture_button(handler, image, position=(0, -100), bind=bind, visible=False)


def action_bar():
    gem_price = [
        caption(" ", 24, tag=GEM_TAG, anchorPoint=(1, 0.5), position=(ACTION - 38, ACTION - 18)),
        sprite(GEM_ICON, scale=0.55, position=ICON_PLACE),
    ]
    boost_price = [
        caption(" ", 24, tag=PRICE_TAG, anchorPoint=(1, 0.5), position=(ACTION - 38, ACTION - 18)),
        sprite(GEM_ICON, scale=0.55, position=ICON_PLACE),
        caption(" ", 18, tag=TIME_TAG, position=(ACTION / 2, 40)),
    ]
    collected = [
        sprite(GOLD_ICON, tag=GOLD_TAG, scale=0.55, position=ICON_PLACE),
        sprite(ELIXIR_ICON, tag=ELIXIR_TAG, scale=0.55, position=ICON_PLACE, visible=False),
    ]
    glow = sprite(SIGNS["research"], tag=GOLD_TAG, scale=1.3, position=(ACTION / 2, ACTION / 2 + 6))
    return buttons(
        action("OnBtnInfo", "btnInfo@root", "info", "TID_HUD_INFO"),
        action("OnBtnBoost", "btnBoost@root", "boost", "TID_HUD_BOOST", *boost_price, face="buy"),
        action("OnBtnUpgrade", "btnUpgrade@root", "upgrade", "TID_HUD_UPGRADE", *price_row(with_gems=True)),
        action("OnBtnCancel", "btnCancel@root", "cancel", "TID_HUD_CANCEL", face="stop"),
        action("OnBtnCollect", "btnCollect@root", "collect", "TID_HUD_COLLECT", *collected),
        action("OnBtnTraining", "btnTraining@root", "training", "TID_HUD_TRAIN"),
        action("OnBtnResearch", "btnResearch@root", "research", "TID_HUD_RESEARCH", glow),
        action("OnBtnSpellForge", "btnSpell@root", "spell", "TID_HUD_SPELLS"),
        action("OnBtnSell", "btnSell@root", "sell", "TID_HUD_SELL"),
        action("OnBtnSelectWall", "btnSelectWall@root", "wall", "TID_HUD_SELECT_ROW"),
        action("OnBtnImmediately", "btnImmediately@root", "now", "TID_HUD_FINISH_NOW", *gem_price, face="buy"),
        action("OnBtnCleaning", "btnCleaning@root", "clean", "TID_HUD_CLEAR", *price_row()),
        action("OnBtnRotation", "btnRotation@root", "rotate", "TID_HUD_ROTATE"),
        action("OnBtnRepair", "btnRepair@root", "repair", "TID_HUD_REARM", *price_row()),
        action("OnBtnRepairBow", "btnRepairBow@root", "reload", "TID_HUD_RELOAD", *price_row()),
        action("OnBtnEmbedStone", "btnEmbedStone@root", "stone", "TID_KRO_STONE_EMBED", caption_tag=GOLD_TAG),
        position=(0, 0),
    )


# The screen -------------------------------------------------------------------------------------------------------

TOP = HEIGHT - 54


def purse():
    """Gold, elixir and gems, each with the shop's page for it."""
    width, height, right = 290, 40, WIDTH - 76

    def capacity(bind):
        return caption(" ", 20, bind=bind, anchorPoint=(1, 0), position=(width - 14, height + 1))

    return [
        meter(
            GOLD_TUBE,
            "player_golds_bar@root",
            "player_golds_cur@root",
            (width, height),
            capacity("player_golds_max@root"),
            sprite(GOLD_ICON, position=(width + 24, height / 2), bind="player_golds_ico@root"),
            anchorPoint=(1, 0.5),
            position=(right, TOP),
        ),
        meter(
            ELIXIR_TUBE,
            "player_elixies_bar@root",
            "player_elixies_cur@root",
            (width, height),
            capacity("player_elixies_max@root"),
            sprite(ELIXIR_ICON, position=(width + 24, height / 2), bind="player_elixies_ico@root"),
            anchorPoint=(1, 0.5),
            position=(right, TOP - 74),
        ),
        GEM_TUBE[0](
            (200, height),
            numbers("player_gems_cur@root", position=(100, height / 2 + 1), scale=0.9),
            sprite(GEM_ICON, position=(200 + 24, height / 2)),
            anchorPoint=(1, 0.5),
            position=(right, TOP - 140),
        ),
        buttons(
            picture_button("showShopDlg_resources", sprite(PLUS), position=(right - width - 34, TOP - 37),
                           bind="btnShopDlg_resources@root"),
            picture_button("showShopDlg_treasure", sprite(PLUS), position=(right - 234, TOP - 140),
                           bind="btnShopDlg_treasure@root"),
            position=(0, 0),
        ),
    ]


def player_card():
    """Level, experience, name, trophies, league and union, top left."""
    x, width, height = 150, 250, 34
    return [
        buttons(
            picture_button("OnBtnSetName", sprite(LEVEL_STAR), position=(78, TOP - 14)),
            picture_button(
                "showmatchdlg", sprite("ui/ui_3/liansai0"), position=(66, TOP - 222), bind="UserLeague@root"
            ),
            picture_button(
                "OnBtnAlliance",
                sprite(
                    "ui/ui_3/lm_000", caption(" ", 20, tag=345, anchorPoint=(0, 0.5), position=(74, 40), visible=False)
                ),
                position=(66, TOP - 318),
                bind="unionBtn@root",
            ),
            position=(0, 0),
        ),
        numbers("userLvl@root", position=(78, TOP - 12)),
        meter(EXP_TUBE, "userExpBar@root", "userExp@root", (width, height), anchorPoint=(0, 0.5), position=(x, TOP)),
        caption(" ", 30, bind="username@root", anchorPoint=(0, 0.5), position=(x + 4, TOP - 46)),
        plate(
            (170, 50),
            sprite(TROPHY, position=(30, 25)),
            numbers("usertrophy@root", anchorPoint=(0, 0.5), position=(60, 26)),
            anchorPoint=(0, 0.5),
            position=(x, TOP - 104),
        ),
    ]


def status_plates():
    """Workers and shield, top middle, and the state of a union war under them."""
    return [
        plate(
            (170, 56),
            sprite(WORKER, position=(34, 28)),
            numbers("workersCnt@root", anchorPoint=(0, 0.5), position=(68, 29)),
            anchorPoint=(0.5, 0.5),
            position=(590, TOP),
            bind="spriteWorkers@root",
        ),
        plate(
            (290, 56),
            sprite(SHIELD, position=(34, 28)),
            caption(" ", 24, bind="shieldtime@root", anchorPoint=(0, 0.5), position=(64, 28)),
            buttons(
                picture_button("showShopDlg_shield", sprite(PLUS), position=(262, 28), bind="btnShopDlg_shield@root")
            ),
            anchorPoint=(0.5, 0.5),
            position=(840, TOP),
            bind="spriteShield@root",
        ),
        caption(" ", 26, bind="attacktime@root", position=(715, TOP - 64), visible=False),
    ]


def menus():
    column = WIDTH - 76
    return buttons(
        big_button("showBattleDlg", "battle", "TID_HUD_ATTACK", (112, 108), "btnBattle@root"),
        big_button("OnBtnGoHome", "home", "TID_HUD_GO_HOME", (112, 108), "btnGoHome@root", visible=False),
        big_button("showShopDlg_main", "shop", "TID_HUD_SHOP", (WIDTH - 112, 108), "btnShop@root"),
        menu_button("showAchivementDlg", "tasks", "TID_HUD_TASKS", (column, 700), "btnAchivement@root", counted=True),
        menu_button("showLogDlg", "log", "TID_HUD_LOG", (column, 570), "btnLog@root", counted=True),
        menu_button("showRankDlg", "rank", "TID_HUD_RANKS", (column, 440), "btnRank@root"),
        menu_button("OnBtnList", "list", "TID_HUD_LEADERS", (column, 310), "btnList@root"),
        menu_button("showSettingDlg", "setting", "TID_HUD_SETTINGS", (column - 130, 700), "btnSetting@root"),
        menu_button("showFriendDlg", "stones", "TID_HUD_STONES", (WIDTH - 270, 84), "btnFriend@root"),
        menu_button("OnBtnRoulette", "roulette", "TID_HUD_ROULETTE", (WIDTH - 400, 84), "btnRoulette@root"),
        menu_button("OnBtnQiandao", "daily", "TID_HUD_DAILY", (76, 300), "btnQiandao@root", visible=False),
        menu_button("OnExtends", "extends", "TID_HUD_MORE", (76, 430), "btnExtends@root", visible=False),
        position=(0, 0),
    )


content.layout(
    "ui/layout/self.json",
    node(
        "SelfUILayer",
        None,
        holder(
            *player_card(),
            *status_plates(),
            *purse(),
            menus(),
            caption(" ", 30, bind="LabelBuildName@root", position=(WIDTH / 2, NAME_Y), visible=False),
            action_bar(),
            contentSize=(WIDTH, HEIGHT),
            bind="uiBg@root",
        ),
        custom={"popbtn_y": BAR_REST},
    ),
)

# The raids ----------------------------------------------------------------------------------------------------------

ALARM = picture(
    "ui/hud_alarm",
    150,
    150,
    svg.polygon([(75, 8), (144, 136), (6, 136)], svg.linear(YELLOW, ORANGE), **svg.outline(6)),
    svg.rect(67, 46, 16, 54, INK, 6),
    svg.circle(75, 116, 9, INK),
)
content.layout(
    "ui/dialog/warningattackdlg.json",
    dialog(
        "CCWarningAttackDlg",
        (760, 460),
        sprite(ALARM, position=(130, 220)),
        text("TID_HUD_UNDER_ATTACK", 30, box=(470, 0), position=(470, 270)),
        caption("TID_HUD_RAID_LENGTH", 48, bind="remaintime@root", position=(470, 150)),
        title="TID_HUD_UNDER_ATTACK_TITLE",
        closable=False,
    ),
)

# The game writes up to six raids in rows from (520, 670) downwards, 60 points apart: the raider's name 40 points
# right of a row's mark and the time 400 points right of it. The rows stand in a list under their heading.
RAIDS = RAIDS_W, RAIDS_H = 1220, 840
RAID_LIST = (480, 340, 705, 360)
content.layout(
    "ui/dialog/popdefenselogdlg.json",
    dialog(
        "CCPopDefenseLogDlg",
        RAIDS,
        sprite(SHIELD, scale=2.6, position=(250, 590)),
        holder(
            sprite(TROPHY, scale=1.2, position=(-50, 0)),
            numbers("Trophies@root", anchorPoint=(0, 0.5), scale=1.3, position=(-16, 2)),
            position=(250, 420),
        ),
        text("TID_HUD_TROPHIES_LOST", 24, position=(250, 370)),
        text("TID_HUD_DEFENCES_TEXT", 28, anchorPoint=(0, 0.5), position=(RAID_LIST[0] + 15, 728)),
        well(RAID_LIST[2:], anchorPoint=(0, 0), position=RAID_LIST[:2]),
        buttons(button("OnBtnClose", "TID_BUTTON_OKAY", size=(240, 80), position=(RAIDS_W / 2, 130))),
        title="TID_HUD_DEFENCES_TITLE",
    ),
)
