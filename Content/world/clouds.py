"""The two banks of cloud that close over the screen between villages. The layer shows 1320 by 686 around its origin."""

import random

from kit import content, svg
from kit.nodes import animation, keyframes, node, setting, sprite
from kit.palette import SKY, WHITE

WIDTH, HEIGHT = 1000, 720
CLOSED, OPEN = 300, 1180


def bank():
    """Solid on the left, billowing on the right."""
    chance = random.Random(4)
    shapes = []
    for layer, reach in enumerate((880, 700, 500, 290, 90)):
        color = WHITE.mix(SKY, 0.12 * layer)
        billows = [(reach + chance.uniform(-40, 10), y, chance.uniform(75, 105)) for y in range(-20, HEIGHT + 90, 105)]
        shapes += [[svg.circle(x + 8, y + 10, radius, SKY.mix(WHITE, 0.25).darker(0.03 * layer)) for x, y, radius in billows],
                   svg.rect(0, 0, reach, HEIGHT, color), [svg.circle(x, y, radius, color) for x, y, radius in billows]]
    return content.frame("clouds", "clouds/bank", svg.Drawing(WIDTH, HEIGHT, shapes))


def slide(side, start, end):
    """Eases by way of a few straight steps."""
    shares = {0.15: 0.15, 0.4: 0.68, 0.55: 0.92, 0.7: 1}
    return keyframes("moveTo", {at: (side * (start + (end - start) * share), 0) for at, share in shares.items()}, place=(side * start, 0))


def both(motion, then=None):
    return animation(*((name, f"{name}.{motion}") for name in SIDES), then=then)


SIDES = {"west": -1, "east": 1}
content.model(
    "game.clouds",
    node("CloudsLayer", None, *(sprite(bank(), name=name, position=(side * OPEN, 0), flipX=side > 0) for name, side in SIDES.items())),
    {"clouds": {"animations": {name: {
        "close": slide(side, OPEN, CLOSED), "rest": keyframes("moveTo", {0.1: (side * CLOSED, 0)}),
        "open": slide(side, CLOSED, OPEN), "away": setting(place=(side * OPEN, 0)),
    } for name, side in SIDES.items()}}},
    {
        "clouds_loading": both("close", "clouds_loading_animations"),
        "clouds_loading_animations": both("rest"),
        "clouds_loading_reverse": both("open", "HideAll"),
        "HideAll": both("away"),
    })
