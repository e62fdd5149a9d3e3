"""The home screen over the village."""

from kit import content
from kit.nodes import node

content.layout("ui/layout/self.json", node("View"))
