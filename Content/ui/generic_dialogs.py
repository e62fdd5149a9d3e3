"""The small dialogs that any screen may open."""

from kit import content, svg
from kit.nodes import node, sprite
from kit.palette import BLUE, INK, WOOD
from ui.blocks import GEM_ICON, MIDDLE, button, buttons, dialog, panel, picture, price, slab, text

SIZE = WIDTH, HEIGHT = 760, 440
BUTTON_Y = 92


def hint(words="", **properties):
    return text(words, 30, box=(WIDTH - 90, 0), position=(WIDTH / 2, 244), **properties)


def only_button(handler, *contents, **properties):
    return buttons(button(handler, *contents, size=(280, 92), position=(WIDTH / 2, BUTTON_Y), **properties))


content.layout(
    "ui/dialog/confirmdlg.json",
    dialog(
        "CCConfirmDlg",
        SIZE,
        hint(bind="labelHint@root"),
        buttons(
            button("OnBtnClose", "TID_BUTTON_CANCEL", color="orange", position=(0, BUTTON_Y), bind="btnCancel@root"),
            button("OnBtnOK", "TID_BUTTON_OKAY", position=(0, BUTTON_Y), bind="btnOK@root"),
        ),
        title_bind="labelTitle@root",
        closable=False,
    ),
)

content.layout(
    "ui/dialog/usegemsdlg.json",
    dialog(
        "CCUseGemsDlg",
        SIZE,
        hint(bind="labelHint@root"),
        only_button("OnBtnFinishNow", *price(GEM_ICON, tag=110), bind="btnUseGems@root"),
        title_bind="labelTitle@root",
    ),
)

content.layout(
    "ui/dialog/buygemsdlg.json",
    dialog(
        "CCBuyGemsDlg",
        SIZE,
        hint("TID_POPUP_NOT_ENOUGH_DIAMONDS_TEXT"),
        only_button("OnBtnShop", "TID_BUTTON_TO_SHOP"),
        title="TID_POPUP_NOT_ENOUGH_DIAMONDS_TITLE",
    ),
)

# The game makes the buttons of the list from this frame, and makes the panel taller for each.
picture("ui/ui_3/081", 250, 74, slab(250, 74, BLUE))
TIP = picture(
    "ui/tip",
    34,
    52,
    svg.polygon([(34, 3), (3, 26), (34, 49)], WOOD),
    svg.line([(29, 6), (3, 26), (29, 46)], INK, 4),
)
content.layout(
    "ui/dialog/buttondlg.json",
    node(
        "CCButtonDlg",
        None,
        panel(
            (320, 96),
            sprite(TIP, bind="icoTip@root"),
            text(size=26, anchorPoint=(0.5, 0.8), bind="labelTitle@root"),
            position=MIDDLE,
            bind="dialogBG@root",
        ),
    ),
)
