"""The registry. A topic calls these functions while it is imported, and the build writes out what they gathered."""

from contextlib import contextmanager

LANGUAGES = ("EN", "CN", "RU")

# The game loads exactly these textures. The frames of a family flow over its pages as they fit.
ATLASES = {
    "loading": ["loading"],
    "background": ["background.0"],
    "scenery": ["background.1"],
    "building": ["building.0", "building.1", "building.2"],
    "bullet": ["bullet"],
    "characters": ["characters.0", "characters.1", "characters.2"],
    "land": ["land"],
    "ui": ["ui_0", "ui_1"],
    "clouds": ["clouds"],
    "particles": ["Particles"],
}


class Shelf(dict):
    """Named things of one kind. The first to claim a name keeps it; a different second is noted as a clash."""

    source = None
    clashes = []

    def __init__(self, kind):
        super().__init__()
        self.kind = kind
        self.sources = {}

    def put(self, name, value):
        if name not in self:
            self[name], self.sources[name] = value, Shelf.source
        elif self[name] != value:
            Shelf.clashes.append(f'{self.kind} "{name}" of {self.sources[name]} is defined again by {Shelf.source}')
        return name


frames, trees, layouts, models = Shelf("frame"), Shelf("tree"), Shelf("layout"), Shelf("model")
texts, sounds, files = Shelf("text"), Shelf("sound"), Shelf("file")
guide = Shelf("guide step")


@contextmanager
def coming_from(path):
    Shelf.source = f"{path.parent.name}/{path.name}"
    yield


def frame(atlas, name, drawing):
    """Puts a svg.Drawing into one of ATLASES as the sprite frame `name`, and returns the name."""
    if atlas not in ATLASES:
        raise ValueError(f'frame "{name}": no atlas "{atlas}" among {", ".join(ATLASES)}')
    return frames.put(name, (atlas, drawing))


def layout(name, node):
    """A node tree such as "ui/dialog/confirmdlg.json". It is listed in "ui.json"."""
    return layouts.put(name, node)


def guide_step(name, layout):
    """The next step of the guide for new players: its name and the layout of its overlay, listed in "ui.json"."""
    return guide.put(name, layout)


def model(name, node, skins=None, animations=None):
    """A model such as "game.entityUI". It is listed in "models.json"."""
    return models.put(name, {"model": node, "skins": skins or {}, "animations": animations or {}})


def tree(name, value):
    """Any other configuration tree, such as "ui/layout/charactericon.json"."""
    return trees.put(name, value)


def text(tid, languages):
    return texts.put(tid, languages)


def effect_sound(name, tones):
    """A list of sound.Tone, played as the sound effect `name`."""
    sounds.put(f"sounds/effect/{name}.ogg", tuple(tones))
    return name


def music(name, tones):
    sounds.put(f"sounds/music/{name}.mp3", tuple(tones))
    return name


def loose_files(name, inputs, write):
    """Files outside the packages: `write(folder)` runs whenever `inputs`, which must have a steady repr, change."""
    files.put(name, (inputs, write))


def table(name):
    """The tree of tables/<name>.json."""
    return trees[f"{name}.json"]
