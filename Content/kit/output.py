"""Turns the registry into files, and redoes only the steps whose inputs have changed."""

import hashlib
import json
import os
import re
import shutil
import subprocess
from concurrent.futures import ThreadPoolExecutor
from functools import partial
from pathlib import Path

from kit import atlas, content, sound, svg, trees


def digest(*inputs):
    hashed = hashlib.sha256()
    for data in inputs:
        hashed.update(data if isinstance(data, bytes) else repr(data).encode())
    return hashed.hexdigest()


def rasterise(picture, path):
    subprocess.run(["rsvg-convert", "--unlimited", "--output", path], input=picture.encode(), check=True)


def contact_sheet(pattern, path):
    drawings = {name: drawing for name, (_, drawing) in content.frames.items() if re.search(pattern, name)}
    page = atlas.shelve(drawings, max([1800] + [each.width + 2 * atlas.GAP for each in drawings.values()]), 30000)[0]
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
    return digest(*(part for path in sorted(folder.rglob("*")) if path.is_file()
                    for part in (path.relative_to(folder).as_posix(), path.read_bytes())))


def configuration_files():
    layouts = {"layouts": {name.replace(".", "_"): name for name in content.layouts}}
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
        with ThreadPoolExecutor(os.cpu_count()) as pool:
            list(pool.map(lambda step: step[2](), due))

    def _stage(self, name, files):
        (self._work / name).mkdir(exist_ok=True)
        keep_only(self._work / name, files)
        write_files(self._work / name, files)

    def _textures(self):
        folder = self._work / "textures"
        for family, names in content.ATLASES.items():
            drawings = {name: drawing for name, (home, drawing) in content.frames.items() if home == family}
            for name, page in zip(names, atlas.pack(family, drawings, len(names))):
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
