"""The game's one palette: a sunny woodland, with warm light and cool shade."""


class Color(str):
    """A colour that reads as "#rrggbb" in a drawing and as three fractions in a tree."""

    @property
    def channels(self):
        return tuple(bytes.fromhex(self[1:]))

    def mix(self, other, share):
        pairs = zip(self.channels, Color(other).channels)
        return Color("#" + bytes(round(own + (theirs - own) * share) for own, theirs in pairs).hex())

    def lighter(self, share=0.25):
        return self.mix("#fffbe6", share)

    def darker(self, share=0.25):
        return self.mix("#2a1c3c", share)


WHITE = Color("#ffffff")
BLACK = Color("#000000")
INK = Color("#3a2a33")  # outlines and dark text
CREAM = Color("#fbeed2")  # plaster, paper and light text
PARCHMENT = Color("#ecd5a4")

GRASS = Color("#94c35a")
LEAF = Color("#5da84c")
PINE = Color("#2f7d5b")
DIRT = Color("#c9a268")
SAND = Color("#eedba2")
WATER = Color("#55b6d6")
SKY = Color("#bfe6f5")

WOOD = Color("#bb8049")
BARK = Color("#7c4f35")
STRAW = Color("#e8bd5c")
STONE = Color("#bdb7b0")
SLATE = Color("#77809a")
IRON = Color("#565d73")
STEEL = Color("#cdd8e4")
COPPER = Color("#dd8850")

RED = Color("#dd5544")
ORANGE = Color("#f29135")
YELLOW = Color("#ffe066")
GREEN = Color("#6cbb44")
TEAL = Color("#33a6a0")
BLUE = Color("#4a86d4")
PURPLE = Color("#9563cc")
PINK = Color("#f4a3b5")

# The three currencies.
GOLD = Color("#ffc933")
ELIXIR = Color("#3fe0d0")
GEM = Color("#f0508c")
