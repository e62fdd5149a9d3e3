"""The dialogs of codes, the settings and the help page."""

from kit import content
from ui.blocks import button, buttons, caption, dialog, text
from ui.progress_art import field

CODE = WIDTH, HEIGHT = 760, 440


def code_dialog(layout, class_name, title):
    content.layout(
        layout,
        dialog(
            class_name,
            CODE,
            field((560, 90), anchorPoint=(0.5, 0.5), position=(WIDTH / 2, 250), bind="textfieldBG@root"),
            buttons(button("OnBtnOK", "TID_BUTTON_OKAY", size=(260, 88), position=(WIDTH / 2, 92))),
            title=title,
        ),
    )


code_dialog("ui/dialog/giftcodedlg.json", "CCGiftCodeDlg", "TID_PROGRESS_GIFT_TITLE")
code_dialog("ui/dialog/invitecodedlg.json", "CCInviteCodeDlg", "TID_PROGRESS_INVITE_TITLE")

SETTINGS = 1000, 740
LEFT, RIGHT = 280, 640


def row(tid, y):
    return text(tid, 32, anchorPoint=(1, 0.5), position=(LEFT + 100, y))


def switch(name, y):
    """Two buttons in one place; the game shows the one of the switch's state."""
    return [
        button(
            f"OnBtn{name}ON", "TID_PROGRESS_ON", size=(220, 80), position=(RIGHT - 120, y), bind=f"btn{name}ON@root"
        ),
        button(
            f"OnBtn{name}OFF",
            "TID_PROGRESS_OFF",
            size=(220, 80),
            color="gray",
            position=(RIGHT - 120, y),
            bind=f"btn{name}OFF@root",
        ),
    ]


LANGUAGES = (("OnBtnChinese", "中文"), ("OnBtnEnglish", "English"), ("OnBtnRussian", "Русский"))
# The three stand in a row after the row's name, and keep off the panel's right frame.
LANGUAGE_W, LANGUAGE_LEFT = 180, LEFT + 115
content.layout(
    "ui/dialog/settingdlg.json",
    dialog(
        "CCSettingDlg",
        SETTINGS,
        row("TID_PROGRESS_MUSIC", 580),
        row("TID_PROGRESS_SOUND", 480),
        row("TID_PROGRESS_LANGUAGE", 380),
        buttons(
            *switch("Music", 580),
            *switch("Sound", 480),
            *(
                button(
                    handler,
                    caption(words, 30, position=(LANGUAGE_W / 2, 44)),
                    size=(LANGUAGE_W, 80),
                    color="blue",
                    position=(LANGUAGE_LEFT + LANGUAGE_W / 2 + (LANGUAGE_W + 10) * i, 380),
                )
                for i, (handler, words) in enumerate(LANGUAGES)
            ),
            button(
                "OnBtnLogin",
                "TID_PROGRESS_ACCOUNT_LOGIN",
                size=(300, 80),
                color="orange",
                position=(500, 270),
                bind="btnLogin@root",
            ),
            button(
                "OnBtnLogout",
                "TID_PROGRESS_ACCOUNT_LOGOUT",
                size=(300, 80),
                color="red",
                position=(500, 270),
                bind="btnLogout@root",
            ),
            button("OnBtnAbout", "TID_PROGRESS_HELP", size=(260, 80), color="blue", position=(330, 160)),
            button("OnBtnHelp", "TID_PROGRESS_FEEDBACK", size=(260, 80), color="blue", position=(670, 160)),
        ),
        text(size=22, position=(SETTINGS[0] / 2, 60), bind="labelVersion@root"),
        title="TID_PROGRESS_SETTINGS_TITLE",
    ),
)

HELP = 900, 560
content.layout(
    "ui/dialog/helpdlg.json",
    dialog(
        "CCHelpDlg",
        HELP,
        text("TID_PROGRESS_HELP_TEXT", 30, box=(780, 0), position=(HELP[0] / 2, 250)),
        title="TID_PROGRESS_HELP_TITLE",
    ),
)
