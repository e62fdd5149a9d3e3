"""A small synthesiser. A sound is a list of tones; sox only encodes it."""

import math
import random
import subprocess
from array import array
from functools import cache
from operator import add
from typing import NamedTuple

RATE = 22050

# A voice is the strength of each harmonic. "noise" is filtered at the tone's pitch instead.
VOICES = {
    "sine": (1,),
    "flute": (1, 0.25, 0.08),
    "pluck": (1, 0.5, 0.3, 0.15, 0.08),
    "bell": (1, 0, 0, 0.3, 0, 0, 0.1),
    "horn": (1, 0.7, 0.5, 0.35, 0.2, 0.1),
}
TABLE_SIZE = 1024
RELEASE_SECONDS = 0.02
NOTE_NAMES = "C C# D D# E F F# G G# A A# B".split()


class Tone(NamedTuple):
    voice: str
    pitch: float  # in hertz
    seconds: float
    at: float = 0
    volume: float = 1
    slide: float = 1  # the pitch at the end, as a multiple of the first
    decay: float = 4  # the tone ends e to the minus this as loud as it began
    attack: float = 0.004


def pitch(note):
    """The frequency of a note such as "F#4"."""
    return 440 * 2 ** (int(note[-1]) - 4 + (NOTE_NAMES.index(note[:-1]) - 9) / 12)


def phrase(notes, voice, step, at=0, ring=1.0, **shape):
    """Tones for "C4 E4 - . G4", one every `step` seconds: "-" holds the note before it and "." rests."""
    words = notes.split()
    for index, word in enumerate(words):
        if word not in "-.":
            held = next((count for count, later in enumerate(words[index + 1 :] + ["."], 1) if later != "-"))
            yield Tone(voice, pitch(word), held * step * ring, at + index * step, **shape)


@cache
def _wave(voice):
    harmonics = VOICES[voice]
    return [
        sum(strength * math.sin(math.tau * order * index / TABLE_SIZE) for order, strength in enumerate(harmonics, 1))
        / sum(harmonics)
        for index in range(TABLE_SIZE)
    ]


@cache
def _samples(tone):
    count = int(tone.seconds * RATE)
    glide, fall = tone.slide ** (1 / count), math.exp(-tone.decay / count)
    wave, chance = None if tone.voice == "noise" else _wave(tone.voice), random.Random(count)
    samples, step, level, phase, value = [], tone.pitch / RATE, tone.volume, 0.0, 0.0
    for index in range(count):
        if wave:
            phase = (phase + step) % 1
            value = wave[int(phase * TABLE_SIZE)]
        else:
            value += min(1, math.tau * step) * (4 * chance.random() - 2 - value)
        samples.append(value * level * min(1, index / (tone.attack * RATE), (count - index) / (RELEASE_SECONDS * RATE)))
        step *= glide
        level *= fall
    return samples


def record(tones, path):
    """Mixes the tones into the file at `path`, whose suffix picks the format."""
    mix = [0.0] * (int(max(tone.at + tone.seconds for tone in tones) * RATE) + 2)
    for tone in tones:
        start, samples = int(tone.at * RATE), _samples(tone._replace(at=0))
        mix[start : start + len(samples)] = map(add, mix[start : start + len(samples)], samples)
    gain = (12000 if path.suffix == ".mp3" else 26000) / max(map(abs, mix))
    subprocess.run(
        ["sox", "-R", "-t", "s16", "-r", str(RATE), "-c", "1", "-", path],
        input=array("h", (int(sample * gain) for sample in mix)).tobytes(),
        check=True,
    )
