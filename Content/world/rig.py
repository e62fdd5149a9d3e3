"""One body for every animal. It stands on the origin, looks to the right and is about 70 pixels tall."""

from dataclasses import dataclass
from functools import cache
from typing import Callable, NamedTuple

from kit import svg
from kit.palette import BARK, BLUE, GOLD, INK, PINK, PURPLE, RED, STEEL, WHITE, Color

# How far towards the side that it looks to an animal's face sits. From behind there is no face.
VIEWS = {"down": 3.5, "horizontal": 8, "up": None}
HEAD, SHOULDER = (0, -40), (9, -22)
UNIFORMS = (BLUE, RED, PURPLE)


@dataclass(frozen=True)
class Animal:
    """Its pieces are SVG text, each drawn around the place that it is fixed to."""

    fur: Color
    ears: str = ""  # behind the head
    mask: str = ""  # on the face, under the eyes
    snout: str = ""  # on the face, over the eyes
    tail: str = ""
    held: str = ""  # in the front paw, pointing up
    hat: Callable = None  # of the uniform's colour; without one, higher levels wear a helmet
    body: Callable = None  # of the uniform's colour; without one, a tunic
    wing: str = ""  # the right one; only fliers have it
    eyes: tuple = (6.5, -1, 2.6)  # how far apart, how low and how large
    cloth: Color = None  # instead of the level's uniform
    size: float = 1
    altitude: float = 0  # in the map's pixels


class Pose(NamedTuple):
    hop: float = 0
    stride: float = 0
    swing: float = 15  # of the front paw, in degrees forwards from upright
    lean: float = 0
    flap: float = 0


ACTIONS = {
    "idle": (3, [Pose(), Pose(hop=-1, swing=20)]),
    "walk": (9, [Pose(0, 6, 28, 4), Pose(3, 0, 15, 4), Pose(0, -6, 2, 4), Pose(3, 0, 15, 4)]),
    "attack": (
        10,
        [Pose(1, 0, -45, -9, -20), Pose(1, 0, -45, -9, -20), Pose(0, 5, 88, 12, 35), Pose(0, 5, 88, 12, 35), Pose()],
    ),
    "celebrate": (6, [Pose(9, 3, -12, 0, -25), Pose()] * 3),
}
HOVER = (10, [Pose(2, flap=-25), Pose(1, flap=5), Pose(0, flap=35), Pose(1, flap=5)])


def rim(color, width=2):
    return svg.outline(width, color.darker(0.72))


def pair(*shapes):
    """The shapes and their mirror image."""
    return svg.join([shapes, svg.group(*shapes, scale=(-1, 1))])


def tunic(cloth):
    return [
        svg.path("M-9 -28H9Q15 -14 13 -7Q0 -2 -13 -7Q-15 -14 -9 -28Z", cloth, **rim(cloth)),
        svg.line("M-12 -13Q0 -9 12 -13", BARK, 3.5),
        svg.circle(2, -11, 2.4, GOLD),
    ]


def helmet(level):
    metal = GOLD if level > 1 else STEEL
    return [
        svg.path("M0 -19Q2 -30 -9 -28Q-5 -24 -4 -18Z", RED, **rim(RED, 1.5)) if level > 1 else None,
        svg.path("M-13 -9Q-11 -20 0 -20Q11 -20 13 -9Q0 -12 -13 -9Z", metal, **rim(metal)),
        svg.line("M-7 -14Q-5 -17 -1 -17", WHITE, 2),
    ]


@cache
def head(animal, level, view):
    turn, (apart, low, radius) = VIEWS[view], animal.eyes
    skull = svg.ellipse(0, 0, 18, 15.5, animal.fur)
    eyes = pair(
        svg.ellipse(apart, low, radius * 0.88, radius * 1.15, INK),
        svg.circle(apart + 0.5, low - radius * 0.45, radius * 0.36, WHITE),
        svg.ellipse(11, 6, 3, 2, PINK, opacity=0.7),
    )
    features = {"at": (turn, 0), "scale": (1 - turn / 40, 1)} if turn else None
    hat = animal.hat(animal.cloth or UNIFORMS[level]) if animal.hat else level and helmet(level)
    return svg.join(
        [
            svg.group(animal.ears, at=(-(turn or 0) / 4, 0)),
            svg.group(skull, **rim(animal.fur, 4)),
            skull,
            features
            and [
                animal.mask and svg.clipped(skull, svg.group(animal.mask, **features)),
                svg.group(eyes, animal.snout, **features),
            ],
            hat,
        ]
    )


def figure(animal, level, view, pose):
    fur, behind = animal.fur, view == "up"
    paw = svg.circle(0, 0, 4, fur, **rim(fur))
    arm = svg.group(
        svg.group(animal.held, paw, at=(6, 0), rotate=pose.swing * 0.5), at=SHOULDER, rotate=pose.swing * 0.5
    )
    tail = svg.group(animal.tail, at=(-4 if behind else -9, -10), rotate=pose.stride * 2 - pose.hop * 2)
    wings = pair(svg.group(animal.wing, at=(8, -26), rotate=pose.flap)) if animal.wing else None
    feet = [
        svg.ellipse(
            side * 6 + side * pose.stride, -2.5 - max(0, side * pose.stride) / 3, 5.5, 3.6, fur.darker(0.2), **rim(fur)
        )
        for side in (-1, 1)
    ]
    trunk = [
        (animal.body or tunic)(animal.cloth or UNIFORMS[level]),
        svg.group(paw, at=(-12 + pose.stride / 2, -19)) if not wings else None,
    ]
    top = svg.group(head(animal, level, view), at=HEAD)
    arm = arm if animal.held or not wings else None
    layers = [arm, trunk, top, wings, tail] if behind else [wings, tail, trunk, top, arm]
    return svg.group(feet, svg.group(layers, rotate=pose.lean), at=(0, -pose.hop))
