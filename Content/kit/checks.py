"""Finds what the sources promise each other and do not keep."""

import re

from kit import content, trees

TEXT_KEYS = ("tid", "TID", "InfoTID")
PLACEHOLDER = re.compile(r"<\w+>|%\d*[dsf]")


def faults():
    return content.Shelf.clashes + list(_text_faults()) + list(_reference_faults())


def _text_faults():
    for tid, languages in content.texts.items():
        if "." in tid:
            yield f'text "{tid}" has a "." in its id'
        if not all(languages.get(language) for language in content.LANGUAGES):
            yield f'text "{tid}" needs all of {", ".join(content.LANGUAGES)}'
        elif len({frozenset(PLACEHOLDER.findall(text)) for text in languages.values()}) > 1:
            yield f'text "{tid}" has different placeholders in its languages'


def _reference_faults():
    for shelf in (content.trees, content.layouts, content.models):
        for name, tree in shelf.items():
            for key, value in trees.walk(tree):
                if not isinstance(value, str) or not value:
                    continue
                if key in TEXT_KEYS and value not in content.texts:
                    yield f'{shelf.kind} "{name}" names the missing text "{value}"'
                if key == "displayFrame" and "@" not in value and value not in content.frames:
                    yield f'{shelf.kind} "{name}" names the missing frame "{value}"'
