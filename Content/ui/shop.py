"""The shop: one dialog of six pages, each a row of cards that slides sideways under a strip of page tabs.

The game finds the parts of a card by their tags, and draws the building models and stones on the cards itself.
"""

from kit import content, svg
from kit.nodes import holder, node, sprite
from kit.palette import BARK, BLUE, CREAM, ELIXIR, GOLD, INK, PARCHMENT, RED, SKY, STEEL, WHITE, WOOD
from ui.blocks import ELIXIR_ICON, GEM_ICON, GOLD_ICON, button, buttons, dialog, picture, text

SIZE = WIDTH, HEIGHT = 1560, 800
CARD = CARD_W, CARD_H = 270, 372
ROW = ROW_W, ROW_H = 290, 392
LIST_Y = 322
TAB_Y = HEIGHT - 150
FONT_FILE = "font/font_0.fnt"

# The page tags, which are also the tags of the tabs that open them.
TREASURE, ARMY, RESOURCES, DEFENSE, SHIELD, STONE = 100000, 200000, 300000, 400000, 600000, 700000
TABS = [
    (TREASURE, "TID_SHOP_TREASURE"),
    (RESOURCES, "TID_SHOP_RESOURCES"),
    (ARMY, "TID_SHOP_ARMY"),
    (DEFENSE, "TID_SHOP_DEFENSE"),
    (SHIELD, "TID_SHOP_SHIELDS"),
    (STONE, "TID_SHOP_STONES"),
]

# The building rows of each page, in the order shown. The worker building must keep its tag, 300005.
ITEMS = {
    RESOURCES: ["Gold Mine", "Elixir Pump", "Gold Storage", "Elixir Storage", "Worker Building"],
    ARMY: ["Troop Housing", "Barrack", "Laboratory", "Spell Forge"],
    DEFENSE: [
        "Cannon",
        "Archer Tower",
        "Mortar",
        "Air Defense",
        "Wizard Tower",
        "Tesla Tower",
        "Bow",
        "Wall",
        "Mine",
        "Superbomb",
    ],
}
# Where a building's model stands on its card, in fractions of the card, and its scale. Every row names both: the
# upgrade dialog draws the same models by them.
PICTURE = ("%{0.5, 0.45}", "1.0")
# Models that are larger or smaller than most.
PICTURES = {
    "Wall": ("%{0.5, 0.5}", "1.6"),
    "Mine": ("%{0.5, 0.5}", "1.6"),
    "Superbomb": ("%{0.5, 0.5}", "1.4"),
    "Archer Tower": ("%{0.5, 0.42}", "0.9"),
    "Wizard Tower": ("%{0.5, 0.42}", "0.9"),
    "Worker Building": ("%{0.5, 0.45}", "1.2"),
    # The camp's tent stands at the back of a wide yard, high above the middle of the model.
    "Troop Housing": ("%{0.5, 0.25}", "1.0"),
}


def card_shapes(width, height, color):
    """Parchment on a coloured wooden card."""
    wood = svg.linear(color.lighter(0.25), color.darker(0.15))
    return [
        svg.rect(3, 7, width - 6, height - 8, INK, 20, opacity=0.35),
        svg.rect(3, 3, width - 6, height - 8, wood, 20, **svg.outline(4)),
        svg.rect(13, 13, width - 26, height - 28, svg.linear(CREAM, PARCHMENT), 14, **svg.outline(2.5, BARK)),
    ]


CARD_FRAME = picture("shop/card", CARD_W, CARD_H, card_shapes(CARD_W, CARD_H, WOOD))
WINDOW = picture(
    "shop/window",
    228,
    176,
    svg.rect(2, 2, 224, 172, svg.radial(SKY.lighter(0.5), SKY), 16, **svg.outline(3, BARK)),
    svg.ellipse(114, 52, 96, 26, WHITE, opacity=0.35),
)
CLOCK = picture(
    "shop/clock",
    30,
    30,
    svg.circle(15, 15, 12.5, CREAM, **svg.outline(2.5)),
    svg.line([(15, 8), (15, 15), (20, 18)], INK, 2.5),
)
INFO = picture(
    "ui/ui_3/036",
    56,
    56,
    svg.circle(28, 29, 24, svg.linear(BLUE.lighter(0.4), BLUE), **svg.outline(3)),
    svg.circle(28, 17, 4.5, WHITE),
    svg.rect(24, 24, 8, 20, WHITE, 3),
)
SHIELD_ICON = picture(
    "shop/shield",
    150,
    170,
    svg.path("M75 8L138 30Q140 112 75 162Q10 112 12 30Z", svg.linear(STEEL, BLUE.lighter(0.2)), **svg.outline(5)),
    svg.path("M75 26L120 42Q120 102 75 140Z", WHITE, opacity=0.35),
    svg.star(75, 82, 30, GOLD, **svg.outline(3)),
)


def heap(name, coin):
    """A pile of coins or flasks, as drawn on the pack cards."""
    spots = [(40, 92), (75, 96), (110, 92), (57, 66), (93, 66), (75, 40)]
    shapes = [svg.ellipse(75, 118, 66, 14, INK, opacity=0.25)]
    for x, y in spots:
        shapes.append(svg.group(coin, at=(x, y)))
    return picture(name, 150, 132, *shapes)


GOLD_COIN = [svg.circle(0, 0, 21, GOLD.darker(0.3), **svg.outline(3)), svg.circle(0, -2.5, 18, GOLD.lighter(0.3))]
FLASK = [
    svg.rect(-6, -26, 12, 10, WOOD, 3, **svg.outline(2)),
    svg.path("M-6 -18V-12A17 17 0 1 0 6 -12V-18Z", svg.linear(ELIXIR.lighter(0.6), ELIXIR), **svg.outline(3)),
]
HEAPS = {"gold": heap("shop/heap_gold", GOLD_COIN), "elixir": heap("shop/heap_elixir", FLASK)}


def amount(tag, **properties):
    return node("bmpLabel", {"font": {"name": FONT_FILE}, "text": "0"}, tag=tag, **properties)


def price_parts(y=40):
    """The price, tagged 200, and the three icons that may stand right of it."""
    icon = {"anchorPoint": (0, 0.5), "scale": 0.62, "visible": False}
    return [
        amount(200, position=(CARD_W / 2 - 20, y), scale=1.15),
        sprite(ELIXIR_ICON, tag=300, position=(CARD_W / 2, y), **icon),
        sprite(GOLD_ICON, tag=310, position=(CARD_W / 2, y), **icon),
        sprite(GEM_ICON, tag=320, position=(CARD_W / 2, y), **icon),
    ]


def name_label(words="", x=CARD_W * 0.42):
    """One line, which the game shrinks to keep it clear of the info button in the corner of a building's card."""
    return text(words, 26, position=(x, CARD_H - 42), tag=150)


def card(*children):
    """A card image: a framework sprite, so that a locked row can go grey."""
    return sprite(CARD_FRAME, *children)


def row(image, tag, handler="OnBtnItem@owner"):
    """A row: a menu as wide as the card and its gap, holding one button."""
    entry = holder(position=(ROW_W / 2, ROW_H / 2), tag=tag, anchorPoint=(0.5, 0.5))
    entry = {**entry, "type": None, "handler": handler, "status": {"normal": image}}
    return node("buttonGroup", {"buttons": [entry]}, contentSize=ROW)


def building_card():
    return card(
        name_label(),
        sprite(WINDOW, tag=120, position=(CARD_W / 2, 212)),
        holder(position=(CARD_W / 2, 150), tag=400),
        text(size=24, box=(CARD_W - 40, 0), color=RED.darker(0.2), position=(CARD_W / 2, 100), visible=False, tag=110),
        holder(sprite(CLOCK, position=(34, 98)), tag=130),
        text(size=22, align="left", anchorPoint=(0, 0.5), position=(54, 98), tag=140),
        amount(100, anchorPoint=(1, 0.5), position=(CARD_W - 24, 98), scale=0.9),
        *price_parts(),
    )


content.layout("ui/dialog/shopdlg_buildingitem.json", row(building_card(), 1000))
content.tree(
    "ui/dialog/shopitems.json",
    {
        str(page): {
            str(page + index + 1): {
                "name": name,
                "picpos": PICTURES.get(name, PICTURE)[0],
                "scale": PICTURES.get(name, PICTURE)[1],
            }
            for index, name in enumerate(names)
        }
        for page, names in ITEMS.items()
    },
)

content.layout(
    "ui/dialog/shopdlg_stoneitem.json",
    row(
        card(
            name_label(x=CARD_W / 2),
            sprite(WINDOW, position=(CARD_W / 2, 212)),
            text(size=24, position=(CARD_W / 2, 112), tag=220),
            text("TID_SHOP_STONE_OWNED", 22, anchorPoint=(1, 0.5), position=(CARD_W - 56, 78)),
            amount(130, anchorPoint=(0, 0.5), position=(CARD_W - 50, 78), scale=0.9),
            *price_parts(36),
        ),
        1000,
    ),
)


def pack_card(tag, resource, share):
    icon = GOLD_ICON if resource == "gold" else ELIXIR_ICON
    return row(
        card(
            name_label(f"TID_SHOP_PACK_{share}", CARD_W / 2),
            sprite(WINDOW, position=(CARD_W / 2, 212)),
            sprite(HEAPS[resource], position=(CARD_W / 2, 206)),
            amount(210, anchorPoint=(0.5, 0.5), position=(CARD_W / 2 - 20, 100), scale=1.1),
            sprite(icon, tag=220, anchorPoint=(0, 0.5), position=(CARD_W / 2, 100), scale=0.6),
            *price_parts(),
        ),
        tag,
        "OnBtnItem@root",
    )


def shield_card(tag, days):
    return row(
        card(
            name_label(f"TID_SHOP_SHIELD_{days}D", CARD_W / 2),
            sprite(WINDOW, position=(CARD_W / 2, 212)),
            sprite(SHIELD_ICON, position=(CARD_W / 2, 206), scale=0.9),
            text("", 22, color=RED.darker(0.2), position=(CARD_W / 2, 100), visible=False, tag=230),
            *price_parts(),
        ),
        tag,
        "OnBtnItem@root",
    )


def tab(page, words, current):
    x = 170 + 244 * [tag for tag, _ in TABS].index(page)
    color = "orange" if page == current else "blue"
    return button("OnBtnItem", words, size=(228, 78), color=color, position=(x, TAB_Y), tag=page)


def page(name, tag, title, rows=(), offset=0):
    layout = dialog(
        "CCShopDlg",
        SIZE,
        buttons(*(tab(page, words, tag) for page, words in TABS)),
        holder(
            *rows,
            anchorPoint=(0.5, 0.5),
            position=(WIDTH / 2, LIST_Y),
            contentSize=(WIDTH - 100, ROW_H),
            bind="ItemsNode@root",
        ),
        title=title,
    )
    layout["parameters"] = {"node": None, "object": {"shopdlg_tag": tag, "nobackoffset": offset}}
    content.layout(f"ui/dialog/shopdlg_{name}.json", layout)


page(
    "treasure",
    TREASURE,
    "TID_SHOP_TREASURE",
    [
        pack_card(100006 + index + 3 * kind, resource, share)
        for kind, resource in enumerate(["gold", "elixir"])
        for index, share in enumerate([10, 50, "FILL"])
    ],
    offset=30,
)
page("resources", RESOURCES, "TID_SHOP_RESOURCES", offset=30)
page("army", ARMY, "TID_SHOP_ARMY")
page("defense", DEFENSE, "TID_SHOP_DEFENSE")
shields = [shield_card(600001 + index, days) for index, days in enumerate([1, 2, 7])]
page("shield", SHIELD, "TID_SHOP_SHIELDS", shields, offset=30)
page("stone", STONE, "TID_SHOP_STONES")
