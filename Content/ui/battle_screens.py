"""The screens over a battle and over its replay, and the pictures that the battle dialogs share with them."""

from kit import content, svg
from kit.nodes import node, sprite
from kit.palette import BARK, BLUE, CREAM, ELIXIR, GOLD, GREEN, INK, ORANGE, PARCHMENT, PINK, PURPLE, RED, STONE, WHITE
from kit.palette import WOOD, YELLOW
from ui.blocks import (
    COIN,
    TROPHY_ICON,
    ELIXIR_ICON,
    GEM_ICON,
    GOLD_ICON,
    Stretchy,
    bar,
    button,
    buttons,
    caption,
    picture,
    share,
)

SCREEN = WIDTH, HEIGHT = 1650, 980
FONT = "font/font_0.fnt"

# The troop bar's slot, its highlight and its spent look; the game puts the icon, the count and the ranks on it.
SLOT = 88, 109


def _slot(color, rim):
    w, h = SLOT
    return [
        svg.rect(2, 4, w - 4, h - 4, INK, 14, opacity=0.35),
        svg.rect(2, 2, w - 4, h - 6, svg.linear(color.lighter(0.35), color), 14, **svg.outline(3, rim)),
        svg.rect(8, 8, w - 16, h - 34, WHITE, 9, opacity=0.18),
    ]


picture("ui/ui_3/ui_324_0", *SLOT, _slot(PARCHMENT, BARK))
picture("ui/ui_3/ui_325_0", *SLOT, svg.rect(2, 2, SLOT[0] - 4, SLOT[1] - 6, None, 14, **svg.outline(5, YELLOW)))
picture("ui/ui_3/ui_326_0", *SLOT, _slot(STONE, INK))

# Stars: won, not yet won, and the glow behind the newest.
BIG_STAR = picture("battle/star", 72, 72, svg.star(36, 38, 32, svg.linear(YELLOW, GOLD), **svg.outline(4)))
STAR_GLOW = picture("battle/star_glow", 140, 140, svg.circle(70, 70, 70, svg.glow(YELLOW, 0.9)))
# Low in their frames: on the mission map they stand just under a won camp's name.
picture("ui/ui_3/ui_671_0", 32, 32, svg.star(16, 20, 12, svg.linear(YELLOW, GOLD), **svg.outline(2.5)))
picture("ui/ui_3/ui_672_0", 32, 32, svg.star(16, 20, 12, STONE.darker(0.2), **svg.outline(2.5)))

TROPHY = TROPHY_ICON
UNION_PLATE = picture("battle/union_plate", 8, 8)
PLATE = Stretchy("battle/plate", 48, 48, 18, svg.rect(2, 2, 44, 44, INK, 16, opacity=0.55))
LEVEL_BADGE = picture(
    "battle/level",
    72,
    72,
    svg.polygon(
        [(36, 3), (66, 20), (66, 52), (36, 69), (6, 52), (6, 20)], svg.linear(GREEN.lighter(), GREEN), **svg.outline(4)
    ),
)


def figure(bind=None, text="0", **properties):
    """Digits in the bitmap font."""
    return node("bmpLabel", {"font": {"name": FONT}, "text": text}, bind=bind, **properties)


def amount(icon, bind, y, x=70):
    """An icon with an amount to its right."""
    return [
        sprite(icon, position=(x, y), scale=0.8),
        figure(bind, anchorPoint=(0, 0.5), position=(x + 40, y)),
    ]


def clock(title_bind="timehint@root", time_bind="battletime@root", title=""):
    return [
        caption(title, 30, position=(WIDTH / 2, HEIGHT - 40), bind=title_bind),
        caption("", 52, position=(WIDTH / 2, HEIGHT - 92), bind=time_bind),
    ]


def stars(rise):
    """The star frame on the right, with the damage done."""
    row = [sprite(BIG_STAR, position=(70 + 80 * i, 100), bind=f"star{i + 1}@root") for i in range(3)]
    return PLATE(
        (310, 190),
        sprite(STAR_GLOW, position=(150, 100), bind="star0@root"),
        *row,
        caption("TID_OVERALL_DAMAGE", 24, position=(155, 165)),
        figure("damagepercent@root", "0%", position=(155, 36), scale=1.2),
        anchorPoint=(1, 0.5),
        position=(WIDTH - 20, rise),
        bind="starBG@root",
    )


def union_badge(y):
    """The defender's union, on the last line of the panel that tells of the defender."""
    return [
        sprite(UNION_PLATE, tag=343, position=(44, y), scale=0.6),
        caption("", 24, anchorPoint=(0, 0.5), position=(74, y), tag=344),
    ]


def end_button(tid):
    caption_node = caption(tid, 30, position=share(0.5, 0.56), tag=2000)
    return button("onBack", caption_node, size=(250, 90), color="red", position=(150, 262), bind="btnGameOver@root")


def resource_row(name, icon, color, y):
    label = figure(f"player_{name}_cur@root", position=share(0.5, 0.5))
    return [
        caption("", 22, anchorPoint=(1, 0.5), position=(WIDTH - 90, y + 36), bind=f"player_{name}_max@root"),
        bar((300, 42), color, label, fill=f"player_{name}_bar@root", anchorPoint=(1, 0.5), position=(WIDTH - 90, y)),
        sprite(icon, position=(WIDTH - 55, y), bind=f"player_{name}_ico@root"),
    ]


TROOP_BAR = (11 * 132, 164)

battle_hud = node(
    "node",
    None,
    # Behind the troop bar; hidden with it.
    PLATE((TROOP_BAR[0] + 24, TROOP_BAR[1] + 16), anchorPoint=(0.5, 0), position=(WIDTH / 2, 2), tag=1001),
    node("node", None, contentSize=TROOP_BAR, anchorPoint=(0.5, 0), position=(WIDTH / 2, 10), bind="ItemsNode@root"),
    # Whose village, and what it offers.
    PLATE((430, 330), anchorPoint=(0, 1), position=(14, HEIGHT - 14)),
    sprite(LEVEL_BADGE, position=(60, HEIGHT - 62), scale=0.9),
    figure("enemyLvl@root", position=(60, HEIGHT - 62)),
    caption("", 34, anchorPoint=(0, 0.5), position=(104, HEIGHT - 62), bind="otherUserName@root"),
    caption("TID_AVAILABLE_LOOT", 24, anchorPoint=(0, 0.5), position=(30, HEIGHT - 112)),
    *amount(COIN, "otherUserGolds@root", HEIGHT - 152, x=56),
    *amount(ELIXIR_ICON, "otherUserElixies@root", HEIGHT - 197, x=56),
    caption("TID_WIN_TROPHIES", 22, anchorPoint=(0, 0.5), position=(250, HEIGHT - 152)),
    sprite(TROPHY, position=(270, HEIGHT - 197), scale=0.55),
    figure("winTrophy@root", anchorPoint=(0, 0.5), position=(295, HEIGHT - 197)),
    caption("TID_LOSE_TROPHIES", 22, anchorPoint=(0, 0.5), position=(250, HEIGHT - 242)),
    sprite(TROPHY, position=(270, HEIGHT - 287), scale=0.55),
    figure("loseTrophy@root", anchorPoint=(0, 0.5), position=(295, HEIGHT - 287)),
    *clock(title="TID_BATTLE_START_TITLE"),
    caption("TID_BATTLE_HINT", 26, position=(WIDTH / 2, 215), bind="hinttext@root"),
    # The player's own purse.
    *resource_row("golds", GOLD_ICON, GOLD, HEIGHT - 60),
    *resource_row("elixies", ELIXIR_ICON, ELIXIR, HEIGHT - 140),
    sprite(GEM_ICON, position=(WIDTH - 55, HEIGHT - 210)),
    figure("player_gems_cur@root", anchorPoint=(1, 0.5), position=(WIDTH - 95, HEIGHT - 210)),
    stars(HEIGHT / 2 + 40),
    buttons(
        end_button("TID_END_BATTLE_BUTTON"),
        button(
            "onFindNext",
            caption("TID_FIND_NEXT", 28, position=share(0.5, 0.7)),
            caption("", 30, anchorPoint=(1, 0.5), position=share(0.62, 0.32), tag=2001),
            sprite(COIN, position=share(0.75, 0.32), scale=0.5),
            size=(250, 110),
            color="orange",
            position=(WIDTH - 150, 272),
            bind="btnFindNext@root",
        ),
    ),
    *union_badge(HEIGHT - 312),
    contentSize=SCREEN,
    bind="uiBg@root",
)
content.layout(
    "ui/layout/battle.json",
    node("BattleUILayer", None, battle_hud, custom={"iconscale": 0.62, "Character_Cnt_Font": FONT}),
)

playback_hud = node(
    "node",
    None,
    PLATE((430, 260), anchorPoint=(0, 1), position=(14, HEIGHT - 14)),
    caption("TID_DEFENDER", 22, anchorPoint=(0, 0.5), position=(30, HEIGHT - 36)),
    figure("DefenseUserLvl@root", "", position=(60, HEIGHT - 80)),
    caption("", 32, anchorPoint=(0, 0.5), position=(30, HEIGHT - 80), bind="DefenseUserName@root"),
    *amount(COIN, "DefenseUserGolds@root", HEIGHT - 130, x=56),
    *amount(ELIXIR_ICON, "DefenseUserElixies@root", HEIGHT - 178, x=56),
    PLATE((430, 200), anchorPoint=(1, 1), position=(WIDTH - 14, HEIGHT - 14)),
    caption("TID_ATTACKER", 22, anchorPoint=(0, 0.5), position=(WIDTH - 414, HEIGHT - 36)),
    caption("", 32, anchorPoint=(0, 0.5), position=(WIDTH - 414, HEIGHT - 80), bind="AttackUserName@root"),
    *amount(COIN, "AttackUserGolds@root", HEIGHT - 130, x=WIDTH - 400),
    *amount(ELIXIR_ICON, "AttackUserElixies@root", HEIGHT - 178, x=WIDTH - 400),
    *clock(),
    caption("TID_REPLAY_TITLE", 34, position=(WIDTH / 2, 60)),
    stars(HEIGHT / 2 + 40),
    buttons(end_button("TID_BUTTON_HOME")),
    *union_badge(HEIGHT - 232),
    contentSize=SCREEN,
    bind="uiBg@root",
)
content.layout("ui/layout/playback.json", node("PlaybackUILayer", None, playback_hud))
