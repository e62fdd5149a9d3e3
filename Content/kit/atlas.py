"""Lays drawings out on texture pages, and describes a page as one SVG picture and one property list."""

import plistlib
from dataclasses import dataclass, field

from kit import svg, trees

# Clear pixels around each frame, so that filtering never reaches a neighbour.
GAP = 2
PAGE_SIDES = (2048, 3072, 4096)


@dataclass
class Page:
    width: int = 4
    height: int = 4
    places: list = field(default_factory=list)  # (names, drawing, x, y)

    def place(self, names, drawing, x, y):
        self.places.append((names, drawing, x, y))
        self.width = max(self.width, x + drawing.width + GAP)
        self.height = max(self.height, y + drawing.height + GAP)

    def picture(self, backdrop=""):
        return svg.document(self.width, self.height, backdrop + "".join(
            f'<svg x="{x}" y="{y}" width="{drawing.width}" height="{drawing.height}">{drawing.markup}</svg>'
            for _, drawing, x, y in self.places))

    def property_list(self):
        return plistlib.dumps({"frames": {name: {"rect": trees.plain(((x, y), (drawing.width, drawing.height)))}
                                          for names, drawing, x, y in self.places for name in names}})


def shelve(drawings, width, height):
    """As many pages as the named drawings need, filled row by row with the tallest first. Twins share a place."""
    twins = {}
    for name in sorted(drawings, key=lambda name: (-drawings[name].height, name)):
        twins.setdefault(drawings[name], []).append(name)
    pages, x, y, row_height = [Page()], GAP, GAP, 0
    for drawing, names in twins.items():
        if x + drawing.width + GAP > width:
            x, y, row_height = GAP, y + row_height + GAP, 0
        if y + drawing.height + GAP > height:
            pages.append(Page())
            x, y, row_height = GAP, GAP, 0
        pages[-1].place(names, drawing, x, y)
        x += drawing.width + GAP
        row_height = max(row_height, drawing.height)
    return pages


def pack(atlas, drawings, page_count):
    """Exactly `page_count` pages of the smallest side that holds the drawings."""
    for side in PAGE_SIDES:
        pages = shelve(drawings, side, side)
        if len(pages) <= page_count and all(max(page.width, page.height) <= side for page in pages):
            return pages + [Page() for _ in range(page_count - len(pages))]
    raise SystemExit(f'content: error: the frames of atlas "{atlas}" do not fit on its {page_count} pages')
