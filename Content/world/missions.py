"""The villages of the missions. Cells run from 30 to 69 both ways, and a building is placed by its largest cell."""

import itertools
import random

from kit import content

OWNER_ID = 900
FIRST_OBSTACLE_ID = 40001
# The guide has the player put troops here.
GUIDED_GROUND = set(itertools.product(range(44, 50), range(48, 55)))
SIZES = {
    name: row["Width"] for table in ("buildings", "traps", "obstacles") for name, row in content.table(table).items()
}


def fence(left, top, right, bottom, gaps=()):
    """The cells of a rectangle's edge."""
    return [
        (x, y)
        for x in range(left, right + 1)
        for y in range(top, bottom + 1)
        if (x in (left, right) or y in (top, bottom)) and (x, y) not in gaps
    ]


# For each file: the level of its buildings (or the highest a kind has), and where each kind stands.
VILLAGES = {
    "npc1.json": (
        0,
        {
            "Town Hall": [(55, 47)],
            "Cannon": [(54, 51)],
            "Gold Storage": [(58, 51)],
            "Elixir Storage": [(51, 45)],
        },
    ),
    "npc2.json": (
        0,
        {
            "Town Hall": [(49, 49)],
            "Cannon": [(53, 49)],
            "Gold Storage": [(49, 53)],
            "Elixir Storage": [(53, 53)],
            "Gold Mine": [(44, 52)],
            "Worker Building": [(52, 43)],
            "Wall": fence(46, 46, 54, 54, [(54, 50), (54, 51)]),
        },
    ),
    "npc3.json": (
        1,
        {
            "Town Hall": [(51, 51)],
            "Cannon": [(47, 51), (55, 51)],
            "Gold Storage": [(51, 45)],
            "Elixir Storage": [(51, 57)],
            "Gold Mine": [(46, 45), (56, 45)],
            "Elixir Pump": [(46, 57), (56, 57)],
            "Wall": fence(44, 48, 56, 52),
            "Mine": [(48, 54)],
        },
    ),
    "npc4.json": (
        1,
        {
            "Town Hall": [(51, 51)],
            "Archer Tower": [(44, 49)],
            "Cannon": [(58, 53), (51, 57)],
            "Gold Storage": [(44, 52)],
            "Elixir Storage": [(58, 50)],
            "Barrack": [(51, 45)],
            "Troop Housing": [(46, 60)],
            "Gold Mine": [(57, 44)],
            "Wall": fence(41, 46, 45, 53) + fence(55, 47, 59, 54),
            "Mine": [(47, 50), (53, 50)],
        },
    ),
    "npc5.json": (
        2,
        {
            "Town Hall": [(48, 48)],
            "Mortar": [(51, 51)],
            "Archer Tower": [(54, 54)],
            "Cannon": [(54, 48), (48, 54)],
            "Gold Storage": [(51, 48)],
            "Elixir Storage": [(48, 51)],
            "Gold Mine": [(60, 48), (60, 54)],
            "Elixir Pump": [(48, 60), (54, 60)],
            "Laboratory": [(42, 51)],
            "Worker Building": [(51, 42)],
            "Wall": fence(45, 45, 55, 55),
            "Mine": [(57, 50), (50, 57)],
        },
    ),
    "npc6.json": (
        2,
        {
            "Town Hall": [(51, 51)],
            "Wizard Tower": [(46, 46), (56, 56)],
            "Archer Tower": [(56, 46), (46, 56)],
            "Air Defense": [(51, 46)],
            "Cannon": [(51, 56)],
            "Gold Storage": [(46, 51)],
            "Elixir Storage": [(56, 51)],
            "Spell Forge": [(40, 51)],
            "Barrack": [(51, 40)],
            "Gold Mine": [(62, 51)],
            "Elixir Pump": [(51, 62)],
            "Wall": fence(43, 43, 57, 57, [(57, 47), (47, 57)]),
            "Mine": [(56, 47), (47, 56)],
        },
    ),
    "npc7.json": (
        3,
        {
            "Town Hall": [(51, 51)],
            "Tesla Tower": [(46, 50), (55, 51)],
            "Mortar": [(51, 46)],
            "Air Defense": [(51, 56)],
            "Cannon": [(46, 46), (56, 56)],
            "Archer Tower": [(56, 46), (46, 56)],
            "Gold Storage": [(40, 48), (62, 54)],
            "Elixir Storage": [(48, 62), (54, 40)],
            "Troop Housing": [(63, 48)],
            "Laboratory": [(40, 54)],
            "Wall": fence(43, 43, 57, 57) + fence(48, 48, 52, 52),
            "Superbomb": [(54, 60)],
            "Mine": [(59, 50), (42, 50)],
        },
    ),
    "npc8.json": (
        4,
        {
            "Town Hall": [(48, 48)],
            "Bow": [(52, 52)],
            "Gold Storage": [(52, 48)],
            "Elixir Storage": [(48, 52)],
            "Wizard Tower": [(57, 50), (43, 50)],
            "Air Defense": [(50, 43), (50, 57)],
            "Mortar": [(43, 43)],
            "Tesla Tower": [(56, 56)],
            "Cannon": [(57, 43), (43, 57)],
            "Archer Tower": [(62, 58), (58, 62)],
            "Gold Mine": [(62, 45), (62, 50)],
            "Elixir Pump": [(45, 62), (50, 62)],
            "Barrack": [(38, 47)],
            "Spell Forge": [(47, 38)],
            "Wall": fence(40, 40, 58, 58) + fence(45, 45, 53, 53),
            "Superbomb": [(56, 46), (46, 56)],
            "Mine": [(54, 54), (57, 53), (53, 57)],
        },
    ),
}


def footprint(kind, cell, margin=0):
    return set(itertools.product(*(range(edge - SIZES[kind] + 1 - margin, edge + 1 + margin) for edge in cell)))


def buildings(level, places):
    tables, taken = {**content.table("buildings"), **content.table("traps")}, set()
    for kind, cells in places.items():
        for cell in cells:
            if taken & footprint(kind, cell):
                raise ValueError(f"the {kind} at {cell} stands on another building")
            taken |= footprint(kind, cell)
            yield {"type": kind, "level": min(level, len(tables[kind]["ExportName"]) - 1), "position": cell}


def obstacles(seed, places):
    chance, kinds = random.Random(seed), list(content.table("obstacles"))
    taken = GUIDED_GROUND.union(*(footprint(kind, cell, 2) for kind in places for cell in places[kind]))
    for _ in range(40):
        kind, cell = chance.choice(kinds), (chance.randint(33, 69), chance.randint(33, 69))
        if not taken & footprint(kind, cell):
            taken |= footprint(kind, cell, 1)
            yield {"type": kind, "position": cell}


def village(file, level, places):
    return {
        "basicInfo": {
            "id": OWNER_ID,
            "level": 2 * level + 1,
            "buildings": [{"id": number, **each} for number, each in enumerate(buildings(level, places), 1)],
            "obstacles": [
                {"id": number, **each} for number, each in enumerate(obstacles(file, places), FIRST_OBSTACLE_ID)
            ],
        }
    }


for file, plan in VILLAGES.items():
    content.tree(f"battlecopy/{file}", village(file, *plan))

# Battle 1 is a proving ground that brings its own name and loot.
proving_ground = village("test.json", *VILLAGES["npc2.json"])
proving_ground["basicInfo"].update(userName="Weasel", resources=[{"type": kind, "amount": 500} for kind in (1, 2)])
content.tree("battlecopy/test.json", proving_ground)
