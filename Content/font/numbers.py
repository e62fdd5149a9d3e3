"""The bitmap font of amounts and counters: plump white letters with a dark rim, which a label can tint."""

from pathlib import Path

from kit import content
from kit.palette import INK, WHITE

TYPEFACE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SIZE, LINE_HEIGHT, BASELINE = 28, 34, 26
WEIGHT, RIM, DROP = 0.75, 3, 1.5
MARGIN, COLUMNS, CELL = 4, 16, 44
OVERSAMPLING = 4


def characters():
    """Latin, Cyrillic, and whatever else the units of time are written with."""
    units = [
        text for tid, languages in content.texts.items() if tid.startswith("TID_TIME_") for text in languages.values()
    ]
    return sorted({*map(chr, range(32, 127)), *map(chr, range(0x410, 0x450)), *"Ёё×", *"".join(units)})


def write(folder):
    from PIL import Image, ImageDraw, ImageFont

    font, letters = ImageFont.truetype(TYPEFACE, SIZE * OVERSAMPLING), characters()
    size = (COLUMNS * CELL, (len(letters) // COLUMNS + 1) * CELL)
    picture = Image.new("RGBA", (size[0] * OVERSAMPLING, size[1] * OVERSAMPLING), (*INK.channels, 0))
    pen = ImageDraw.Draw(picture)
    lines = [f"common lineHeight={LINE_HEIGHT}", 'page file="font_0.png"']
    for index, letter in enumerate(letters):
        x, y = index % COLUMNS * CELL, index // COLUMNS * CELL
        for color, stroke, drop in ((INK, RIM, DROP), (INK, RIM, 0), (WHITE, WEIGHT, 0)):
            pen.text(
                ((x + MARGIN) * OVERSAMPLING, (y + MARGIN + BASELINE + drop) * OVERSAMPLING),
                letter,
                color,
                font,
                anchor="ls",
                stroke_width=round(stroke * OVERSAMPLING),
            )
        advance = round(font.getlength(letter) / OVERSAMPLING + 2 * WEIGHT)
        lines.append(
            f"char id={ord(letter)} x={x} y={y} width={advance + 2 * MARGIN} height={CELL - 1} "
            f"xoffset={1 - MARGIN} yoffset={-MARGIN} xadvance={advance}"
        )
    picture.reduce(OVERSAMPLING).save(folder / "font" / "font_0.png")
    (folder / "font" / "font_0.fnt").write_text("\n".join(lines) + "\n")


content.loose_files("font/font_0.fnt", (Path(__file__).read_text(encoding="utf-8"), characters()), write)
