"""Writes Python values as the JSON of configuration trees."""

import json

from kit.palette import Color
from kit.svg import number


def plain(value):
    """Tuples become geometry texts such as "{1, 2}", colours their three fractions, and None values go."""
    if isinstance(value, dict):
        return {str(key): plain(child) for key, child in value.items() if child is not None}
    if isinstance(value, list):
        return [plain(child) for child in value if child is not None]
    if isinstance(value, Color):
        # The reader truncates, so each fraction aims a little above its byte.
        return plain(tuple(min(1, (channel + 0.4) / 255) for channel in value.channels))
    if isinstance(value, tuple):
        return "{" + ", ".join(plain(part) if isinstance(part, tuple) else number(part, 4) for part in value) + "}"
    if isinstance(value, float):
        return round(value, 6)
    return value


def encode(value):
    return json.dumps(plain(value), ensure_ascii=False).encode()


def walk(value):
    """Every (key, value) pair at any depth."""
    children = value.items() if isinstance(value, dict) else (("", child) for child in value)
    for key, child in children:
        yield key, child
        if isinstance(child, (dict, list)):
            yield from walk(child)
