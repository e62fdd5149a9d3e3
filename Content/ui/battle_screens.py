"""The screens over a battle and over its replay."""

from kit import content
from kit.nodes import node

for screen in ("battle", "playback"):
    content.layout(f"ui/layout/{screen}.json", node("View"))
