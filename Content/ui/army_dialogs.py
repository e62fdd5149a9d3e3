"""The army's dialogs: training troops in a barrack, brewing spells, research in the laboratory, and the information of a
troop or a spell. The game finds the children of the buttons' images by their tags."""

from kit import content, svg
from kit.nodes import node, sprite
from kit.palette import BARK, BLUE, CREAM, ELIXIR, GREEN, INK, PARCHMENT, RED, STONE, WHITE, WOOD
from ui.blocks import (
    ELIXIR_ICON,
    GEM_ICON,
    Stretchy,
    buttons,
    caption,
    dialog,
    picture,
    price,
    share,
    slab,
    text,
    well,
)

BMP_FONT = {"name": "font/font_0.fnt"}

TROOPS = ["Barbarian", "Archer", "Goblin", "Giant", "Wall Breaker", "Balloon", "Wizard", "Healer", "Dragon", "TORVA"]
SPELLS = ["LighningStorm", "HealingWave", "Haste", "Jump", "Freeze"]


def node_name(unit):
    return "btn" + unit.replace(" ", "")


def icon_of(unit):
    row = content.table("characters").get(unit) or content.table("spells")[unit]
    icon = row["IconExportName"]
    return icon[0] if isinstance(icon, list) else icon


def bmp(words="", **properties):
    return node("bmpLabel", {"font": BMP_FONT, "text": words}, **properties)


def entry(handler, normal, disabled=None, **properties):
    """A button whose images are nodes; without a disabled image the normal one stands in, dimmed."""
    status = {"normal": normal, "disabled": disabled} if disabled else {"normal": normal}
    return {**node("node", **properties), "type": None, "handler": f"{handler}@root", "status": status}


class Face:
    """The face of a button as a sprite of its own size, which the game can grey."""

    def __init__(self, name, color):
        self.name, self.color = name, color

    def __call__(self, size, *children, **properties):
        width, height = size
        frame = picture(f"army/{self.name}_{width}x{height}", width, height, slab(width, height, self.color))
        return sprite(frame, *children, **properties)


card = Face("card", PARCHMENT.darker(0.05))
locked_card = Face("card_locked", STONE)
slot = Face("slot", BLUE.lighter(0.35))
track = Stretchy("army/track", 48, 30, 13, svg.rect(1.5, 1.5, 45, 27, BARK.darker(0.3), 12, **svg.outline(3, INK)))

def fills_of(kind, color):
    """The bars of the current and the next level. A gain is green; a price is drawn in what it is paid in."""
    return {
        level: Stretchy(
            f"army/fill_{kind}{level}", 40, 22, 9, svg.rect(0, 0, 40, 22, svg.linear(hue.lighter(0.4), hue), 8)
        )
        for level, hue in (("now", color), ("next", color.lighter(0.6)))
    }


fills = fills_of("", GREEN)
price_fills = fills_of("price_", ELIXIR.darker(0.15))
# For a row that is a price for one unit and a gain for another.
plain_fills = fills_of("plain_", BLUE.lighter(0.2))
INFO = picture(
    "army/info",
    48,
    48,
    svg.circle(24, 25, 21, BLUE.darker(0.2), **svg.outline(3)),
    svg.circle(24, 24, 18, svg.linear(BLUE.lighter(0.4), BLUE)),
    svg.circle(24, 14, 3.5, WHITE),
    svg.rect(20.5, 20, 7, 16, WHITE, 2),
)
MINUS = picture("army/minus", 40, 40, svg.circle(20, 20, 17, RED, **svg.outline(3)), svg.rect(10, 17, 20, 6, WHITE, 2))
ARROW = picture(
    "army/arrow",
    64,
    96,
    svg.polygon([(56, 8), (8, 48), (56, 88)], WOOD, **svg.outline(4)),
    svg.polygon([(48, 22), (18, 48), (48, 74)], WOOD.lighter(0.35)),
)
BAR_FRAME = picture("army/bar_frame", 100, 18, svg.rect(1, 1, 98, 16, INK, 7, opacity=0.75))
BAR = picture("army/bar", 100, 12, svg.rect(0, 0, 100, 12, svg.linear(ELIXIR.lighter(0.4), ELIXIR), 5))
# A stored spell's place, and a free place; the building information draws its cells with them too.
picture("ui/ui_3/029", 128, 150, svg.rect(3, 3, 122, 144, PARCHMENT.darker(0.25), 16, opacity=0.8))
picture("ui/ui_3/033", 128, 150, svg.rect(3, 3, 122, 144, BLUE.lighter(0.35), 16, **svg.outline(3)))


def info_menu(position):
    """The small menu, tag 300, that holds the information button of a unit."""
    return buttons(entry("OnBtnInfo", sprite(INFO)), tag=300, position=position)


def cost_line(y, stars_y):
    """The training or research cost with its icon after it, and where the level stars begin."""
    return [
        caption(size=26, align="left", tag=100, anchorPoint=(0, 0.5), position=(14, y)),
        sprite(ELIXIR_ICON, tag=110, scale=0.5, anchorPoint=(0, 0.5), position=(80, y)),
        node("node", tag=200, position=(18, stars_y)),
    ]


def unit_face(unit, size, face, *extras, icon_tag=None, margin=70, lift=22):
    width, height = size
    return face(
        size,
        sprite(icon_of(unit), scale=(height - margin) / 120, position=(width / 2, height / 2 + lift), tag=icon_tag),
        *extras,
    )


# The barrack.

BARRACK = BARRACK_W, BARRACK_H = 1500, 940
TROOP = TROOP_W, TROOP_H = 250, 196
QUEUE_SLOT = (140, 150)


def troop_button(unit, column, row):
    lock = text(size=20, tag=2000, anchorPoint=(0.5, 0), position=(TROOP_W / 2, 6), box=(TROOP_W - 20, 0))
    normal = unit_face(unit, TROOP, card, *cost_line(22, TROOP_H - 22), info_menu((TROOP_W - 30, TROOP_H - 30)))
    disabled = unit_face(unit, TROOP, locked_card, lock, info_menu((TROOP_W - 30, TROOP_H - 30)))
    x, y = 20 + TROOP_W / 2 + column * (TROOP_W + 18), 20 + TROOP_H / 2 + (1 - row) * (TROOP_H + 16)
    return entry("OnBtnTraining", normal, disabled, position=(x, y), bind=f"{node_name(unit)}@root")


def queue_button(unit, handler, cancel_icon=True):
    width, height = QUEUE_SLOT
    face = slot(
        QUEUE_SLOT,
        sprite(icon_of(unit), scale=0.75, position=(width / 2, height / 2 + 8)),
        bmp(tag=1000, anchorPoint=(0, 1), position=(8, height - 6)),
        sprite(BAR_FRAME, tag=1100, scale=(1.3, 1), anchorPoint=(0, 0.5), position=(5, 24)),
        sprite(BAR, tag=1200, scale=(1.2, 1), anchorPoint=(0, 0.5), position=(10, 24)),
        caption(size=20, tag=1300, position=(width / 2, 44)),
        sprite(MINUS, position=(width - 14, height - 14)) if cancel_icon else None,
    )
    return entry(handler, face, bind=f"{node_name(unit)}_c@root", position=(780, 700), visible=False)


# A sprite, so that the game can grey it.
FACE_GREEN = Face("button_green", GREEN)


QUEUE_PANEL = QUEUE_W, QUEUE_H = 800, 190
QUEUE_X, QUEUE_Y = 60, 700
# Where the queue panel's own drawing begins: what lies in it goes with it when the queue is empty.
PANEL_ORIGIN = (QUEUE_X, QUEUE_Y - QUEUE_H / 2)


def in_panel(x, y):
    return (x - PANEL_ORIGIN[0], y - PANEL_ORIGIN[1])


def finish_area(finish, x=1150, top=820):
    """The time left and the finish-now button, which say nothing once the queue is empty."""
    return [
        caption(size=32, position=in_panel(x, top), bind="totalTime@root"),
        text(finish, 26, position=in_panel(x, top - 50), bind="finishNow_1@root"),
        text("TID_FINISH_TRAINING_NOW", 26, position=in_panel(x, top - 82), bind="finishNow_2@root"),
        buttons(
            entry(
                "OnBtnFinishNow",
                FACE_GREEN((220, 84), *price(GEM_ICON, tag=3000)),
                position=in_panel(x, top - 160),
                bind="finishNow_btn@root",
            )
        ),
    ]


def step_buttons(y):
    return [
        entry("OnBtnGoLeft", sprite(ARROW), position=(38, y)),
        entry("OnBtnGoRight", sprite(ARROW, flipX=True), position=(BARRACK_W - 38, y)),
    ]


def queue_panel(*children):
    return well(QUEUE_PANEL, *children, anchorPoint=(0, 0.5), position=(QUEUE_X, QUEUE_Y), bind="TraningArea@root")


barrack = dialog(
    "CCBarrackDlg",
    BARRACK,
    queue_panel(*finish_area("TID_FINISH_TRAINING")),
    text("TID_TRAINING_QUEUE", 24, align="left", anchorPoint=(0, 0.5), position=(72, 810)),
    bmp(anchorPoint=(1, 0.5), position=(850, 810), bind="labelUnit@root"),
    text(size=26, align="left", anchorPoint=(0, 0.5), position=(70, 580), bind="totalchar@root"),
    text("TID_TRAINING_HINT", 26, position=(520, 545), box=(900, 0), bind="hinttxt_nofull@root"),
    text(
        "TID_TRAINING_HINT_CAMPS_FULL",
        26,
        color=RED.darker(0.2),
        position=(520, 545),
        box=(900, 0),
        bind="hinttxt_full@root",
    ),
    node(
        "node",
        None,
        node(
            "node",
            None,
            buttons(*[troop_button(unit, index % 5, index // 5) for index, unit in enumerate(TROOPS)]),
            contentSize=(BARRACK_W - 140, 2 * TROOP_H + 56),
        ),
        contentSize=(BARRACK_W - 140, 2 * TROOP_H + 56),
        anchorPoint=(0, 0),
        position=(70, 40),
        bind="ItemsNode@root",
    ),
    buttons(
        *[queue_button(unit, "OnBtnCancelTraining") for unit in TROOPS],
        *step_buttons(BARRACK_H / 2),
    ),
    title="TID_TRAIN_TROOPS_TITLE",
)
barrack["parameters"] = {"node": None, "object": {"moveable": False}}
content.layout("ui/dialog/barrackdlg.json", barrack)


# The spell forge.

FORGE = FORGE_W, FORGE_H = 1500, 940
SPELL = SPELL_W, SPELL_H = 230, 196


def spell_button(spell, index):
    lock = text(size=20, tag=2000, anchorPoint=(0.5, 0), position=(SPELL_W / 2, 6), box=(SPELL_W - 20, 0))
    normal = unit_face(spell, SPELL, card, *cost_line(22, SPELL_H - 22), info_menu((SPELL_W - 30, SPELL_H - 30)))
    disabled = unit_face(spell, SPELL, locked_card, lock, info_menu((SPELL_W - 30, SPELL_H - 30)))
    x = 100 + SPELL_W / 2 + index * (SPELL_W + 28)
    return entry("OnBtnTraining", normal, disabled, position=(x, 486), bind=f"{node_name(spell)}@root")


def spell_slot(spell):
    button = queue_button(spell, "OnBtnCancel")
    # The game places every slot from where the first one stands in the layout.
    return {**button, "properties": {**button["properties"], "position": (780, QUEUE_Y)}}


forge = dialog(
    "CCSpellForgeDlg",
    FORGE,
    queue_panel(
        # Shown while spells are brewing.
        text(
            "TID_BREWING_QUEUE",
            24,
            align="left",
            anchorPoint=(0, 0.5),
            position=in_panel(72, QUEUE_Y + 110),
            bind="totalchar@root",
        ),
        *finish_area("TID_FINISH_BREWING"),
    ),
    bmp(anchorPoint=(1, 0.5), position=(850, QUEUE_Y + 110), bind="labelUnit@root"),
    well((1330, 224), anchorPoint=(0, 0), position=(85, 40)),
    node("node", contentSize=(8 * 160, 200), anchorPoint=(0, 0), position=(110, 52), bind="ItemsNode@root"),
    buttons(
        *[spell_slot(spell) for spell in SPELLS],
        *[spell_button(spell, index) for index, spell in enumerate(SPELLS)],
        *step_buttons(FORGE_H / 2),
    ),
    title="TID_BREW_SPELLS_TITLE",
)
content.layout("ui/dialog/spellforgedlg.json", forge)


# The laboratory.

LAB = LAB_W, LAB_H = 1600, 940
ITEM = ITEM_W, ITEM_H = 140, 150
# The fifteen items stand in eight columns of two, which all fit into the list, so that none is cut off at its edge.
# The game sizes its texts for buttons drawn at half size and shown twice as large; these are shown 1.26 times.
LIST_W = LAB_W - 100
ITEM_SCALE = 1.26
ITEM_GAP = 10


def lab_button(unit, column, row):
    if unit == "Freeze":
        # The laboratory has no research for it, and shows it as the layout has it: out of reach.
        normal = unit_face(unit, ITEM, locked_card, margin=80, lift=33)
    else:
        normal = unit_face(
            unit,
            ITEM,
            card,
            caption(size=20, align="left", tag=100, anchorPoint=(0, 0.5), position=(12, 18)),
            # Shown with the cost, so that a locked item has none.
            sprite(ELIXIR_ICON, tag=110, scale=0.36, anchorPoint=(0, 0.5), position=(60, 18), visible=False),
            node("node", tag=120),
            node("node", tag=200, position=(14, ITEM_H - 16)),
            # The picture blinks while its research runs.
            icon_tag=210,
            # Above the game's lock text.
            margin=80,
            lift=33,
        )
    x = COLUMN[0] / 2 + column * COLUMN[0]
    y = ITEM_H * ITEM_SCALE / 2 + 8 + (1 - row) * (ITEM_H * ITEM_SCALE + 16)
    return entry("OnBtnUpgrade", normal, position=(x, y), scale=ITEM_SCALE, bind=f"{node_name(unit)}@root")


COLUMN = (ITEM_W * ITEM_SCALE + ITEM_GAP, 2 * (ITEM_H * ITEM_SCALE + 16) + 8)
units = TROOPS + SPELLS
assert COLUMN[0] * -(-len(units) // 2) <= LIST_W, "the laboratory's items do not fit into its list"
columns = [
    node(
        "node",
        None,
        buttons(*[lab_button(unit, 0, row) for row, unit in enumerate(units[first : first + 2])]),
        contentSize=COLUMN,
    )
    for first in range(0, len(units), 2)
]
# The research under way stands in the room that the items leave above them.
RESEARCH_Y = 36 + COLUMN[1] + 40
research_area = (LAB_W - 140, 760 - RESEARCH_Y)
MIDDLE_Y = research_area[1] / 2
laboratory = dialog(
    "CCLaboratoryDlg",
    LAB,
    caption(size=34, position=(LAB_W / 2, 800), bind="labelTitle@root"),
    well(research_area, anchorPoint=(0, 0), position=(70, RESEARCH_Y), bind="upgradeArea_Nor@root"),
    well(
        research_area,
        caption(size=34, align="left", anchorPoint=(0, 0.5), position=(330, MIDDLE_Y + 35), bind="upgrade_name@root"),
        caption(size=30, align="left", anchorPoint=(0, 0.5), position=(330, MIDDLE_Y - 35), bind="totaltime@root"),
        buttons(
            entry(
                "OnBtnFinishNow",
                FACE_GREEN((220, 84), *price(GEM_ICON, tag=2000)),
                position=(research_area[0] - 200, MIDDLE_Y),
                bind="finishNow_btn@root",
            ),
        ),
        anchorPoint=(0, 0),
        position=(70, RESEARCH_Y),
        bind="upgradeArea_Up@root",
    ),
    node(
        "node",
        None,
        *columns,
        contentSize=(LIST_W, COLUMN[1]),
        anchorPoint=(0, 0),
        position=(50, 36),
        bind="ItemsNode@root",
    ),
    title="TID_RESEARCH_TITLE",
)
content.layout("ui/dialog/laboratorydlg.json", laboratory)


# The information of a troop and of a spell.

INFO_SIZE = INFO_W, INFO_H = 1300, 820
ROW_X = 620
ROWS_Y = (610, 520, 430)


def stat_row(number, y, shown=True, bars=fills):
    bar_name = f"progressbar{number}"
    return node(
        "node",
        None,
        track((580, 34), anchorPoint=(0, 0.5), bind="progressbarBK@root" if number == 1 else None),
        bars["next"]((40, 24), anchorPoint=(0, 0.5), position=(5, 0), bind=f"{bar_name}_1@root"),
        bars["now"]((40, 24), anchorPoint=(0, 0.5), position=(5, 0), bind=f"{bar_name}@root"),
        caption(size=26, align="left", anchorPoint=(0, 0.5), position=(0, 38), bind=f"pb{number}Title@root"),
        bmp(anchorPoint=(0, 0.5), position=(0, 38), bind=f"pb{number}value@root"),
        position=(ROW_X, y),
        visible=shown,
    )


STAT_ICONS = {"icoDamage": "army/ico_damage", "icoHitpoint": "army/ico_hitpoint", "icoSpeed": "army/ico_speed"}
picture(
    "army/ico_damage",
    56,
    56,
    svg.polygon([(8, 48), (40, 8), (48, 16), (16, 52)], STONE, **svg.outline(3)),
    svg.rect(6, 36, 22, 8, WOOD, 3, transform="rotate(45 17 40)", **svg.outline(2)),
)
picture(
    "army/ico_hitpoint",
    56,
    56,
    svg.path("M28 50C6 34 4 20 12 12C18 6 26 9 28 16C30 9 38 6 44 12C52 20 50 34 28 50Z", RED, **svg.outline(3)),
)
picture(
    "army/ico_speed",
    56,
    56,
    svg.polygon([(30, 4), (10, 32), (26, 32), (22, 52), (46, 22), (30, 22)], ELIXIR.mix(GREEN, 0.5), **svg.outline(3)),
)


def stat_icons(*names):
    icons = [sprite(STAT_ICONS[name], visible=False, bind=f"{name}@root") for name in names]
    return icons + [sprite(ELIXIR_ICON, visible=False, bind="icoElixir@root")]


def fact(title, bind, x, y):
    return [
        text(title, 22, align="left", anchorPoint=(0, 0.5), position=(x, y + 18), color=BARK),
        text(size=26, align="left", anchorPoint=(0, 0.5), position=(x, y - 14), bind=bind),
    ]


def research_face(y):
    return [
        well(
            (300, 96),
            text("TID_RESEARCH_TIME", 22, position=(150, 70), color=BARK),
            caption(size=28, position=(150, 34), bind="upgradetime@root"),
            anchorPoint=(0.5, 0.5),
            position=(INFO_W - 470, y),
            bind="upgradetime_bg@root",
        ),
        buttons(
            entry(
                "OnBtnUpgrade",
                FACE_GREEN(
                    (240, 92),
                    bmp(tag=300, position=share(0.42, 0.56)),
                    sprite(ELIXIR_ICON, tag=200, position=share(0.8, 0.56)),
                ),
                position=(INFO_W - 170, y),
                bind="btnUpgrade@root",
            ),
        ),
    ]


def back_button():
    return buttons(
        entry(
            "OnBtnBack",
            FACE_GREEN((180, 76), caption("TID_BUTTON_BACK", 30, position=share(0.5, 0.56))),
            position=(130, INFO_H - 46),
        )
    )


character_info = dialog(
    "CCCharacterInfoDlg",
    INFO_SIZE,
    # The third row is the training cost.
    *[stat_row(number, y, bars=price_fills if number == 3 else fills) for number, y in zip((1, 2, 3), ROWS_Y)],
    *stat_icons("icoDamage", "icoHitpoint"),
    node(
        "node",
        None,
        *fact("TID_DAMAGE_TYPE", "attackType@root", 0, 150),
        *fact("TID_TARGETS", "attackAim@root", 330, 150),
        *fact("TID_PREFERRED_TARGET", "attackFond@root", 0, 75),
        *fact("TID_HOUSING_SPACE", "needspace@root", 330, 75),
        *fact("TID_TRAINING_TIME", "trainingtime@root", 0, 0),
        *fact("TID_MOVEMENT_SPEED", "movespeed@root", 330, 0),
        position=(ROW_X - 50, 220),
        bind="InfoArea@root",
    ),
    text(size=26, box=(INFO_W - 120, 0), anchorPoint=(0.5, 1), position=(INFO_W / 2, 160), bind="InfoText@root"),
    *research_face(96),
    back_button(),
    title_bind="dlgTitle@root",
)
content.layout("ui/dialog/characterinfodlg.json", character_info)

# The rows and the facts show only once they are drawn: "Jump" and "Freeze" have none.
spell_info = dialog(
    "CCSpellsInfoDlg",
    INFO_SIZE,
    # The brewing cost is the last row a spell draws: the second of a lightning or a healing wave, the third of haste,
    # whose second row is its speed boost, a gain. So the second row is drawn in neither colour.
    *[
        stat_row(number, y, shown=False, bars={1: fills, 2: plain_fills, 3: price_fills}[number])
        for number, y in zip((1, 2, 3), ROWS_Y)
    ],
    *stat_icons("icoDamage", "icoHitpoint", "icoSpeed"),
    node(
        "node",
        None,
        sprite("army/ico_time", scale=0.6, position=(310, 150), bind="icoTime@root"),
        *fact("TID_TARGETS", "attackAim@root", 0, 150),
        *fact("TID_TRAINING_TIME", "trainingtime@root", 330, 150),
        position=(ROW_X - 50, 220),
        visible=False,
        bind="InfoArea@root",
    ),
    text(size=26, box=(INFO_W - 120, 0), anchorPoint=(0.5, 1), position=(INFO_W / 2, 230), bind="InfoText@root"),
    *research_face(96),
    back_button(),
    title_bind="dlgTitle@root",
)
picture(
    "army/ico_time",
    56,
    56,
    svg.circle(28, 28, 23, CREAM, **svg.outline(3)),
    svg.line([(28, 12), (28, 28), (40, 34)], INK, 4),
)
content.layout("ui/dialog/spellsinfodlg.json", spell_info)
