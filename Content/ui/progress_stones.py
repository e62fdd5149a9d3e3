"""The magic stone dialogs: the merging workbench, the chart of what stones do, and the picker of a building's stone."""

from kit import content
from kit.nodes import sprite
from ui.blocks import GEM_ICON, TITLE_HEIGHT, button, buttons, caption, dialog, picture_button, placeholder, text
from ui.progress_art import PLATE, SLOT, board

MERGE = WIDTH, HEIGHT = 1200, 760
ROW = 520
# The workbench and the chart swap places by a button on the left of their title bands.
SWAP_BUTTON = (220, 70)


def swap_place(size):
    return (SWAP_BUTTON[0] / 2 + 30, size[1] - TITLE_HEIGHT / 2 - 4)


content.layout(
    "ui/dialog/mergestonedlg.json",
    dialog(
        "CCMergeStoneDlg",
        MERGE,
        board((WIDTH - 60, 310), position=(WIDTH / 2, 195), anchorPoint=(0.5, 0.5)),
        placeholder((WIDTH - 100, 290), anchorPoint=(0, 0), position=(50, 50), bind="ItemsNode@root"),
        sprite(PLATE, position=(190, ROW), bind="spritePlate@root"),
        text("TID_PROGRESS_MERGE_HINT", 28, position=(560, ROW + 95)),
        buttons(
            *(
                picture_button(
                    "OnBtnPlateStone", sprite(SLOT), position=(420 + 140 * i, ROW), bind=f"stonePos{i + 1}@root"
                )
                for i in range(3)
            ),
            button(
                "OnBtnMerge",
                caption("TID_PROGRESS_MERGE_BUTTON", 30, position=(100, 48)),
                caption("0", 34, tag=110, anchorPoint=(1, 0.5), position=(238, 48)),
                sprite(GEM_ICON, position=(270, 48), scale=0.7),
                size=(310, 88),
                position=(990, ROW - 50),
                bind="btnMerge@root",
            ),
            # Where the chart that it opens has its way back.
            button("OnBtnInfo", "TID_PROGRESS_STONE_INFO", size=SWAP_BUTTON, color="blue", position=swap_place(MERGE)),
        ),
        text(size=28, box=(360, 0), position=(990, ROW + 70), bind="labelResult@root"),
        text(size=22, position=(990, ROW + 20), bind="labelFailRate@root"),
        title="TID_PROGRESS_MERGE_TITLE",
    ),
)

INFO = 1200, 760
content.layout(
    "ui/dialog/magicstoneinfodlg.json",
    dialog(
        "CCMagicStoneInfoDlg",
        INFO,
        *(
            board((1100, 190), anchorPoint=(0.5, 0.5), position=(600, y), bind=f"{colour}BG@root")
            for colour, y in (("red", 555), ("purple", 350), ("blue", 145))
        ),
        buttons(
            button("OnBtnBack", "TID_PROGRESS_BACK", size=SWAP_BUTTON, color="blue", position=swap_place(INFO))
        ),
        title="TID_PROGRESS_INFO_TITLE",
    ),
)

EMBED = 900, 380
content.layout(
    "ui/dialog/embedstonedlg.json",
    dialog(
        "CCEmbedStoneDlg",
        EMBED,
        board((840, 170), anchorPoint=(0.5, 0.5), position=(450, 205)),
        placeholder((800, 150), anchorPoint=(0, 0), position=(50, 130), bind="ItemsNode@root"),
        buttons(button("OnBtnUpload", "TID_PROGRESS_EMBED_TAKE_OUT", size=(240, 72), color="red", position=(450, 72))),
        title="TID_PROGRESS_EMBED_TITLE",
        closable=False,
    ),
)
