"""The screens that lie over the map."""

from kit import content
from kit.nodes import node

for screen in ("self", "battle", "playback"):
    content.layout(f"ui/layout/{screen}.json", node("View"))
