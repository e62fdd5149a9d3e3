"""The task dialogs: the list of tasks and its twin of achievements, a finished quest, the daily login calendar, a
villager's errand and the gem mileage."""

from kit import content
from kit.nodes import node, sprite
from ui.blocks import TITLE_HEIGHT, badge, button, buttons, caption, dialog, placeholder, text
from ui.progress_art import CHEST, STAR, TODAY, amount, board, fill, reward, track

LIST = WIDTH, HEIGHT = 1300, 800
BAND = HEIGHT - TITLE_HEIGHT / 2 - 2


def tabs(current):
    """Tasks and achievements, the shown one pressed in; each with its badge."""
    entries, badges = [], []
    for index, (tid, binding) in enumerate(
        (("TID_PROGRESS_TASKS", "numTask"), ("TID_PROGRESS_ACHIEVEMENTS", "numAchivement"))
    ):
        x = 230 + 360 * index
        shown = index == current
        entries.append(
            button(
                "OnBtnNull" if shown else "OnTabClick",
                tid,
                size=(330, 76),
                color="orange" if shown else "gray",
                position=(x, BAND),
            )
        )
        badges.append(badge(position=(x + 160, BAND + 30), bind=f"{binding}@root"))
    return [buttons(*entries), *badges]


content.layout(
    "ui/dialog/tasklistdlg.json",
    dialog(
        "CCTaskListDlg",
        LIST,
        *tabs(0),
        placeholder((WIDTH - 100, HEIGHT - 160), anchorPoint=(0, 0), position=(50, 40), bind="ItemsNode@root"),
    ),
)

ROW = 1200, 150
content.layout(
    "ui/dialog/taskitem.json",
    node(
        "node",
        None,
        board((ROW[0] - 10, ROW[1] - 12), anchorPoint=(0.5, 0.5), position=(ROW[0] / 2, ROW[1] / 2)),
        caption(size=32, anchorPoint=(0, 0.5), position=(40, 108), tag=100),
        text(size=24, box=(540, 60), align="left", anchorPoint=(0, 0.5), position=(40, 52), tag=200),
        text("TID_PROGRESS_REWARD", 24, anchorPoint=(1, 0.5), position=(705, 75)),
        # The game moves the rewards to these places in their order: each holds an icon and up to "20 000".
        reward("exp", 20, position=(750, 75), tag=1000),
        reward("gems", 20, position=(895, 75), tag=2000),
        reward("gold", 20, position=(1040, 75), tag=3000),
        reward("elixir", 20, position=(1185, 75), tag=4000),
        contentSize=ROW,
    ),
)

content.layout(
    "ui/dialog/achivementdlg.json",
    dialog(
        "CCAchivementDlg",
        LIST,
        *tabs(1),
        sprite(STAR, position=(WIDTH - 290, BAND), scale=1.2),
        amount(None, anchorPoint=(0, 0.5), position=(WIDTH - 260, BAND), bind="totalAchivement@root"),
        placeholder((WIDTH - 100, HEIGHT - 160), anchorPoint=(0, 0), position=(50, 40), bind="ItemsNode@root"),
    ),
)

SMALL = 760, 460
content.layout(
    "ui/dialog/taskcompleteddlg.json",
    dialog(
        "CCTaskCompletedDlg",
        SMALL,
        text(size=30, box=(680, 0), position=(380, 300), bind="labelHint@root"),
        reward("exp", 10, position=(230, 190), bind="nodeExp@root"),
        reward("gems", 10, position=(370, 190), bind="nodeGems@root"),
        reward("gold", 10, position=(510, 190), bind="nodeGolds@root"),
        reward("elixir", 10, position=(650, 190), bind="nodeElixer@root"),
        buttons(button("OnBtnClose", "TID_PROGRESS_CLAIM", size=(260, 88), position=(380, 84))),
        title="TID_PROGRESS_TASK_DONE_TITLE",
    ),
)

DAILY = 1300, 660
DAY = 160, 270


def day(number):
    x = 110 + 180 * (number - 1)
    today = [] if number == 7 else [sprite(TODAY, position=(DAY[0] / 2, DAY[1] / 2), tag=6000, visible=False)]
    return node(
        "node",
        None,
        board(DAY, anchorPoint=(0, 0)),
        *today,
        caption("TID_PROGRESS_DAY", 26, position=(DAY[0] / 2 - 14, DAY[1] - 28)),
        caption(str(number), 30, position=(DAY[0] / 2 + 40, DAY[1] - 28)),
        anchorPoint=(0.5, 0.5),
        position=(x, 300),
        contentSize=DAY,
        bind=f"day{number:02d}@root",
    )


content.layout(
    "ui/dialog/dailylogindlg.json",
    dialog(
        "CCDailyLoginDlg",
        DAILY,
        text(size=28, box=(1150, 0), position=(650, 490), bind="labelHint@root"),
        *(day(number) for number in range(1, 8)),
        buttons(button("OnBtnClaim", "TID_PROGRESS_CLAIM", size=(280, 88), position=(650, 80))),
        title_bind="labelTitle@root",
        closable=False,
    ),
)

content.layout(
    "ui/dialog/dailyloginitem.json",
    node(
        "node",
        None,
        reward("gold", 100, icon_tag=200, position=(56, 150), tag=1000),
        reward("elixir", 100, icon_tag=200, position=(56, 80), tag=2000),
        reward("gems", 100, icon_tag=200, position=(56, 80), tag=3000),
        node("node", None, tag=8000, visible=False),
        node(
            "node",
            None,
            sprite(CHEST, position=(80, 130)),
            caption("TID_PROGRESS_BIG_DAY", 22, position=(80, 60)),
            tag=5000,
            visible=False,
        ),
        node("node", None, caption("TID_PROGRESS_TODAY", 26, position=(80, 30), tag=300, visible=False), tag=4000),
    ),
)

NPC = 900, 540
content.layout(
    "ui/dialog/npctaskdlg.json",
    dialog(
        "CCNpcTaskDlg",
        NPC,
        caption("TID_PROGRESS_NPC_OFFER", 34, position=(450, 410), bind="labelTitle_start@root"),
        caption("TID_PROGRESS_NPC_DONE", 34, position=(450, 410), bind="labelTitle_claim@root"),
        text(size=28, box=(780, 0), position=(450, 320), bind="labelNote@root"),
        reward("exp", 20, position=(340, 210), bind="nodeExp@root"),
        reward("gems", 20, position=(540, 210), bind="nodeGems@root"),
        reward("gold", 20, position=(540, 210), bind="nodeGolds@root"),
        reward("elixir", 20, position=(540, 210), bind="nodeElixer@root"),
        buttons(
            button("OnBtnStart", "TID_PROGRESS_START", size=(260, 88), position=(450, 84), bind="btnStart@root"),
            button("OnBtnClaim", "TID_PROGRESS_CLAIM", size=(260, 88), position=(450, 84), bind="btnClaim@root"),
        ),
        title_bind="labelName@root",
    ),
)

MILEAGE = 1300, 620
BAR = 1100, 44


def mark(level):
    return node(
        "node",
        None,
        sprite(STAR, position=(0, 0), scale=0.8),
        caption(size=24, position=(0, 44), tag=3000),
        caption(str(level), 20, position=(0, -40)),
        bind=f"lv{level}@root",
    )


content.layout(
    "ui/dialog/expboxdlg.json",
    dialog(
        "CCExpBoxDlg",
        MILEAGE,
        text(size=30, box=(1150, 0), position=(650, 450), bind="expBoxDesc@root"),
        track(
            BAR,
            fill((BAR[0] - 8, BAR[1] - 8), anchorPoint=(0, 0.5), position=(4, BAR[1] / 2), bind="expBoxBar@root"),
            *(mark(level) for level in range(1, 11)),
            anchorPoint=(0.5, 0.5),
            position=(650, 320),
        ),
        text(size=26, box=(900, 0), position=(650, 150), bind="nextAward@root"),
        buttons(button("OnBtnClaim", "TID_PROGRESS_CLAIM", size=(260, 88), position=(650, 140), bind="btnClaim@root")),
        title="TID_PROGRESS_MILEAGE_TITLE",
    ),
)
