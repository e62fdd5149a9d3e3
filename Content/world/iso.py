"""Solids seen from the game's camera.

A point is (x, y, z) in cells from the middle of a footprint: x runs down to the right, y down to the left and z up.
Later shapes cover earlier ones, so a picture lists its solids from the back to the front.
"""

import math
from typing import NamedTuple

from kit import content, svg
from kit.nodes import sprite

# The map zooms in, so its art has twice the pixels that it shows at.
DETAIL = 2
HALF_CELL_WIDTH, HALF_CELL_HEIGHT, STOREY = 28 * DETAIL, 21 * DETAIL, 28 * DETAIL
RADIUS_X, RADIUS_Y = HALF_CELL_WIDTH * math.sqrt(2), HALF_CELL_HEIGHT * math.sqrt(2)
LEFT, RIGHT = "left", "right"


class Canvas(NamedTuple):
    """Room for a picture around its origin, in pixels."""

    width: int
    above: int
    below: int

    @property
    def anchor(self):
        return 0.5, self.below / (self.above + self.below)

    def frame(self, atlas, name, *shapes):
        placed = svg.group(*shapes, at=(self.width / 2, self.above))
        return content.frame(atlas, name, svg.Drawing(self.width, self.above + self.below, placed))

    def sprite(self, frame, *children, **properties):
        return sprite(frame, *children, anchorPoint=self.anchor, scale=1 / DETAIL, **properties)

    def fraction(self, point):
        """Where a point lies on the canvas, as fractions of its size from the bottom left."""
        x, y = flat(point)
        return 0.5 + x / self.width, (self.below - y) / (self.above + self.below)


def flat(point):
    x, y, z = point
    return (x - y) * HALF_CELL_WIDTH, (x + y) * HALF_CELL_HEIGHT - z * STOREY


def offset(point):
    """The position of a node that stands at the point."""
    x, y = flat(point)
    return x / DETAIL, -y / DETAIL


def moved(point, x=0, y=0, z=0):
    return point[0] + x, point[1] + y, point[2] + z


def edge(color, width=2):
    return svg.outline(width, color.darker(0.6))


def rounded(color):
    """The three bands of light on something round."""
    light, dark = color.lighter(0.18), color.darker(0.24)
    return svg.linear((0.28, light), (0.28, color), (0.68, color), (0.68, dark), across=True)


def standing(point, *shapes, **placement):
    """Flat shapes that face the camera, with their origin at the point."""
    return svg.group(*shapes, at=flat(point), **placement)


def on_wall(side, point, *shapes):
    """Flat shapes painted on a wall that faces LEFT or RIGHT, with their origin at the point."""
    x, y = flat(point)
    return svg.group(*shapes, transform=f"matrix(0.8 {0.6 if side == LEFT else -0.6} 0 1 {x:.1f} {y:.1f})")


def face(points, color, rim=None):
    return svg.polygon(map(flat, points), color, **edge(rim or color))


def seam(start, end, color, width=1.5):
    return svg.line([flat(start), flat(end)], color, width)


def between(start, end, share):
    return tuple(a + (b - a) * share for a, b in zip(start, end))


def panel(corners, color, rim, courses=0, bricks=0):
    """A face of four corners, its lower edge first, in courses of planks, bricks or tiles."""
    a, b, c, d = corners
    joints = []
    for row in range(courses):
        low, high = ([between(a, d, share), between(b, c, share)] for share in (row / courses, (row + 1) / courses))
        joints += [low] if row else []
        for brick in range(1 - row % 2, bricks):
            share = (brick + row % 2 / 2) / bricks
            joints.append([between(*low, share), between(*high, share)])
    lines = "".join(svg.through(map(flat, joint)) for joint in joints)
    return [face(corners, color, rim), svg.line(lines, color.darker(0.22), 1.5) if lines else None]


def _ring(at, width, depth):
    """The back, right, front and left corners of a level rectangle."""
    return [moved(at, x * width / 2, y * depth / 2) for x, y in ((-1, -1), (1, -1), (1, 1), (-1, 1))]


def box(at, size, color, taper=1.0, top=None, **pattern):
    """A block of (x, y, z) size standing on `at`. Its top is `taper` times as wide: 0 makes a pyramid."""
    width, depth, height = size
    low, high = _ring(at, width, depth), _ring(moved(at, z=height), width * taper, depth * taper)
    shades = [(0, 1, 0.1), (3, 0, 0.05)] if taper < 1 else []
    return [
        [face([low[a], low[b], high[b], high[a]], color.lighter(shade), color) for a, b, shade in shades],
        panel([low[3], low[2], high[2], high[3]], color, color, **pattern),
        panel([low[2], low[1], high[1], high[2]], color.darker(0.24), color, **pattern),
        face(high, top or color.lighter(0.25), color) if taper else None,
    ]


def roof(at, size, color, gable, side):
    """A tiled roof whose gable looks to one side. `size` is (along the ridge, across it, height)."""
    length, span, height = size

    def point(along, across, z):
        return moved(at, along, across, z) if side == RIGHT else moved(at, across, along, z)

    def slope(sign, shade):
        reach, eaves, drop = length / 2 + 0.12, sign * (span / 2 + 0.14), -0.28 * height / span
        return panel(
            [point(-reach, eaves, drop), point(reach, eaves, drop), point(reach, 0, height), point(-reach, 0, height)],
            shade,
            color,
            courses=4,
            bricks=5,
        )

    end, rim = length / 2, length / 2 + 0.12
    verge = [
        point(rim, sign * (span / 2 + 0.14), -0.28 * height / span) if sign else point(rim, 0, height)
        for sign in (-1, 0, 1)
    ]
    return [
        slope(-1, color.darker(0.15) if side == RIGHT else color.lighter(0.2)),
        face(
            [point(end, -span / 2, 0), point(end, span / 2, 0), point(end, 0, height)],
            gable.darker(0.24) if side == RIGHT else gable,
            gable,
        ),
        slope(1, color.lighter(0.1) if side == RIGHT else color.darker(0.12)),
        rod(verge, 5, color.darker(0.3)),
        rod([point(-rim, 0, height), point(rim, 0, height)], 5, color.lighter(0.25)),
    ]


def disc(at, radius, fill, **style):
    x, y = flat(at)
    return svg.ellipse(x, y, radius * RADIUS_X, radius * RADIUS_Y, fill, **style)


def shadow(radius, at=(0.1, 0, 0)):
    return disc(at, radius, "#2a1c3c", opacity=0.2)


def _front_arc(at, radius):
    x, y = flat(at)
    across, down = radius * RADIUS_X, radius * RADIUS_Y
    return f"M{x - across:.1f} {y:.1f}A{across:.1f} {down:.1f} 0 0 0 {x + across:.1f} {y:.1f}"


def hoop(at, radius, color, width=4):
    """The near half of a band around something round."""
    return svg.line(_front_arc(at, radius), color, width, stroke_linecap="butt")


def cylinder(at, radius, height, color, taper=1.0, top=None, courses=0, staves=0):
    """Its top is `taper` times as wide: 0 makes a cone."""
    summit = moved(at, z=height)
    (x, y), across = flat(summit), radius * taper * RADIUS_X

    def rim(centre, reach, turn):
        return moved(centre, reach * math.cos(turn), reach * math.sin(turn))

    turns = [math.pi * (stave / staves - 0.25) for stave in range(1, staves)]
    return [
        svg.path(f"{_front_arc(at, radius)}L{x + across:.1f} {y:.1f}H{x - across:.1f}Z", rounded(color), **edge(color)),
        [
            hoop(between(at, summit, row / courses), radius * (1 + (taper - 1) * row / courses), color.darker(0.3), 1.5)
            for row in range(1, courses)
        ],
        [seam(rim(at, radius, turn), rim(summit, radius * taper, turn), color.darker(0.3)) for turn in turns],
        disc(summit, radius * taper, top or color.lighter(0.25), **edge(color)) if taper else None,
    ]


def dome(at, radius, height, color):
    x, y = flat(at)
    across = radius * RADIUS_X
    shape = f"{_front_arc(at, radius)}A{across:.1f} {height * STOREY:.1f} 0 0 0 {x - across:.1f} {y:.1f}Z"
    return shaded(svg.path(shape, color), color, (x - across * 0.2, y - height * STOREY * 0.25), across)


def shaded(shape, color, light_at, size):
    """A round shape of `color`, dark outside a circle of light, and with a rim."""
    x, y = light_at
    return [
        svg.group(shape, **edge(color, 4)),
        svg.clipped(
            shape,
            svg.circle(x, y, size * 3, color.darker(0.24)),
            svg.circle(x, y, size * 0.98, color),
            svg.ellipse(x - size * 0.15, y - size * 0.25, size * 0.45, size * 0.36, color.lighter(0.2)),
        ),
    ]


def ball(x, y, radius, color):
    """A ball in pixels."""
    return [
        svg.circle(x, y, radius, color.darker(0.22), **edge(color)),
        svg.circle(x - radius * 0.11, y - radius * 0.13, radius * 0.78, color),
        svg.ellipse(x - radius * 0.3, y - radius * 0.4, radius * 0.28, radius * 0.2, color.lighter(0.5)),
    ]


def stick(points, width, color, **style):
    """A thick line in pixels, with a rim."""
    return [svg.line(points, color.darker(0.6), width + 3.5, **style), svg.line(points, color, width, **style)]


def rod(points, width, color, **style):
    return stick([flat(point) for point in points], width, color, **style)


def depth(point):
    return point[0] + point[1]
