"""The lucky wheel and the ten prizes of a batch spin."""

import math

from kit import content
from kit.nodes import node, sprite
from ui.blocks import GEM_ICON, button, buttons, caption, dialog, text
from ui.progress_art import DOT, EMPTY_STAR, POINTER, PRIZE_BOX, STAR, WHEEL, amount, board

ROULETTE = WIDTH, HEIGHT = 1400, 860
RADIUS = 280
CENTRE = 430, 390
ICON_RADIUS, CAPTION_RADIUS = 200, 128


def around(radius, slot):
    """Where slot `slot` stands on the wheel, which turns it to the top when turned back by its rotation."""
    angle = math.radians(36 * slot)
    return RADIUS + radius * math.sin(angle), RADIUS + radius * math.cos(angle)


def markers():
    for slot in range(10):
        yield sprite(DOT, position=around(ICON_RADIUS, slot), rotation=36 * slot, bind=f"icon{slot + 1:02d}@root")
        yield caption(
            size=26, position=around(CAPTION_RADIUS, slot), rotation=36 * slot, bind=f"name{slot + 1:02d}@root"
        )


def spin_button(handler, binding, color, y):
    return button(
        handler,
        caption(size=30, tag=120, position=(110, 46)),
        amount(110, anchorPoint=(1, 0.5), position=(268, 46)),
        sprite(GEM_ICON, position=(298, 46), scale=0.6),
        size=(340, 92),
        color=color,
        position=(1110, y),
        bind=binding,
    )


RIGHT = 1110
content.layout(
    "ui/dialog/roulettedlg.json",
    dialog(
        "CCRouletteDlg",
        ROULETTE,
        sprite(WHEEL, *markers(), position=CENTRE, bind="spritePlate@root"),
        sprite(POINTER, position=(CENTRE[0], CENTRE[1] + RADIUS + 4)),
        *(sprite(EMPTY_STAR, position=(RIGHT - 80 + 80 * i, 710), scale=1.3) for i in range(3)),
        *(
            sprite(STAR, position=(RIGHT - 80 + 80 * i, 710), scale=1.3, visible=False, bind=f"star{i + 1}@root")
            for i in range(3)
        ),
        text("TID_PROGRESS_STARS", 24, position=(RIGHT, 660)),
        board((520, 130), anchorPoint=(0.5, 0.5), position=(RIGHT, 555)),
        text("TID_PROGRESS_WON", 22, anchorPoint=(0, 0.5), position=(RIGHT - 250, 605)),
        *(sprite(DOT, position=(RIGHT - 205 + 82 * i, 555), bind=f"own{i + 1:02d}@root") for i in range(6)),
        *(caption(size=22, position=(RIGHT - 205 + 82 * i, 512), bind=f"own{i + 1:02d}_n@root") for i in range(6)),
        node(
            "node",
            None,
            board((520, 150), anchorPoint=(0, 0)),
            text("TID_PROGRESS_GRAND_PRIZE", 24, position=(330, 120)),
            caption(size=28, box=(320, 0), anchorPoint=(0.5, 0.5), position=(330, 60), bind="br_name@root"),
            contentSize=(520, 150),
            anchorPoint=(0.5, 0.5),
            position=(RIGHT, 385),
            bind="bigrewordbg@root",
        ),
        buttons(
            spin_button("OnBtnCommit", "btnCommit@root", "green", 230),
            spin_button("OnBtnBatchCommit", "btnBatchCommit@root", "blue", 110),
        ),
        title="TID_PROGRESS_ROULETTE_TITLE",
    ),
)

BATCH = 1200, 620
SLOT_SIDE = 110


def batch_slot(index):
    x, y = 200 + 200 * (index % 5), 420 if index < 5 else 235
    # The game puts a prize's icon above and to the right of the slot's corner.
    return [
        sprite(PRIZE_BOX, position=(x, y), scale=1.2),
        sprite(DOT, position=(x - 45, y - 45), tag=100 + index),
        caption(size=24, position=(x, y - 82), tag=200 + index),
    ]


content.layout(
    "ui/dialog/batchrolldlg.json",
    dialog(
        "CCBatchRollDlg",
        BATCH,
        *(part for index in range(10) for part in batch_slot(index)),
        buttons(button("OnBtnClose", "TID_BUTTON_OKAY", size=(240, 80), position=(600, 74), bind="btnOK@root")),
        title="TID_PROGRESS_BATCH_TITLE",
    ),
)
