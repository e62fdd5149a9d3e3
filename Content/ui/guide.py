"""The guide for new players: its steps in order, each an overlay with the owl who explains it.

Every step ends with one advance of the guide, which the screens make when the player has done what the step asks:
the first screen and every later one, a tap on a step that says "next", selecting the town hall, the upgrade dialog
opening and starting, an upgrade or construction finishing while a building is selected, the shop's page opening, a
building bought and placed, the barrack opening, the twentieth training tap, twenty troops trained, the battle dialog
opening and the name card closing. So the list mirrors those, one step each, in the order that a new player meets them.
"""

from kit import content, svg
from kit.nodes import node, sprite
from kit.palette import BARK, CREAM, INK, ORANGE, PARCHMENT, YELLOW
from ui import battle_dialogs
from ui.blocks import Stretchy, picture, text
from world import rig
from world.animals import ANIMALS

SCREEN = WIDTH, HEIGHT = 1650, 980

ARROW = picture(
    "guide/arrow",
    72,
    96,
    svg.path("M22 4H50V50H68L36 92L4 50H22Z", svg.linear(YELLOW, ORANGE), **svg.outline(4, BARK)),
)
FINGER = picture(
    "guide/finger",
    80,
    110,
    svg.path(
        "M30 8Q40 2 44 12V52Q58 46 66 56Q74 62 72 76L66 100H26L12 70Q8 60 18 60L30 70Z",
        CREAM,
        **svg.outline(4, INK),
    ),
)
OWL = picture(
    "guide/owl",
    240,
    260,
    svg.ellipse(120, 248, 70, 10, INK, opacity=0.2),
    svg.group(rig.figure(ANIMALS["owl"], 0, "down", rig.Pose(swing=10, flap=-30)), at=(120, 246), scale=3.2),
)
BUBBLE = Stretchy(
    "guide/bubble",
    96,
    96,
    30,
    svg.rect(3, 3, 90, 90, PARCHMENT.lighter(0.5), 26, **svg.outline(4, BARK)),
)
BUBBLE_SIZE = (620, 190)


def step(
    name,
    words,
    arrow=None,
    hole=None,
    go="",
    dark=False,
    swallows=False,
    town_hall=False,
    finger=False,
    bubble_at=None,
    bubble_size=BUBBLE_SIZE,
    owl_right=False,
    arrow_turn=0,
):
    """One step. Without a hole every touch is taken; a step that does not swallow lets it through all the same. The owl
    stands left of its bubble, or right of it and comes in from the right. The arrow points down at its tip, or turned
    by `arrow_turn` degrees about it."""
    bubble_at = bubble_at or ((560, 250) if not arrow or arrow[1] > HEIGHT / 2 else (560, 700))
    width, height = bubble_size
    owl_off = width / 2 + 100
    children = [
        sprite(
            OWL,
            anchorPoint=(0.5, 0),
            position=(bubble_at[0] + (owl_off if owl_right else -owl_off), bubble_at[1] - height / 2 - 25),
            bind="girl@root",
            **({"flipX": True} if owl_right else {}),
        ),
        BUBBLE(
            bubble_size,
            text(words, 30, box=(width - 60, 0), position=(width / 2, height / 2)),
            position=bubble_at,
            bind="poptxt@root",
        ),
    ]
    if arrow:
        turn = {"rotation": arrow_turn} if arrow_turn else {}
        children.append(sprite(ARROW, anchorPoint=(0.5, 0), position=arrow, bind="arrow@root", **turn))
    if hole:
        (x, y), size = hole
        hollow = node("node", None, contentSize=size, anchorPoint=(0.5, 0.5), position=(x, y), bind="guiderhole@root")
        children.append(hollow)
    if finger:
        children.append(sprite(FINGER, anchorPoint=(0.3, 1), bind="finger@root"))
    custom = {"TouchedGo": go, "bDarkBG": dark, "bLeft": not owl_right, "bSwallows": swallows}
    if town_hall:
        custom["Mapoffset"] = "1"
    layout = f"ui/guide/{name}.json"
    content.layout(
        layout,
        node("CCGuiderLayer", None, *children, custom=custom, contentSize=SCREEN),
    )
    content.guide_step(name, layout)


# Where the arrows point, on the design screen: the tips rest on the top edge of the button to touch, unless the button
# has words above it.
# The action bar stands in the middle at the bottom: its second button when a building shows two, its third of three.
SECOND_ACTION = (887, 160)
THIRD_ACTION = (956, 160)
SHOP_BUTTON = (1538, 198)
BATTLE_BUTTON = (112, 198)
# The upgrade dialog's button, the shop's first and second rows, the barrack's first troop and its finishing.
UPGRADE_BUTTON = (1195, 234)
FIRST_ROW = (240, 600)
SECOND_ROW = (680, 600)
# The barrack's army and hint lines stand just over its troops, so the arrow points at the first troop from the left,
# under the page button.
FIRST_TROOP = (210, 400)
# The finishing button has its caption above it, so the arrow comes up from below, where the barrack has room.
FINISH_TRAINING = (1225, 646)
# Bubbles that leave the shop's title, tabs and cards, and the barrack's open troops, to be seen. The shop's stands over
# the empty foot of its panel, the owl below the cards.
UNDER_THE_CARDS = (825, 112)
OVER_THE_LOCKED = (1150, 230)
# In the upgrade dialog, under what the new level unlocks and clear of the building and its figures; it keeps below
# the small dialog that offers gems for missing gold, too.
UNDER_THE_UNLOCKS = (600, 143)
# The raid is the campaign's first mission. The battle dialog's panel stands in the middle of the screen, its map in the
# lower left corner, scrolled to its foot, where the first camp stands; the map puts its attack button under the camp
# it selects, 10 to the left, with 60 % of the button's 80 below the camp's foot. The hole takes in the camp as well,
# so that a camp won before can be chosen again.
PANEL = ((WIDTH - battle_dialogs.SIZE[0]) / 2, (HEIGHT - battle_dialogs.SIZE[1]) / 2)
FIRST_CAMP = (PANEL[0] + 30 + battle_dialogs.MISSIONS[0][0], PANEL[1] + 40 + battle_dialogs.MISSIONS[0][1])
CAMP_ATTACK = (FIRST_CAMP[0] - 10, FIRST_CAMP[1] - 48)
CAMP_AND_ATTACK = ((CAMP_ATTACK[0], CAMP_ATTACK[1] + 85), (210, 260))
# The arrow points at the button from its right, over the empty meadow, below the camp and its name.
RAID_ARROW = (CAMP_ATTACK[0] + 92, CAMP_ATTACK[1])
# The bubble covers the well of the search for other players, which the guide does not use, and leaves the mission's
# loot below it in view; the owl stands on the right of the map, clear of the camps.
OVER_THE_SEARCH = (PANEL[0] + battle_dialogs.SIDE, PANEL[1] + 310)
SEARCH_BUBBLE = (450, 350)
# Where the guide puts a bought building down, in the middle of the map: the bubble keeps above it.
OVER_THE_PLACING = (560, 700)
# In the first battle the bubble and the owl stand at the top of the screen, between the defender's panel and the
# player's purse, which a battle without a clock leaves free. They go with the first troop that lands, so that they
# neither hide a star that is won nor stay over the battle's result.
DEPLOY_BUBBLE = (560, 190)
OVER_THE_STARS = (970, 805)

step("welcome", "TID_GUIDE_WELCOME", go="next", dark=True, swallows=True)
step("townhall", "TID_GUIDE_TOWNHALL", arrow=(0, 0), town_hall=True)
step("upgrade", "TID_GUIDE_UPGRADE", arrow=SECOND_ACTION)
step("upgrade_start", "TID_GUIDE_UPGRADE_START", arrow=UPGRADE_BUTTON, bubble_at=UNDER_THE_UNLOCKS)
step("upgrade_finish", "TID_GUIDE_FINISH_NOW", arrow=THIRD_ACTION)
step("shop_main", "TID_GUIDE_SHOP_DEFENCE", arrow=SHOP_BUTTON)
step("shop_cannon", "TID_GUIDE_BUY_CANNON", arrow=FIRST_ROW, bubble_at=UNDER_THE_CARDS, owl_right=True)
step("place_cannon", "TID_GUIDE_PLACE", bubble_at=OVER_THE_PLACING)
step("cannon_finish", "TID_GUIDE_FINISH_NOW", arrow=SECOND_ACTION)
step("shop_main2", "TID_GUIDE_SHOP_ARMY", arrow=SHOP_BUTTON)
step("shop_barrack", "TID_GUIDE_BUY_BARRACK", arrow=SECOND_ROW, bubble_at=UNDER_THE_CARDS, owl_right=True)
step("place_barrack", "TID_GUIDE_PLACE", bubble_at=OVER_THE_PLACING)
step("barrack_finish", "TID_GUIDE_FINISH_NOW", arrow=SECOND_ACTION)
step("barrack_open", "TID_GUIDE_OPEN_BARRACK", arrow=THIRD_ACTION)
step("train", "TID_GUIDE_TRAIN", arrow=FIRST_TROOP, arrow_turn=-90, bubble_at=OVER_THE_LOCKED)
step("train_finish", "TID_GUIDE_TRAIN_FINISH", arrow=FINISH_TRAINING, arrow_turn=180)
step("battle", "TID_GUIDE_BATTLE", arrow=BATTLE_BUTTON)
# Closing this step opens the name card, whose closing moves the guide on.
step("nickname", "TID_GUIDE_NICKNAME", go="next", dark=True, swallows=True)
step(
    "raid",
    "TID_GUIDE_RAID",
    arrow=RAID_ARROW,
    arrow_turn=90,
    hole=CAMP_AND_ATTACK,
    swallows=True,
    bubble_at=OVER_THE_SEARCH,
    bubble_size=SEARCH_BUBBLE,
)
step("deploy", "TID_GUIDE_DEPLOY", go="stop", finger=True, bubble_at=OVER_THE_STARS, bubble_size=DEPLOY_BUBBLE)
step("farewell", "TID_GUIDE_FAREWELL", go="next", dark=True, swallows=True)
