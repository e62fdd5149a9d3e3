"""The models of everything that stands on the map's cells, assembled from the tables and the pictures."""

import math
from dataclasses import dataclass
from typing import Callable

from kit import content, svg
from kit.nodes import animation, component, entity, flip_book, holder, keyframes, setting, sprite
from kit.palette import PINK, PURPLE, RED, WHITE, YELLOW
from world import defense_art as defense, props, village_art as village
from world.iso import DETAIL, HALF_CELL_HEIGHT, HALF_CELL_WIDTH, Canvas, edge, moved, offset

CANVASES = {1: Canvas(124, 104, 40), 2: Canvas(180, 130, 72), 3: Canvas(268, 220, 112)}
HALL, FENCE = Canvas(280, 250, 116), Canvas(440, 130, 170)
TURRET, HEAP, TRINKET = Canvas(172, 120, 50), Canvas(156, 72, 62), Canvas(104, 84, 66)
HEADINGS, FILL_STEPS = 16, 5
# The pixels across and down that a range of one tile reaches.
TILE_REACH = (40.604, 29.996)


def frame(canvas, name, *shapes):
    return canvas.frame("building", f"building/{name}", *shapes)


@dataclass
class Look:
    """How a kind of building is drawn. The optional pieces are pairs of a point and what to show there."""

    picture: Callable
    canvas: Canvas = None
    load: tuple = None  # a function of the share that is full
    turret: tuple = None  # a function of the tier and the heading
    ambient: tuple = None  # frames that always play
    busy: tuple = None  # frames that play during training or research
    lookout: tuple = None  # only a point: where the defenders stand


def film(name, count, draw):
    return [frame(TRINKET, f"{name}_{phase}", draw(phase)) for phase in range(count)]


def snore(phase):
    ages = [(phase / 8 + letter) / 2 for letter in range(2)]
    return [
        svg.group(
            svg.line("M-6 -6H6L-6 6H6", PURPLE.darker(), 7),
            svg.line("M-6 -6H6L-6 6H6", WHITE, 3.5),
            at=(age * 30, -age * 60),
            scale=0.6 + age * 0.7,
            opacity=round(1 - age**3, 2),
        )
        for age in ages
    ]


SMOKE, FUMES = (
    film(name, 6, lambda phase: props.puffs(phase, color)) for name, color in (("smoke", WHITE), ("fumes", PINK))
)
SNORE = film("snore", 8, snore)

LOOKS = {
    "Town Hall": Look(village.town_hall, HALL),
    "Gold Mine": Look(village.gold_mine, load=(village.MINE_CART, village.cart_load)),
    "Elixir Pump": Look(
        village.elixir_well,
        load=(village.TROUGH, village.pool(0.53, 0.5)),
        ambient=(village.WINDMILL_HUB, film("sails", 8, village.sails)),
    ),
    "Gold Storage": Look(village.treasury, load=(village.CHEST, village.chest_load)),
    "Elixir Storage": Look(village.elixir_vat, load=(village.VAT, village.pool(0.77, 1.1))),
    "Worker Building": Look(village.lodge),
    "Troop Housing": Look(village.camp, CANVASES[3], ambient=(village.CAMP_FIRE, film("fire", 4, props.flame))),
    "Barrack": Look(village.barracks, busy=(village.BARRACKS_CHIMNEY, SMOKE)),
    "Laboratory": Look(village.laboratory, busy=(village.LABORATORY_FLASK, FUMES)),
    "Spell Forge": Look(village.spell_forge, busy=(village.CAULDRON, FUMES)),
    "Cannon": Look(defense.cannon_base, Canvas(220, 80, 90), turret=(defense.PIVOT, defense.cannon)),
    "Archer Tower": Look(defense.ranger_tower, lookout=defense.LOOKOUT),
    "Mortar": Look(defense.mortar_base, Canvas(230, 100, 96), turret=(defense.PIVOT, defense.mortar)),
    "Air Defense": Look(defense.rack_base, Canvas(220, 90, 90), turret=(defense.PIVOT, defense.fireworks)),
    "Wizard Tower": Look(defense.sage_tower, lookout=moved(defense.LOOKOUT, z=0.16)),
    "Tesla Tower": Look(defense.storm_spire, turret=(defense.SPIRE_TIP, defense.storm_crystal)),
    "Bow": Look(defense.emplacement, Canvas(220, 80, 90), turret=(defense.PIVOT, defense.ballista)),
    "Wall": Look(lambda tier: defense.wall(tier, 0)),
    "Mine": Look(defense.puffball),
    "Superbomb": Look(defense.powder_keg),
}

ARROW = frame(
    Canvas(64, 28, 28),
    "arrow",
    svg.group(
        svg.path("M-18 -8H2V-18L24 0L2 18V8H-18Z", YELLOW, **edge(YELLOW, 3)), transform="matrix(.8 .6 -.8 .6 0 0)"
    ),
)
RING = Canvas(520, 196, 196)
RANGE_RING = frame(RING, "range", svg.ellipse(0, 0, 256, 192, WHITE, fill_opacity=0.14, **svg.outline(3, WHITE)))
STONE_RING = content.frame(
    "building",
    "building/stone_ring",
    svg.Drawing(
        160,
        120,
        svg.ellipse(
            80,
            60,
            76,
            56,
            svg.radial((0.6, WHITE, 0), (1, WHITE, 0.8)),
            **svg.outline(4, WHITE),
            stroke_dasharray="14 8",
        ),
    ),
)
NO_AMMUNITION = frame(
    Canvas(56, 28, 28),
    "no_ammunition",
    svg.circle(0, 0, 22, WHITE, **svg.outline(6, RED)),
    svg.line("M-12 10L12 -10M2 -11H12V0", PURPLE.darker(0.6), 4),
    svg.line("M-15 -15L15 15", RED, 5),
)

# While a building is selected it breathes.
PULSE = {
    "type": "colors",
    "parameters": {
        "fps": 15,
        "loopCount": -1,
        "frames": [
            (shade, shade, shade, 255)
            for shade in (round(220 + 35 * math.cos(step * math.pi / 8)) for step in range(16))
        ],
    },
}
MOTIONS = {
    "show": setting(visible=True),
    "hide": setting(visible=False),
    "bounce": keyframes("scaleTo", {0.07: (1.08, 0.92), 0.16: (0.96, 1.1), 0.28: 1}),
    "pulse": PULSE,
    "calm": setting(tintTo=WHITE),
}


def arrows(side):
    reach = side / 2 + 0.5
    ways = {"right_down": (1, 0), "left_down": (0, 1), "left_up": (-1, 0), "right_up": (0, -1)}
    return holder(
        *(
            sprite(
                ARROW,
                name=name,
                position=offset((x * reach, y * reach, 0)),
                scale=1 / DETAIL,
                flipX=name.startswith("left"),
                flipY=name.endswith("up"),
            )
            for name, (x, y) in ways.items()
        ),
        name="arrows",
        visible=False,
    )


def ranges(row):
    def ring(reach, **look):
        return sprite(RANGE_RING, scale=(reach / 100 * TILE_REACH[0] / 256, reach / 100 * TILE_REACH[1] / 192), **look)

    reach = row.get("AttackRange") or row.get("TriggerRadius")
    return reach and holder(
        ring(reach),
        "MinAttackRange" in row and ring(row["MinAttackRange"], color=RED),
        name="ranges",
        visible=False,
        zOrder=-3,
    )


def standing_model(side, components, *nodes):
    """An entity stands on the front corner of its footprint, while its pictures are drawn around the middle."""
    middle = side * HALF_CELL_HEIGHT / DETAIL
    return entity(
        holder(*nodes, position=(0, middle)),
        holder(name="commonLevel", position=(0, middle + 30)),
        components=components,
    )


def selection_animations(*marks):
    """`marks` name the nodes that show while the thing is selected."""
    return {
        "Pick Up": animation(("body", "bounce"), ("mainBuilding", "pulse"), *((mark, "show") for mark in marks)),
        "Flicker": animation(("mainBuilding", "pulse")),
        "StopFlicker": animation(("mainBuilding", "calm"), *((mark, "hide") for mark in marks)),
    }


def heading(index):
    """The direction on the ground that looks along the middle of a turret frame's share of the screen's angles."""
    angle = (index + 0.5) * math.tau / HEADINGS
    across, down = math.cos(angle) / HALF_CELL_WIDTH, -math.sin(angle) / HALF_CELL_HEIGHT
    length = math.hypot(down + across, down - across)
    return (down + across) / length, (down - across) / length


class Building:
    def __init__(self, name, row):
        self.name, self.row, self.look, self.side = name, row, LOOKS[name], row["Width"]
        self.canvas = self.look.canvas or CANVASES[self.side]
        self.tiers = {
            skin: props.tier_of(level, len(row["ExportName"])) for level, skin in enumerate(row["ExportName"])
        }
        self.first = row["ExportName"][0]

    def register(self):
        for skin, tier in self.tiers.items():
            self._draw(skin, tier)
        skins = {skin: self._skin(skin, tier) for skin, tier in self.tiers.items()}
        # A cancelled upgrade puts on "building.normal", which leaves the level's pictures as they are.
        shared = {"common": {"animations": self._motions()}, "building.normal": {"inherited": "common"}}
        content.model(self.row["model"], self._nodes(), shared | skins, self._animations())

    def _draw(self, skin, tier):
        frame(self.canvas, skin, self.look.picture(tier))
        for step in range(FILL_STEPS if self.look.load else 0):
            frame(HEAP, f"{skin}_load_{step + 1}", self.look.load[1](step / (FILL_STEPS - 1)))
        for index in range(HEADINGS if self.look.turret else 0):
            frame(TURRET, f"{skin}_turret_{index + 1}", self.look.turret[1](tier, heading(index)))

    def _nodes(self):
        look, row, side = self.look, self.row, self.side
        structure = holder(
            self.canvas.sprite(f"building/{self.first}", name="mainBuilding"),
            look.load and HEAP.sprite(f"building/{self.first}_load_4", name="load", position=offset(look.load[0])),
            look.turret
            and holder(
                TURRET.sprite(f"building/{self.first}_turret_10", name="barrel"),
                name="barrelNode",
                position=offset(look.turret[0]),
            ),
            look.ambient and TRINKET.sprite(look.ambient[1][0], name="ambient", position=offset(look.ambient[0])),
            look.busy and TRINKET.sprite(look.busy[1][0], name="busy", position=offset(look.busy[0]), visible=False),
            row["BuildingClass"] == "Worker"
            and TRINKET.sprite(SNORE[0], name="snore", position=(8, 30), visible=False),
            name="structure",
        )
        return standing_model(
            side,
            self._components(),
            ranges(row),
            row["BuildingClass"] == "Defense"
            and sprite(STONE_RING, name="magicStoneCircle", scale=side / 3.4, visible=False),
            arrows(side),
            CANVASES[3].sprite(
                frame(CANVASES[3], f"site_{side}", village.building_site(side)), name="site", visible=False
            ),
            CANVASES[3].sprite(
                frame(CANVASES[3], f"rubble_{side}", village.rubble(side)), name="rubble", visible=False
            ),
            holder(structure, name="body"),
            FENCE.sprite(frame(FENCE, f"scaffold_{side}", village.scaffold(side)), name="scaffold", visible=False),
            "AmmoCount" in row
            and sprite(NO_AMMUNITION, name="empty", position=(0, 62), scale=1 / DETAIL, visible=False),
        )

    def _components(self):
        look, row, kind = self.look, self.row, self.row["BuildingClass"]
        common = [component("object", name=self.name), "upgradeable", "building"]
        if kind == "Trap":
            # No land lies under a trap, since that would give it away.
            return {
                "common": common + ["trap"],
                "self": ["creatable"],
                "battle": ["attacker", "meleeAttacker", "areaDamageMaker"],
            }
        common.append(component("landSupport", model="game.land"))
        own, battle = ["creatable"], ["attackable"]
        if look.load:
            common.append(component("storage", frameCount=FILL_STEPS, pattern="building/%s_load_%d", sprites=["load"]))
        common += {"Town Hall": ["storage"], "Wall": ["wall"], "Defense": ["magicStone"]}.get(kind, [])
        own += {"Barrack": ["barrack"], "Troop Housing": ["troopHousing"]}.get(self.name, [])
        if look.lookout:
            layouts = [[moved(look.lookout, shift, -shift) for shift in shifts] for shifts in ([0], [-0.24, 0.24])]
            common.append(
                component("warriorContainer", positions=[list(map(self.canvas.fraction, each)) for each in layouts])
            )
            battle += ["attacker", "defense"]
        if look.turret:
            rings = [{"template": f"building/{skin}_turret_%1%"} for skin in self.tiers]
            common += [
                "directionSupport",
                component("barrel", spriteName="barrel", startAngel=0, fps=20, count=HEADINGS, frames=rings),
            ]
            common += ["bow"] if "AmmoCount" in row else []
            battle += ["attacker", "defense", "rangedAttacker"]
        return {"common": common, "self": own, "battle": battle}

    def _motions(self):
        films = {
            "ambient": self.look.ambient and self.look.ambient[1],
            "busy": self.look.busy and self.look.busy[1],
            "snore": self.row["BuildingClass"] == "Worker" and SNORE,
        }
        return {
            **MOTIONS,
            **{
                name: flip_book(frames, 6 if name != "ambient" else 9, visible=True)
                for name, frames in films.items()
                if frames
            },
        }

    def _skin(self, skin, tier):
        properties = {"mainBuilding": {"displayFrame": f"building/{skin}"}}
        if self.look.turret:
            properties["barrel"] = {"displayFrame": f"building/{skin}_turret_10"}
        joints = (
            {
                f"joins_{joins}": setting(
                    displayFrame=frame(self.canvas, f"{skin}_joins_{joins}", defense.wall(tier, joins))
                )
                for joins in range(4)
            }
            if self.name == "Wall"
            else None
        )
        return {"inherited": "common", "properties": properties, "animations": joints}

    def _animations(self):
        look, row = self.look, self.row
        switched = (
            ["structure", "site", "rubble", "scaffold"] + ["busy"] * bool(look.busy) + ["empty"] * ("AmmoCount" in row)
        )

        def state(*shown, then=None):
            return animation(*((node, "show" if node in shown else "hide") for node in switched), then=then)

        animations = {
            **{skin: state("structure", then=look.ambient and "ambient") for skin in self.tiers},
            row["ExportNameConstruction"]: state("site", "scaffold"),
            row["ExportNameBuildAnim"]: state("structure", "scaffold"),
            row["ExportNameDamaged"]: state("rubble"),
            "stop_animations": animation(("arrows", "hide")),
            **selection_animations("arrows", *["ranges"] * bool(ranges(row))),
        }
        if look.ambient:
            animations["ambient"] = animation(("ambient", "ambient"), then="ambient")
        if look.busy:
            animations |= {
                f"{skin}_transition": animation(("busy", "busy"), then=f"{skin}_transition") for skin in self.tiers
            }
        if "AmmoCount" in row:
            animations[row["ExportNameUnableAttack"]] = state("structure", "empty")
        if row["BuildingClass"] == "Worker":
            animations |= {
                "startZ": animation(("snore", "snore"), then="startZ"),
                "stopZ": animation(("snore", "hide")),
            }
        if self.name == "Wall":
            # A selected wall keeps pulsing while it finds new neighbours.
            animations |= {
                f"defense_wall_lvl_{joins}": animation(("mainBuilding", f"joins_{joins}"), interrupt=False)
                for joins in range(4)
            }
        return animations


for table in ("buildings", "traps"):
    for name, row in content.table(table).items():
        Building(name, row).register()
