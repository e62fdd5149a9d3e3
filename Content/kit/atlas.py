"""Lays drawings out on texture pages, and describes a page as one SVG picture and one property list."""

import plistlib
from dataclasses import dataclass, field

from kit import svg

# Clear pixels around each frame, so that filtering never reaches a neighbour.
GAP = 2
PAGE_SIDES = (2048, 4096)


@dataclass
class Page:
    width: int = 4
    height: int = 4
    places: list = field(default_factory=list)  # (name, drawing, x, y)

    def place(self, name, drawing, x, y):
        self.places.append((name, drawing, x, y))
        self.width = max(self.width, x + drawing.width + GAP)
        self.height = max(self.height, y + drawing.height + GAP)

    def picture(self, backdrop=""):
        return svg.document(self.width, self.height, backdrop + "".join(
            f'<svg x="{x}" y="{y}" width="{drawing.width}" height="{drawing.height}">{drawing.markup}</svg>'
            for _, drawing, x, y in self.places))

    def property_list(self, texture):
        frames = {}
        for name, drawing, x, y in self.places:
            size = f"{{{drawing.width},{drawing.height}}}"
            frames[name] = {"frame": f"{{{{{x},{y}}},{size}}}", "offset": "{0,0}", "rotated": False, "sourceSize": size}
        return plistlib.dumps({"frames": frames, "metadata": {"format": 2, "textureFileName": texture}})


def shelve(drawings, width, height):
    """As many pages as the named drawings need, filled row by row with the tallest first."""
    pages, x, y, row_height = [Page()], GAP, GAP, 0
    for name, drawing in sorted(drawings.items(), key=lambda item: (-item[1].height, item[0])):
        if x + drawing.width + GAP > width:
            x, y, row_height = GAP, y + row_height + GAP, 0
        if y + drawing.height + GAP > height:
            pages.append(Page())
            x, y, row_height = GAP, GAP, 0
        pages[-1].place(name, drawing, x, y)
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
