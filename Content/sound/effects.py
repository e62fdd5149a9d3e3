"""Every sound effect."""

from kit import content
from kit.sound import Tone, phrase


def knock(pitch, at=0):
    return [Tone("pluck", pitch, 0.09, at, slide=0.7, decay=6), Tone("noise", pitch * 6, 0.03, at, volume=0.3)]


def boom(pitch, seconds):
    return [Tone("sine", pitch, seconds, slide=0.35), Tone("noise", pitch * 9, seconds, slide=0.15, volume=0.9)]


def swish(pitch, seconds, slide):
    return [Tone("noise", pitch, seconds, slide=slide, decay=2, attack=seconds / 3)]


def chime(notes, step=0.07, voice="bell"):
    return list(phrase(notes, voice, step, ring=4))


def bubbles(*pitches):
    return [Tone("sine", pitch, 0.1, index * 0.07, slide=2, decay=2) for index, pitch in enumerate(pitches)]


SOUNDS = {
    "button_click": knock(620),
    "loading_screen_jingle": [
        *phrase("G4 C5 E5 G5 - E5 A5 - G5 - - -", "flute", 0.13, decay=1.5),
        *phrase("C3 - - E3 - - F3 - C3 - - -", "pluck", 0.13, ring=1.5),
    ],
    "pick_up": bubbles(330),
    "place": knock(170),
    "hammering": knock(420) + knock(450, 0.14) + knock(400, 0.28),
    "building_ready": chime("C5 E5 G5 C6", 0.1),
    "coins": chime("B5 E6 D6 G6", 0.05),
    "elixir": bubbles(380, 520, 450, 660),
    "gems": chime("E6 G#6 B6 E7"),
    "deploy": [Tone("flute", 440, 0.12, slide=1.7, decay=2)],
    "troop_down": [Tone("flute", 900, 0.25, slide=0.45, decay=2)],
    "hit": knock(300),
    "heavy_hit": boom(130, 0.2),
    "cannon": boom(170, 0.3),
    "mortar": boom(95, 0.45),
    "arrow": swish(3000, 0.13, 0.3) + knock(260),
    "rocket": swish(900, 0.3, 4) + [Tone("sine", 900, 0.3, slide=2.4, volume=0.3, decay=1)],
    "blast": boom(110, 0.6),
    "collapse": boom(75, 0.9) + knock(210, 0.15) + knock(160, 0.3) + knock(240, 0.42),
    "magic": chime("A5 E6 C#6", 0.04, "sine"),
    "spark": [Tone("horn", 1500, 0.14, slide=0.2), Tone("noise", 5000, 0.1, volume=0.5)],
    "thunder": [Tone("noise", 4000, 0.8, slide=0.03)],
    "wind": swish(400, 0.9, 4),
    "spell": chime("D5 F#5 A5 D6 F#6 A6", 0.06),
}

for name, tones in SOUNDS.items():
    content.effect_sound(name, tones)
