"""What floats over a building or a unit, and the two buttons over a building that is being placed."""

from kit import content, svg
from kit.nodes import animation, entity, holder, keyframes, node, setting, sprite
from kit.palette import BLUE, CREAM, GOLD, GREEN, INK, ORANGE, PURPLE, RED, WHITE, YELLOW
from world.iso import DETAIL

BAR_WIDTH, BAR_HEIGHT = 160, 20
SHRUNK = 1 / DETAIL


def frame(name, width, height, *shapes):
    return content.frame("ui", name, svg.Drawing(width, height, *shapes))


def bubble(name, color, *emblem):
    outline = "M26 4H82Q104 4 104 26V78Q104 100 82 100H68L54 120L40 100H26Q4 100 4 78V26Q4 4 26 4Z"
    return frame(name, 108, 124, svg.path(outline, svg.linear(color.lighter(0.5), color), **svg.outline(5)), *emblem)


def task_marker(name, color, sign):
    return bubble(f"ui/ui_3/{name}", color, svg.text(54, 80, sign, 76, WHITE, **svg.outline(8)))


def round_button(name, color, sign):
    face = svg.circle(52, 52, 47, svg.linear(color.lighter(0.35), color.darker(0.1)), **svg.outline(5))
    return frame(name, 104, 104, face, svg.line(sign, color.darker(0.6), 19), svg.line(sign, WHITE, 12))


TRACK = frame(
    "overlay/track",
    BAR_WIDTH + 12,
    BAR_HEIGHT + 12,
    svg.rect(2, 2, BAR_WIDTH + 8, BAR_HEIGHT + 8, INK.lighter(0.15), 10, **svg.outline(3)),
)
FILL = frame("overlay/fill", BAR_WIDTH, BAR_HEIGHT, svg.rect(0, 0, BAR_WIDTH, BAR_HEIGHT, svg.linear(WHITE, "#ccc"), 6))
ICON_PLATE = frame("overlay/icon_plate", 88, 88, svg.rect(3, 3, 82, 82, CREAM, 14, **svg.outline(4)))
COIN = frame(
    "overlay/coin",
    80,
    80,
    svg.circle(40, 40, 34, svg.linear(GOLD.lighter(0.4), GOLD), **svg.outline(4, ORANGE.darker(0.4))),
    svg.star(40, 41, 20, ORANGE),
)
COLLECT = bubble("ui/ui_3/ui_612_0", CREAM)
bubble("ui/ui_3/ui_613_0", RED)
task_marker("cungu_01", BLUE, "?")
task_marker("cungu_02", ORANGE, "!")
task_marker("cungu_03", PURPLE, "!")


def label(name, size, color=WHITE, **properties):
    font = {"name": "Arial", "size": size * DETAIL, "alignment": {"horizontal": "center"}}
    look = {"font": font, "stroke": {"color": INK, "size": 3}}
    return node("strokeLabel", look, name=name, color=color, scale=SHRUNK, **properties)


def button(handler, image, pressed=None, name=None, **properties):
    return {"name": name, "handler": handler, "status": {"normal": image, "pressed": pressed}, "properties": properties}


def buttons(*items):
    return node("buttonGroup", {"buttons": list(items)}, contentSize=(0, 0))


def overlay():
    def collect_image(**look):
        return sprite(COLLECT, sprite(COIN, position=(54, 72)), **look)

    gauge = holder(
        sprite(TRACK),
        sprite(FILL, name="bar", anchorPoint=(0, 0.5), position=(-BAR_WIDTH / 2, 0), color=GREEN),
        sprite(ICON_PLATE, name="icon", position=(-BAR_WIDTH / 2 - 52, 20)),
        name="gauge",
        scale=SHRUNK,
    )
    collect = button(
        "collect@createFunctionHandler",
        collect_image(),
        collect_image(color=CREAM.darker(0.15)),
        name="collectButton",
        anchorPoint=(0.5, 0),
        scale=SHRUNK,
        visible=False,
    )
    return entity(
        holder(gauge, label("time", 20, position=(0, 21)), name="progressGroup", visible=False),
        holder(holder(label("tipName", 24), name="tip", visible=False), name="tips", position=(0, 20)),
        holder(buttons(collect), name="buttons", position=(0, -20)),
        holder(
            label("name", 25, CREAM, position=(0, 25)),
            label("level", 20, YELLOW),
            name="nameAndLevel",
            position=(0, 42),
        ),
        node("bmpLabel", {"font": {"name": "font/font_0.fnt"}, "text": "0"}, name="upNum", scale=0.8, visible=False),
        components={"common": ["entityUI"]},
    )


MOTIONS = {
    "show": setting(visible=True),
    "hide": setting(visible=False),
    "glance": keyframes("visible", {3: False}, visible=True),
    "pop": keyframes("scaleTo", {0.15: SHRUNK * 1.2, 0.25: SHRUNK}, visible=True, scaleTo=0.1),
    "shrink": keyframes("scaleTo", {0.15: 0.1}),
    "vanish": keyframes("visible", {0.15: False}),
    "bob": keyframes("moveTo", {0.6: (0, 5), 1.2: (0, 0)}),
    "rise": keyframes("moveTo", {1: (0, 70)}, place=(0, 10), visible=True),
    "fade": keyframes("alpha", {0.6: 1, 1: 0}, alpha=1),
    **{name: setting(tintTo=color) for name, color in (("green", GREEN), ("orange", ORANGE), ("white", WHITE))},
    "red": setting(tintTo=RED.lighter()),
}
SWITCHED = ("nameAndLevel", "progressGroup", "time", "icon", "tips", "buttons")


def skin(*shown, gauge=1):
    properties = {name: {"visible": name in shown} for name in SWITCHED}
    return {"inherited": "common", "properties": properties | {"gauge": {"scale": gauge * SHRUNK}}}


def skins():
    looks = {
        "normal": ("tips", "buttons"),
        "construting": ("progressGroup", "time"),
        "training": ("progressGroup", "time", "icon"),
    }
    return {
        "common": {"animations": MOTIONS},
        **{f"building.{look}": skin(*shown) for look, shown in looks.items()},
        **{f"building.{look}.selected": skin(*shown, "nameAndLevel") for look, shown in looks.items()},
        "building.battle": skin(gauge=0.7),
        "character.battle": skin(gauge=0.4),
    }


def animations():
    def tip(color):
        return animation(("tip", "show"), ("tipName", color), then="tip.bob")

    appear = animation(("collectButton", "pop"), then="button.bob")
    leave = (("collectButton", "shrink"), ("collectButton", "vanish"))
    return {
        "fullLife": animation(("bar", "green")),
        "halfLife": animation(("bar", "orange")),
        **dict.fromkeys(("building.damage", "character.damage"), animation(("progressGroup", "glance"))),
        "building.recovery": animation(("progressGroup", "show")),
        **dict.fromkeys(("showTrainTip", "showResearchTip", "showMixTip", "showHelpTip"), tip("white")),
        **dict.fromkeys(("showFullTip", "showAttationTip"), tip("red")),
        "tip.bob": animation(("tip", "bob"), then="tip.bob"),
        "hideTip": animation(("tip", "hide")),
        **dict.fromkeys(("collectable.normal", "collectable.full", "task.show"), appear),
        "button.bob": animation(("collectButton", "bob"), then="button.bob"),
        # These must come to an end, or the button never shows again.
        "collectable.collect": animation(*leave, ("upNum", "rise"), ("upNum", "fade")),
        **dict.fromkeys(("collectable.hide", "task.hide"), animation(*leave)),
    }


content.model("game.entityUI", overlay(), skins(), animations())

CONFIRM = round_button("overlay/confirm", GREEN, "M30 54L46 70L75 36")
CANCEL = round_button("overlay/cancel", RED, "M35 35L69 69M69 35L35 69")
content.model(
    "component.creatableUI",
    entity(
        buttons(
            button("doAction@owner", sprite(CONFIRM), tag=0, position=(34, 0), scale=SHRUNK),
            button("doAction@owner", sprite(CANCEL), tag=1, position=(-34, 0), scale=SHRUNK),
        )
    ),
)
