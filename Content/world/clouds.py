"""The two banks of cloud that close over the screen between villages. The layer shows 1320 by 686 around its origin."""

import random

from kit import content, svg
from kit.nodes import animation, keyframes, node, setting, sprite
from kit.palette import SKY, WHITE

WIDTH, HEIGHT = 1000, 720
CLOSED, OPEN = 300, 1180


def billow(color, drop):
    return [
        svg.circle(x, y + drop, radius, color)
        for x, y, radius in ((-70, 20, 62), (0, -10, 88), (62, 22, 52), (0, 40, 62))
    ]


def bank():
    """Solid on the left, billowing on the right."""
    chance = random.Random(4)
    shapes = []
    for column, reach in enumerate(range(840, -100, -130)):
        shapes.append(svg.rect(0, 0, max(0, reach - 40), HEIGHT, SKY.mix(WHITE, 0.6)))
        for y in range(HEIGHT + 60 - column % 2 * 80, -120, -160):
            x, size = reach + chance.uniform(-45, 25), chance.uniform(0.85, 1.15)
            shapes.append(
                svg.group(
                    billow(SKY.mix(WHITE, 0.15), 10),
                    billow(SKY.mix(WHITE, 0.65), 0),
                    svg.group(billow(WHITE, -14), scale=0.88),
                    at=(x, y),
                    scale=size,
                )
            )
    return content.frame("clouds", "clouds/bank", svg.Drawing(WIDTH, HEIGHT, shapes))


def slide(side, start, end):
    """Eases by way of a few straight steps."""
    shares = {0.15: 0.15, 0.4: 0.68, 0.55: 0.92, 0.7: 1}
    return keyframes(
        "moveTo",
        {at: (side * (start + (end - start) * share), 0) for at, share in shares.items()},
        place=(side * start, 0),
    )


def both(motion, then=None):
    return animation(*((name, f"{name}.{motion}") for name in SIDES), then=then)


SIDES = {"west": -1, "east": 1}
content.model(
    "game.clouds",
    node(
        "CloudsLayer",
        None,
        *(sprite(bank(), name=name, position=(side * OPEN, 0), flipX=side > 0) for name, side in SIDES.items()),
    ),
    {
        "clouds": {
            "animations": {
                name: {
                    "close": slide(side, OPEN, CLOSED),
                    "rest": keyframes("moveTo", {0.1: (side * CLOSED, 0)}),
                    "open": slide(side, CLOSED, OPEN),
                    "away": setting(place=(side * OPEN, 0)),
                }
                for name, side in SIDES.items()
            }
        }
    },
    {
        "clouds_loading": both("close", "clouds_loading_animations"),
        "clouds_loading_animations": both("rest"),
        "clouds_loading_reverse": both("open", "HideAll"),
        "HideAll": both("away"),
    },
)
