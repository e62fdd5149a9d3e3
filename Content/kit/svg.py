"""The drawing toolkit. Shapes are SVG text, in pixels from the top left corner.

Every shape takes a fill (a colour, a gradient or None) and any SVG attributes, with "_" for "-"; `outline(...)` gives
the usual ones for a stroke. Wherever shapes are expected, nested lists of them and None will do.
"""

import hashlib
import math
import re
from html import escape

from kit.palette import INK

_definitions = {}


class Drawing:
    """Shapes on a canvas of whole pixels. What reaches beyond it is cut off."""

    def __init__(self, width, height, *shapes):
        self.width, self.height, self.markup = math.ceil(width), math.ceil(height), join(shapes)

    def __eq__(self, other):
        return vars(self) == vars(other)

    def __hash__(self):
        return hash(self.markup)


def number(value, digits=2):
    return f"{round(value, digits) + 0:g}"


def join(shapes):
    if isinstance(shapes, str):
        return shapes
    return "".join(join(shape) for shape in shapes if shape)


def element(tag, body="", **attributes):
    written = "".join(
        f' {name.replace("_", "-")}="{number(value, 3) if isinstance(value, float) else value}"'
        for name, value in attributes.items()
        if value is not None
    )
    return f"<{tag}{written}>{body}</{tag}>" if body else f"<{tag}{written}/>"


def outline(width=2, color=INK):
    return {"stroke": color, "stroke_width": width}


def rect(x, y, width, height, fill, radius=None, **style):
    return element("rect", x=x, y=y, width=width, height=height, rx=radius, fill=fill or "none", **style)


def circle(x, y, radius, fill, **style):
    return element("circle", cx=x, cy=y, r=radius, fill=fill or "none", **style)


def ellipse(x, y, radius_x, radius_y, fill, **style):
    return element("ellipse", cx=x, cy=y, rx=radius_x, ry=radius_y, fill=fill or "none", **style)


def path(commands, fill, **style):
    return element("path", d=commands, fill=fill or "none", **style)


def through(points):
    """Path commands for straight lines through the points."""
    return "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points)


def polygon(points, fill, **style):
    return path(through(points) + "Z", fill, **style)


def line(points, color, width=2, **style):
    """A stroke through a list of points, or along path commands."""
    return path(points if isinstance(points, str) else through(points), None, **outline(width, color), **style)


def star(x, y, radius, fill, points=5, waist=0.5, **style):
    corners = ((radius * (waist if index % 2 else 1), math.pi * index / points) for index in range(2 * points))
    return polygon([(x + reach * math.sin(turn), y - reach * math.cos(turn)) for reach, turn in corners], fill, **style)


def text(x, y, words, size, fill, **style):
    """Bold words centred on x, with y as their baseline. What the player must read belongs in a label instead."""
    return element(
        "text",
        escape(words),
        x=x,
        y=y,
        font_size=size,
        fill=fill,
        font_family="WenQuanYi Micro Hei",
        font_weight="bold",
        text_anchor="middle",
        paint_order="stroke",
        **style,
    )


def group(*shapes, at=None, rotate=None, scale=None, transform=None, **style):
    """The shapes scaled (by a number or a pair), then turned clockwise by degrees, then moved to `at`."""
    steps = [transform] if transform else []
    if at:
        steps.append(f"translate({number(at[0])} {number(at[1])})")
    if rotate:
        steps.append(f"rotate({number(rotate)})")
    if scale:
        across, down = scale if isinstance(scale, tuple) else (scale, scale)
        steps.append(f"scale({number(across, 4)} {number(down, 4)})")
    return element("g", join(shapes), transform=" ".join(steps) or None, **style)


def _define(tag, body, **attributes):
    name = "d" + hashlib.sha256(element(tag, body, **attributes).encode()).hexdigest()[:12]
    _definitions[name] = element(tag, body, id=name, **attributes)
    return f"url(#{name})"


def _stops(stops):
    written = []
    for index, stop in enumerate(stops):
        offset, color, *opacity = (index / (len(stops) - 1), stop) if isinstance(stop, str) else stop
        written.append(element("stop", offset=offset, stop_color=color, stop_opacity=opacity[0] if opacity else None))
    return "".join(written)


def linear(*stops, across=False):
    """A fill from top to bottom, or left to right. A stop is a colour or (offset, colour[, opacity])."""
    return _define("linearGradient", _stops(stops), x2=int(across), y2=int(not across))


def radial(*stops):
    """A fill from the middle outwards."""
    return _define("radialGradient", _stops(stops))


def glow(color, opacity=1):
    """A fill that fades to nothing at the rim: lights and soft shadows, far cheaper than a blur."""
    return radial((0, color, opacity), (0.5, color, opacity * 0.55), (1, color, 0))


def clipped(window, *shapes):
    """The shapes, seen only through the shape `window`."""
    return group(*shapes, clip_path=_define("clipPath", join(window)))


def document(width, height, markup):
    used = sorted(set(re.findall(r"url\(#(\w+)\)", markup)))
    nested = set(re.findall(r"url\(#(\w+)\)", "".join(_definitions[name] for name in used)))
    definitions = "".join(_definitions[name] for name in sorted(nested.union(used)))
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" stroke-linejoin="round" '
        f'stroke-linecap="round"><defs>{definitions}</defs>{markup}</svg>'
    )
