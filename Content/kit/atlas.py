"""Lays drawings out on texture pages, and describes a page as one SVG picture and one property list."""

import plistlib
from dataclasses import dataclass, field
from typing import NamedTuple

from kit import svg, trees

# Clear pixels around each frame, so that filtering never reaches a neighbour.
GAP = 2
PAGE_SIDES = (2048, 3072, 4096)


class Cutout(NamedTuple):
    """The rectangle of a drawing that goes onto a page."""

    drawing: svg.Drawing
    left: int
    top: int
    width: int
    height: int


def whole(drawing):
    return Cutout(drawing, 0, 0, drawing.width, drawing.height)


@dataclass
class Page:
    width: int = 4
    height: int = 4
    places: list = field(default_factory=list)  # (names, cutout, x, y)

    def place(self, names, cutout, x, y):
        self.places.append((names, cutout, x, y))
        self.width = max(self.width, x + cutout.width + GAP)
        self.height = max(self.height, y + cutout.height + GAP)

    def picture(self, backdrop=""):
        return svg.document(
            self.width,
            self.height,
            backdrop
            + "".join(
                svg.element(
                    "svg",
                    drawing.markup,
                    x=x,
                    y=y,
                    width=width,
                    height=height,
                    viewBox=f"{left} {top} {width} {height}",
                )
                for _, (drawing, left, top, width, height), x, y in self.places
            ),
        )

    def property_list(self):
        frames = {
            name: {
                "rect": ((x, y), (width, height)),
                "originalSize": (drawing.width, drawing.height),
                "trim": (left, top),
            }
            for names, (drawing, left, top, width, height), x, y in self.places
            for name in names
        }
        return plistlib.dumps({"frames": trees.plain(frames)})


def shelve(cutouts, width, height):
    """As many pages as the named cutouts need, filled row by row with the tallest first. Twins share a place."""
    twins = {}
    for name in sorted(cutouts, key=lambda name: (-cutouts[name].height, name)):
        twins.setdefault(cutouts[name], []).append(name)
    pages, x, y, row_height = [Page()], GAP, GAP, 0
    for cutout, names in twins.items():
        if x + cutout.width + GAP > width:
            x, y, row_height = GAP, y + row_height + GAP, 0
        if y + cutout.height + GAP > height:
            pages.append(Page())
            x, y, row_height = GAP, GAP, 0
        pages[-1].place(names, cutout, x, y)
        x += cutout.width + GAP
        row_height = max(row_height, cutout.height)
    return pages


def pack(atlas, cutouts, page_count):
    """Exactly `page_count` pages of the smallest side that holds the cutouts."""
    for side in PAGE_SIDES:
        pages = shelve(cutouts, side, side)
        if len(pages) <= page_count and all(max(page.width, page.height) <= side for page in pages):
            return pages + [Page() for _ in range(page_count - len(pages))]
    raise SystemExit(f'content: error: the frames of atlas "{atlas}" do not fit on its {page_count} pages')
