"""What every screen is made of. Sizes are points of the 1650 x 980 design screen, and a node's y is up.

The functions give layout nodes, and pass further keywords (position, bind, tag ...) on as the node's properties.
"""

from kit import content, svg
from kit.nodes import node, sprite
from kit.palette import (
    BARK,
    BLUE,
    CREAM,
    ELIXIR,
    GEM,
    GOLD,
    GREEN,
    INK,
    LEAF,
    ORANGE,
    PARCHMENT,
    PINK,
    PURPLE,
    RED,
    SLATE,
    STONE,
    TEAL,
    WHITE,
    WOOD,
    YELLOW,
)

FONT = "Helvetica"
TITLE_HEIGHT = 88


def picture(name, width, height, *shapes):
    """A frame of the UI atlas."""
    return content.frame("ui", name, svg.Drawing(width, height, *shapes))


def share(x, y):
    """A position or size in fractions of the parent's."""
    return f"%{{{x}, {y}}}"


MIDDLE = share(0.5, 0.5)


def slab(width, height, color, radius=18, lip=8):
    """The shapes of a glossy block that stands on a darker lip and casts a shadow."""
    inner, face = width - 4, height - 8 - lip
    return [
        svg.rect(2, 6, inner, height - 6, INK, radius, opacity=0.35),
        svg.rect(2, 2, inner, height - 8, color.darker(0.4), radius, **svg.outline(3)),
        svg.rect(4, 4, inner - 4, face - 2, svg.linear(color.lighter(0.3), color), radius - 2),
        svg.rect(11, 8, inner - 18, face * 0.36, WHITE, radius * 0.6, opacity=0.25),
    ]


class Stretchy:
    """A picture for any size: `border` points along each edge keep theirs. Call it for a node."""

    def __init__(self, name, width, height, border, *shapes):
        self.frame = picture(name, width, height, *shapes)
        self.inset = ((border, border), (width - 2 * border, height - 2 * border))

    def __call__(self, size, *children, **properties):
        parameters = {"displayFrame": self.frame, "inset": self.inset}
        return node("scale9", parameters, *children, contentSize=size, **properties)


def _board(name, band):
    """Parchment in a nailed wooden frame, which is `band` points wide along the top."""
    side = 2 * (band + 24) + 16
    nails = [(x, y) for x in (17, side - 17) for y in (17, side - 25)]
    return Stretchy(
        name,
        side,
        side,
        band + 24,
        svg.rect(2, 10, side - 4, side - 10, INK, 26, opacity=0.35),
        svg.rect(2, 2, side - 4, side - 10, BARK, 26, **svg.outline(4)),
        svg.rect(5, 5, side - 10, side - 21, svg.linear((0, WOOD.lighter(0.3)), (0.35, WOOD), (1, WOOD)), 23),
        svg.rect(20, band, side - 40, side - band - 28, PARCHMENT.darker(0.15), 14, **svg.outline(3, BARK)),
        svg.rect(22, band + 7, side - 44, side - band - 37, svg.linear(CREAM, CREAM.mix(PARCHMENT, 0.6)), 12),
        [svg.circle(x, y, 4, STONE.lighter(), **svg.outline(1.5)) for x, y in nails],
    )


panel = _board("ui/panel", 20)
titled_panel = _board("ui/panel_titled", TITLE_HEIGHT)
well = Stretchy(
    "ui/well",
    64,
    64,
    22,
    svg.rect(1, 1, 62, 62, PARCHMENT.darker(0.3), 14),
    svg.rect(2, 6, 60, 56, PARCHMENT.darker(0.06), 13),
)

BUTTON_COLORS = {"green": GREEN, "red": RED, "orange": ORANGE, "blue": BLUE, "gray": STONE}
faces = {name: Stretchy(f"ui/button_{name}", 96, 84, 26, slab(96, 84, color)) for name, color in BUTTON_COLORS.items()}

def _coin():
    """Gold, on 80 x 80 points."""
    return [
        svg.circle(40, 42, 34, GOLD.darker(0.3), **svg.outline(4)),
        svg.circle(40, 39, 30, svg.linear(GOLD.lighter(0.4), GOLD)),
        svg.star(40, 40, 15, GOLD.darker(0.2)),
    ]


def _drop():
    """Elixir, on 80 x 80 points."""
    return [
        svg.path(
            "M40 5Q66 36 66 51A26 25 0 0 1 14 51Q14 36 40 5Z",
            svg.linear(ELIXIR.lighter(0.5), ELIXIR),
            **svg.outline(4, ELIXIR.darker(0.6)),
        ),
        svg.line("M25 50Q25 61 35 65", WHITE, 5),
    ]


# Gold and elixir look the same on every screen: in the layouts, and in the symbols that the game names itself.
GOLD_ICON = picture("ui/gold", 56, 56, svg.group(*_coin(), scale=0.7))
ELIXIR_ICON = picture("ui/elixir", 56, 56, svg.group(*_drop(), scale=0.7))
GEM_ICON = picture(
    "ui/gem",
    56,
    56,
    svg.polygon([(15, 8), (41, 8), (53, 23), (28, 52), (3, 23)], GEM.darker(0.15), **svg.outline(3)),
    svg.polygon([(16, 10), (40, 10), (50, 23), (6, 23)], GEM.lighter(0.35)),
    svg.polygon([(18, 23), (38, 23), (28, 49)], GEM),
    svg.polygon([(18, 23), (28, 10), (38, 23)], GEM.lighter(0.7)),
)
LEVEL_MARK = picture("ui/ui_3/025", 28, 28, svg.star(14, 15, 12.5, GOLD, **svg.outline(2)))
_CROSS = "M25 21L47 43M47 21L25 43"
CLOSE_ICON = picture("ui/close", 72, 76, slab(72, 76, RED), svg.line(_CROSS, INK, 13), svg.line(_CROSS, CREAM, 8))


def _words(words, size, box, align):
    font = {"name": FONT, "size": size, "dimensions": box, "alignment": {"horizontal": align, "vertical": "center"}}
    return {"tid" if words.startswith("TID_") else "text": words, "font": font}


def text(words="", size=28, box=None, align="center", color=INK, **properties):
    """Dark text for parchment. `words` is a text id or a plain text; with a `box` it wraps."""
    return node("textLabel", _words(words, size, box, align), color=color, **properties)


def caption(words="", size=30, box=None, align="center", **properties):
    """Light outlined text, for wood, buttons and the map."""
    parameters = {**_words(words, size, box, align), "stroke": {"color": INK, "size": max(2, size // 12)}}
    return node("strokeLabel", parameters, **properties)


def picture_button(handler, image, target="root", **properties):
    """An entry of `buttons` that looks like the node `image`, and darker while it is pressed."""
    entry = node("node", **properties)
    return {**entry, "type": None, "handler": f"{handler}@{target}", "status": {"normal": image}}


def button(handler, *contents, size=(240, 88), color="green", **properties):
    """An entry of `buttons` with nodes on its face; a string among them becomes its caption."""
    contents = [caption(item, position=share(0.5, 0.56)) if isinstance(item, str) else item for item in contents]
    return picture_button(handler, faces[color](size, *contents), **properties)


def price(icon, tag):
    """The contents of a button that costs something: an amount, which the game finds by its tag, and its icon."""
    return caption(size=36, tag=tag, position=share(0.42, 0.56)), sprite(icon, position=share(0.78, 0.56))


def buttons(*entries, **properties):
    return node("buttonGroup", {"buttons": [entry for entry in entries if entry]}, **properties)


_track = Stretchy("ui/bar_track", 48, 32, 14, svg.rect(1.5, 1.5, 45, 29, BARK.darker(0.4), 12, **svg.outline(3)))
_fill = Stretchy(
    "ui/bar_fill",
    40,
    24,
    9,
    svg.rect(0, 0, 40, 24, svg.linear(WHITE, (0.45, "#e8e8e8"), (0.5, "#cccccc"), (1, "#b8b8b8")), 8),
)


def bar(size, color, *children, fill=None, **properties):
    """A sunken track with a full bar in it. `fill` is the binding of the bar, which grows from its left end."""
    width, height = size
    level = _fill((width - 8, height - 8), color=color, anchorPoint=(0, 0.5), position=(4, height / 2), bind=fill)
    return _track(size, level, *children, **properties)


_BADGE = picture("ui/badge", 48, 48, svg.circle(24, 24, 21, svg.linear(RED.lighter(), RED), **svg.outline(3, CREAM)))


def badge(**properties):
    """A child for a button, on which the game shows a count."""
    return sprite(_BADGE, caption(size=26, tag=111, position=MIDDLE), tag=1000, visible=False, **properties)


def placeholder(size, **properties):
    """Where the game puts a list or a text box."""
    return node("node", contentSize=size, **properties)


SCREEN_HEIGHT = 980
# The game floats its prompts across the screen at 0.7 of its height, over any dialog. The newest one, up to 60 points
# high, keeps this far from the middle of a title 48 points high.
PROMPT_Y = 0.7 * SCREEN_HEIGHT
PROMPT_CLEARANCE = 30 + 24


def dialog(class_name, size, *children, title="", title_bind=None, closable=True):
    """The root of a dialog's layout: a titled panel in the middle of the screen, which holds the children. A panel
    whose title would meet the prompts stands lower, with its title just below them."""
    width, height = size
    band = height - TITLE_HEIGHT / 2 - 2
    middle = SCREEN_HEIGHT / 2
    heading_y = middle - height / 2 + band
    if abs(heading_y - PROMPT_Y) < PROMPT_CLEARANCE:
        middle -= heading_y - (PROMPT_Y - PROMPT_CLEARANCE)
    heading = caption(title, 40, position=(width / 2, band), bind=title_bind)
    close = closable and buttons(picture_button("OnBtnClose", sprite(CLOSE_ICON), position=(width - 64, band - 2)))
    at = MIDDLE if middle == SCREEN_HEIGHT / 2 else share(0.5, round(middle / SCREEN_HEIGHT, 4))
    return node(class_name, None, titled_panel(size, heading, *children, close, position=at, bind="dialogBG@root"))


# The icon after another player's name in a list, which offers a visit.
VISIT_MARKER = picture(
    "ui/ui_3/023",
    36,
    36,
    svg.circle(18, 18, 15, GREEN, **svg.outline(3)),
    svg.polygon([(14, 10), (25, 18), (14, 26)], WHITE),
)


# Frames that the game names itself and several screens show.
# A union's badge number 0 to 9 is drawn as "ui/ui_3/lm_001" to "ui/ui_3/lm_010", each a shield of its own colour and sign.
_UNION_BADGE_SIGNS = [
    lambda: svg.star(40, 42, 20, WHITE, **svg.outline(2)),
    lambda: svg.circle(40, 42, 16, WHITE, **svg.outline(2)),
    lambda: svg.polygon([(40, 20), (60, 42), (40, 64), (20, 42)], WHITE, **svg.outline(2)),
    lambda: svg.path("M40 64Q18 46 24 32Q32 22 40 34Q48 22 56 32Q62 46 40 64Z", WHITE, **svg.outline(2)),
    lambda: svg.polygon([(40, 18), (62, 62), (18, 62)], WHITE, **svg.outline(2)),
    lambda: svg.path("M22 56Q40 10 58 56Q40 44 22 56Z", WHITE, **svg.outline(2)),
    lambda: svg.star(40, 42, 22, WHITE, points=8, waist=0.45, **svg.outline(2)),
    lambda: svg.path("M30 20A22 22 0 1 0 58 54A18 18 0 1 1 30 20Z", WHITE, **svg.outline(2)),
    lambda: svg.rect(24, 26, 32, 32, WHITE, 6, **svg.outline(2)),
    lambda: svg.star(40, 44, 24, YELLOW, **svg.outline(2)),
]
_UNION_BADGE_COLORS = [RED, BLUE, GREEN, PURPLE, ORANGE, TEAL, PINK, SLATE, LEAF, GOLD.darker(0.2)]
UNION_BADGES = [
    picture(
        f"ui/ui_3/lm_{flag + 1:03d}",
        80,
        90,
        svg.path("M6 6H74V44Q74 74 40 86Q6 74 6 44Z", svg.linear(color.lighter(0.35), color), **svg.outline(4)),
        sign(),
    )
    for flag, (color, sign) in enumerate(zip(_UNION_BADGE_COLORS, _UNION_BADGE_SIGNS))
]
# Behind a badge, and the highlight of a prize.
BADGE_BACKDROP = picture("ui/ui_3/shop_8_0", 64, 64, svg.circle(32, 32, 30, INK, opacity=0.5))
TROPHY_ICON = picture(
    "ui/ui_3/ui_678_0",
    64,
    64,
    svg.rect(22, 46, 20, 12, BARK, 3, **svg.outline(2.5)),
    svg.path("M14 10H50Q52 40 32 46Q12 40 14 10Z", svg.linear(GOLD.lighter(0.4), GOLD), **svg.outline(3)),
    svg.path("M14 16Q2 18 8 28Q12 34 18 34", None, **svg.outline(3.5)),
    svg.path("M50 16Q62 18 56 28Q52 34 46 34", None, **svg.outline(3.5)),
)
EXPERIENCE_ICON = picture(
    "ui/ui_3/ui_1991_0",
    48,
    48,
    svg.star(24, 25, 22, BLUE, points=8, waist=0.8, **svg.outline(3)),
    svg.circle(24, 25, 14, BLUE.lighter(0.3)),
)
# White, so that the game can tint it: separators, and clear touch areas.
PLAIN = picture("ui/ui_3/ui_bg001", 10, 10, svg.rect(0, 0, 10, 10, WHITE))
# The face of a small green button that the game stretches.
GREEN_SLAB = picture("ui/ui_3/002", 54, 76, slab(54, 76, GREEN))
# The large gold coin and elixir drop of the battle screens, the logs, the progress dialogs and the overlays.
COIN = picture("ui/ui_3/ui_1974_0", 80, 80, *_coin())
picture("ui/ui_3/ui_1985_0", 80, 80, *_drop())
