"""The tunes. A bar is eight steps of melody over one chord."""

from kit import content
from kit.sound import Tone, phrase

CHORDS = {
    "C": "C3 G3 E4",
    "Dm": "D3 A3 F4",
    "Em": "E3 B3 G4",
    "F": "F2 C4 A3",
    "G": "G2 D4 B3",
    "Am": "A2 E4 C4",
    "E": "E2 B3 G#3",
}
# Which note of the chord each step of a bar plays.
STROLL, TIPTOE, GALLOP = "0 1 2 1 0 1 2 1", "0 . . 2 . . 1 .", "0 0 1 0 2 0 1 0"


def tune(bars, voice, step, figure, drums=""):
    for index, (chord, melody) in enumerate(bars):
        at, notes = index * 8 * step, CHORDS[chord].split()
        yield from phrase(melody, voice, step, at, decay=1.6, attack=0.02, volume=0.8)
        yield from phrase(
            " ".join(each if each == "." else notes[int(each)] for each in figure.split()),
            "pluck",
            step,
            at,
            volume=0.55,
            decay=2.5,
        )
        for beat, drum in enumerate(drums):
            if drum == "o":
                yield Tone("sine", 120, 0.15, at + beat * step, slide=0.4)
            elif drum == "x":
                yield Tone("noise", 2500, 0.08, at + beat * step, volume=0.25)


MORNING = [("C", "E5 - G5 - E5 D5 C5 -"), ("Am", "A4 - C5 D5 E5 - - -"), ("F", "F5 - E5 C5 A4 - C5 -")]
content.music(
    "home_music",
    tune(
        [
            *MORNING,
            ("G", "D5 - - B4 G4 - - ."),
            *MORNING,
            ("C", "D5 - B4 - C5 - - ."),
            ("F", "A5 - - G5 F5 - C5 -"),
            ("Em", "G5 - - E5 B4 - - -"),
            ("Dm", "F5 - E5 D5 A4 - D5 E5"),
            ("G", "D5 - - - . . G4 B4"),
            *MORNING,
            ("C", "D5 - E5 D5 C5 - - -"),
        ],
        "flute",
        0.31,
        STROLL,
    ),
)

content.music(
    "combat_planning_music",
    tune(
        [
            ("Am", "E5 . . . C5 . B4 ."),
            ("Am", "A4 - - - . . . ."),
            ("Dm", "F5 . . . D5 . E5 ."),
            ("E", "B4 - - - . . . ."),
            ("Am", "E5 . A5 . G5 . E5 ."),
            ("F", "F5 - - - C5 - - -"),
            ("Dm", "D5 . F5 . E5 . D5 ."),
            ("E", "E5 - - - G#4 - - -"),
        ],
        "bell",
        0.29,
        TIPTOE,
        "o.......",
    ),
)

CHARGE = [("Am", "A4 - A4 C5 E5 - D5 C5"), ("G", "B4 - G4 B4 D5 - - -"), ("F", "C5 - A4 C5 F5 - E5 D5")]
content.music(
    "combat_music",
    tune(
        [
            *CHARGE,
            ("E", "E5 - - - B4 - G#4 -"),
            *CHARGE,
            ("Am", "C5 - B4 - A4 - - ."),
            ("C", "G5 - E5 G5 E5 - C5 -"),
            ("G", "D5 - B4 D5 G5 - - -"),
            ("Dm", "F5 - D5 F5 A5 - F5 D5"),
            ("E", "E5 . E5 . E5 D5 C5 B4"),
            *CHARGE,
            ("E", "B4 - E5 - G#4 - B4 -"),
        ],
        "horn",
        0.19,
        GALLOP,
        "o.x.oox.",
    ),
)

content.music(
    "winwinwin",
    tune(
        [
            ("C", "G4 C5 E5 G5 - E5 G5 -"),
            ("F", "A5 - F5 A5 B5 - G5 B5"),
            ("C", "C6 - - - - - - -"),
        ],
        "horn",
        0.16,
        STROLL,
        "o.x.o.x.",
    ),
)

content.music(
    "battle_lost_02",
    tune(
        [
            ("Dm", "F5 - E5 - D5 - A4 -"),
            ("E", "C5 - - - B4 - G#4 -"),
            ("Am", "A4 - - - - - - -"),
        ],
        "flute",
        0.24,
        TIPTOE,
    ),
)
