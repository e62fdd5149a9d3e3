"""Builds the game's content from the sources beside this file. docs/content.md describes them."""

import argparse
import importlib
import json
import sys
from pathlib import Path

from kit import checks, content, output

SOURCES = Path(__file__).resolve().parent


def read_json(path):
    try:
        return json.loads(path.read_text(encoding="utf-8"))
    except ValueError as error:
        sys.exit(f"{path}: error: {error}")


def gather():
    """Registers every table and text, then imports every topic, which registers what it makes."""
    tables = SOURCES / "tables"
    for path in sorted(tables.rglob("*.json")):
        with content.coming_from(path):
            content.tree(path.relative_to(tables).as_posix(), read_json(path))
    for path in sorted((SOURCES / "texts").rglob("*.json")):
        with content.coming_from(path):
            for tid, languages in read_json(path).items():
                content.text(tid, languages)
    for path in sorted(SOURCES.glob("*/**/*.py")):
        module = path.relative_to(SOURCES).with_suffix("").parts
        if module[0] != "kit" and module[-1] != "__init__":
            with content.coming_from(path):
                importlib.import_module(".".join(module))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--packer", type=Path, help="the program kro-pack")
    parser.add_argument("--work", type=Path, help="folder for the unpacked files, kept between builds")
    parser.add_argument("--out", type=Path, help="folder for the finished content")
    parser.add_argument("--check", action="store_true", help="build nothing, and fail on what a build warns of")
    parser.add_argument(
        "--sheet",
        nargs=2,
        metavar=("PATTERN", "PNG"),
        help="build nothing, and draw the frames whose names match a regular expression",
    )
    options = parser.parse_args()
    if not (options.check or options.sheet or (options.packer and options.work and options.out)):
        parser.error("a build needs --packer, --work and --out")

    gather()
    faults = checks.faults()
    for fault in faults:
        print(f"content: warning: {fault}", file=sys.stderr)
    if options.check:
        return 1 if faults else 0
    if options.sheet:
        output.contact_sheet(options.sheet[0], Path(options.sheet[1]))
    else:
        output.Build(options.packer, options.work, options.out).run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
