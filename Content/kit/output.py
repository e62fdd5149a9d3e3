"""Turns the registry into files, and redoes only the steps whose inputs have changed."""

import hashlib
import io
import json
import os
import re
import shutil
import subprocess
from concurrent.futures import ThreadPoolExecutor
from functools import partial
from pathlib import Path

from PIL import Image

from kit import atlas, content, sound, svg, trees

# Their frames share roomy canvases, so cutting away the clear margins saves more than half of their pixels.
TRIMMED_ATLASES = ("building", "characters")


def digest(*inputs):
    hashed = hashlib.sha256()
    for data in inputs:
        hashed.update(data if isinstance(data, bytes) else repr(data).encode())
    return hashed.hexdigest()


def in_parallel(function, items):
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        return list(pool.map(function, items))


def render(picture):
    return subprocess.run(
        ["rsvg-convert", "--unlimited"], input=picture.encode(), stdout=subprocess.PIPE, check=True
    ).stdout


def rasterise(picture, path):
    path.write_bytes(render(picture))


def painted_areas(page):
    """For each name on the page, the (left, top, width, height) within its drawing that is not clear."""
    opacity = Image.open(io.BytesIO(render(page.picture()))).convert("RGBA").getchannel("A")
    areas = {}
    for names, cutout, x, y in page.places:
        left, top, right, bottom = opacity.crop((x, y, x + cutout.width, y + cutout.height)).getbbox() or (0, 0, 1, 1)
        areas.update(dict.fromkeys(names, (left, top, right - left, bottom - top)))
    return areas


def contact_sheet(pattern, path):
    cutouts = {name: atlas.whole(drawing) for name, (_, drawing) in content.frames.items() if re.search(pattern, name)}
    page = atlas.shelve(cutouts, max([1800] + [each.width + 2 * atlas.GAP for each in cutouts.values()]), 30000)[0]
    rasterise(page.picture(svg.rect(0, 0, page.width, page.height, "#8fb565")), path)


def keep_only(folder, names):
    for path in list(folder.rglob("*")):
        if path.is_file() and path.relative_to(folder).as_posix() not in names:
            path.unlink()


def write_files(folder, files):
    for name, data in files.items():
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(data)


def folder_digest(folder):
    return digest(
        *(
            part
            for path in sorted(folder.rglob("*"))
            if path.is_file()
            for part in (path.relative_to(folder).as_posix(), path.read_bytes())
        )
    )


def configuration_files():
    layouts = {"layouts": {name.replace(".", "_"): name for name in content.layouts}, "guider": dict(content.guide)}
    models = {}
    for name in content.models:
        group, key = name.split(".", 1)
        models.setdefault(group, {})[key] = f"{name}.json"
    indexes = {"texts.json": content.texts, "models.json": models, "ui.json": layouts}
    return {name: trees.encode(tree) for name, tree in {**content.trees, **content.layouts, **indexes}.items()}


class Build:
    def __init__(self, packer, work, out):
        self._packer, self._work, self._common = packer, work, out / "resource" / "common"
        self._ledger = work / "done.json"
        self._done = json.loads(self._ledger.read_text()) if self._ledger.exists() else {}

    def run(self):
        # A build that is cut short leaves no ledger, so that the next one trusts none of its files.
        self._ledger.unlink(missing_ok=True)
        self._work.mkdir(parents=True, exist_ok=True)
        self._together([*self._textures(), *self._loose_files()])
        self._stage("configurations", configuration_files())
        self._stage("models", {f"{name}.json": trees.encode(model) for name, model in content.models.items()})
        self._together(self._packages())
        self._ledger.write_text(json.dumps(self._done))

    def _together(self, steps):
        """Runs each (product, digest of its inputs, action) whose product is missing or was made from other inputs."""
        due = [step for step in steps if self._done.get(str(step[0])) != step[1] or not step[0].exists()]
        for product, inputs, _ in due:
            product.parent.mkdir(parents=True, exist_ok=True)
            self._done[str(product)] = inputs
        in_parallel(lambda step: step[2](), due)

    def _stage(self, name, files):
        (self._work / name).mkdir(exist_ok=True)
        keep_only(self._work / name, files)
        write_files(self._work / name, files)

    def _cutouts(self, family):
        drawings = {name: drawing for name, (home, drawing) in content.frames.items() if home == family}
        if family not in TRIMMED_ATLASES:
            return {name: atlas.whole(drawing) for name, drawing in drawings.items()}
        keys = {name: digest(each.width, each.height, each.markup.encode()) for name, each in drawings.items()}
        areas = self._done.get(family, {})
        new = {key: atlas.whole(drawings[name]) for name, key in keys.items() if key not in areas}
        for found in in_parallel(painted_areas, atlas.shelve(new, 2048, 2048) if new else []):
            areas.update(found)
        self._done[family] = {key: areas[key] for key in keys.values()}
        return {name: atlas.Cutout(drawings[name], *areas[key]) for name, key in keys.items()}

    def _textures(self):
        folder = self._work / "textures"
        for family, names in content.ATLASES.items():
            for name, page in zip(names, atlas.pack(family, self._cutouts(family), len(names))):
                picture, path = page.picture(), folder / f"{name}.png"
                write_files(folder, {f"{name}.plist": page.property_list()})
                yield path, digest(picture), partial(rasterise, picture, path)

    def _loose_files(self):
        keep_only(self._common / "sounds", {name.removeprefix("sounds/") for name in content.sounds})
        synthesiser = Path(sound.__file__).read_bytes()
        for name, tones in content.sounds.items():
            yield self._common / name, digest(synthesiser, tones), partial(sound.record, tones, self._common / name)
        for name, (inputs, write) in content.files.items():
            yield self._common / name, digest(inputs), partial(write, self._common)

    def _packages(self):
        # The packer is relinked far more often than its format changes, so what it makes of a sample stands for it.
        self._stage("sample", {"sample.json": b'{"a": [1, {"b": true}], "c": "d"}', "sample.txt": b"sample"})
        self._pack("sample", self._work / "sample-packed")
        package_format = folder_digest(self._work / "sample-packed")
        for name in ("textures", "configurations", "models"):
            product = self._common / name
            yield product, digest(package_format, folder_digest(self._work / name)), partial(self._pack, name, product)

    def _pack(self, name, product):
        shutil.rmtree(product, ignore_errors=True)
        subprocess.run([self._packer, self._work / name, product], stdout=subprocess.DEVNULL, check=True)
