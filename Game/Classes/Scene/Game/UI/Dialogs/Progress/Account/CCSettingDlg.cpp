/*
 * Runs the settings dialog: the music and effect switches, the language, and the login, binding
 * and logout of a channel account. A switch changes its buttons, the saved value and the sound
 * manager together, and onEnter reads the saved value back. A login passes from OnBtnLogin to
 * OnLogin, waits briefly, then goes through reloadGameScene to OnBindAccount, which reloads the
 * game or puts this phone's account back. The steps share the local account kept by AppGlobal, so
 * each reads it afresh instead of passing it on. Callbacks that need the dialog hold a reference
 * to it, since their answers can come after it has left the screen.
 */
#include "Scene/Game/UI/Dialogs/Progress/Account/CCSettingDlg.h"

#include "Around/AppGlobal.h"
#include "Around/Bridge/CSysUtil.h"
#include "Around/KVTRIChannel.h"
#include "Around/Web/WebDelegate.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/KeyValueStore.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Sound/CMusicManager.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"

namespace kro::Game::UI {

namespace {

const Utilities::Creatable<CCSettingDlg> kCreatable{"CCSettingDlg"};
const Utilities::Creatable<CCHelpDlg> kHelpCreatable{"CCHelpDlg"};

constexpr const char* kMusicKey = "UD_KEY_MUSIC_ENABLE";
constexpr const char* kEffectKey = "UD_KEY_EFFECT_ENABLE";
constexpr const char* kHomeMusic = "home_music";
constexpr const char* kSource = "Game/Classes/Scene/Game/UI/Dialogs/Progress/Account/CCSettingDlg";
// Zero is the one binding result that goes straight on to the reload; apart from kBoundElsewhere,
// every other code counts as a failure.
constexpr int kBound = 0;
/// The channel account belongs to a village on another device.
constexpr int kBoundElsewhere = 3;
// OnLogin ends on this result without a prompt, while other failures show their code.
constexpr int kSilentLoginFailure = -1;
// Seconds between a successful login and the request to bind. While this timer is pending, onExit
// can still call the binding off.
constexpr float kBindAfter = 0.1f;
constexpr float kReloadAfter = 0.5f;

/// The account steps' lines leave out the account id, which is also its password.
template <class... Parts>
void accountLog(const Parts&... parts) {
    engine::log::info("KRO_JNI_LOG ", parts...);
}

// The id and platform mean something only when stored is true, so callers test that first.
struct LocalAccount {
    bool stored = false;
    std::string id;
    int platform = 0;
};

// Without an AppGlobal the result stays not stored. Callers rely on this: once stored is true,
// they use AppGlobal::s_inst without testing it again. The save time is read only because
// GetLocalAccount asks for it.
LocalAccount localAccount() {
    LocalAccount account;
    int savedAt = 0;
    if (AppGlobal::s_inst)
        account.stored = AppGlobal::s_inst->GetLocalAccount(account.id, account.platform, savedAt);
    return account;
}

// The pointer is borrowed from AppGlobal, which keeps the channel. It is null without an AppGlobal
// or without a channel, so both button handlers test it before use.
KVTR::KVTRIChannel* channel() {
    return AppGlobal::s_inst ? AppGlobal::s_inst->channel.get() : nullptr;
}

auto& sound() {
    return *EffectsSystem::CMusicManager::sharedInstance();
}

// Writes the same 1 or 0 that onEnter compares with 1, so the two must change together.
void store(const char* key, bool on) {
    engine::KeyValueStore& values = engine::KeyValueStore::shared();
    values.setInt(key, on ? 1 : 0);
}

}  // namespace

// The strings are the names the layout uses for its nodes and buttons; a name changed here must
// change in the layout too. The base class adds its own bindings last.
void CCSettingDlg::describe(Core::LayoutBindings& layout) {
    layout.member("btnMusicON", _btnMusicON);
    layout.member("btnMusicOFF", _btnMusicOFF);
    layout.member("btnSoundON", _btnSoundON);
    layout.member("btnSoundOFF", _btnSoundOFF);
    layout.member("btnLogin", _btnLogin);
    layout.member("btnLogout", _btnLogout);
    layout.member("labelVersion", _labelVersion);
    layout.button("OnBtnMusicON", &CCSettingDlg::OnBtnMusicON);
    layout.button("OnBtnMusicOFF", &CCSettingDlg::OnBtnMusicOFF);
    layout.button("OnBtnSoundON", &CCSettingDlg::OnBtnSoundON);
    layout.button("OnBtnSoundOFF", &CCSettingDlg::OnBtnSoundOFF);
    layout.button("OnBtnLogin", &CCSettingDlg::OnBtnLogin);
    layout.button("OnBtnLogout", &CCSettingDlg::OnBtnLogout);
    layout.button("OnBtnAbout", &CCSettingDlg::OnBtnAbout);
    layout.button("OnBtnHelp", &CCSettingDlg::OnBtnHelp);
    layout.button("OnBtnChinese", [this] {
        engine::log::info("To chinese");
        setLanguage("CN");
    });
    layout.button("OnBtnEnglish", [this] {
        engine::log::info("To English");
        setLanguage("EN");
    });
    layout.button("OnBtnRussian", [this] {
        engine::log::info("To Russian");
        setLanguage("RU");
    });
    CCDialog::describe(layout);
}

// The ON button stands for the current state, not for the action: it is visible while the setting
// is on, and tapping it turns the setting off. Either button may be missing from the layout.
void CCSettingDlg::showSwitch(engine::MenuItem* on, engine::MenuItem* off, bool enabled) {
    if (on)
        on->setVisible(enabled);
    if (off)
        off->setVisible(!enabled);
}

void CCSettingDlg::onEnter() {
    CCDialog::onEnter();
    const engine::KeyValueStore& values = engine::KeyValueStore::shared();
    // A key that was never saved reads as 1, so music and effects start switched on.
    showSwitch(_btnMusicON, _btnMusicOFF, values.getInt(kMusicKey, 1) == 1);
    showSwitch(_btnSoundON, _btnSoundOFF, values.getInt(kEffectKey, 1) == 1);

    const LocalAccount account = localAccount();
    if (account.stored) {
        // The account buttons appear only in Chinese, and then just one of them: login while the
        // account is this phone's, logout while it is a channel's. With the language EN both are
        // hidden. Without a stored account they stay as the layout made them.
        const bool chinese = AppGlobal::s_inst->getLanguage() == "CN";
        if (_btnLogin)
            _btnLogin->setVisible(chinese && account.platform == AppGlobal::kDevicePlatform);
        if (_btnLogout)
            _btnLogout->setVisible(chinese && account.platform != AppGlobal::kDevicePlatform);
    }
    const std::string version = AppGlobal::s_inst ? AppGlobal::s_inst->GetVersionName() : std::string{};
    // With no version name the label keeps the text it has from the layout.
    if (!version.empty())
        setText(_labelVersion, filledText("TID_KRO_VERSION_STRING", {{"<version>", version}}));
}

// Handles a tap on the button that shows music as on, and so turns it off. The running music is
// stopped as well as disabled.
void CCSettingDlg::OnBtnMusicON() {
    playClick();
    showSwitch(_btnMusicON, _btnMusicOFF, false);
    store(kMusicKey, false);
    sound().setEnableMusic(false);
    sound().stopMusic();
}

void CCSettingDlg::OnBtnMusicOFF() {
    playClick();
    showSwitch(_btnMusicON, _btnMusicOFF, true);
    store(kMusicKey, true);
    // Music is enabled before the home music is asked for, so playMusic is called with the setting
    // already on.
    sound().setEnableMusic(true);
    sound().playMusic(kHomeMusic, true);
}

void CCSettingDlg::OnBtnSoundON() {
    playClick();
    showSwitch(_btnSoundON, _btnSoundOFF, false);
    store(kEffectKey, false);
    // Only the setting changes here; unlike the music switch, nothing is stopped or started.
    sound().setEnableEffect(false);
}

void CCSettingDlg::OnBtnSoundOFF() {
    playClick();
    showSwitch(_btnSoundON, _btnSoundOFF, true);
    store(kEffectKey, true);
    sound().setEnableEffect(true);
}

void CCSettingDlg::OnBtnLogin() {
    playClick();
    engine::log::info(" ", kSource, " : ", __LINE__, " : OnBtnLogin");
    const LocalAccount account = localAccount();
    // Only this phone's own account can be taken to a channel login; one that already belongs to a
    // channel has the logout button instead.
    if (!account.stored || account.platform != AppGlobal::kDevicePlatform || !channel())
        return;
    // The reference in the callback keeps the dialog alive until the channel has answered, even if
    // the player closes it meanwhile.
    const engine::Ref<CCSettingDlg> self = this;
    channel()->login(this, [self](int result, const char* accountId) { self->OnLogin(result, accountId); });
}

// Zero leads on to the binding, kSilentLoginFailure ends quietly, and any other result is shown
// with its number: a result of 5 gives a message ending in 5.
void CCSettingDlg::OnLogin(int result, const char* /*accountId*/) {
    accountLog("CCSettingDlg::OnLogin result:", result);
    if (result == kSilentLoginFailure)
        return;
    if (result == 0) {
        // A dialog that has left the scene has been through onExit already, so nothing there would
        // catch a timer started now. The binding is dropped at once instead.
        if (!isRunning()) {
            dropBinding();
            return;
        }
        const engine::Ref<CCSettingDlg> self = this;
        // The timer's name is its key: onExit, dropBinding and reloadGameScene look for the same
        // string.
        scheduleOnce("reloadGameScene", kBindAfter, [self](float) { self->reloadGameScene(); });
        return;
    }
    const std::string text = "微博登录失败，错误码：" + std::to_string(result);
    accountLog("CCSettingDlg::OnLogin result:", text);
    prompt(text, engine::kRed);
}

void CCSettingDlg::onExit() {
    // A pending timer means that the login succeeded but the binding has not been asked for. Once
    // reloadGameScene has run, the timer is gone, and OnBindAccount settles the account instead.
    if (isScheduled("reloadGameScene"))
        dropBinding();
    CCDialog::onExit();
}

// The binding waits for the dialog, which is gone, while the channel has stored its account already. That account,
// bound to nothing, would log in to a village of its own; this phone's account keeps the player's, and the login
// button offers the binding again.
void CCSettingDlg::dropBinding() {
    unschedule("reloadGameScene");
    AppGlobal::s_inst->SetLocalAccountWithDeviceID();
}

// Asks the server to bind the channel account; the scene itself is reloaded only after
// OnBindAccount gets a good answer.
void CCSettingDlg::reloadGameScene() {
    unschedule("reloadGameScene");
    const LocalAccount account = localAccount();
    if (!account.stored)
        return;
    // The account is read again because the channel stores its own at login. If this phone's
    // platform still stands there, there is no channel account to bind, and the player is told so.
    if (account.platform == AppGlobal::kDevicePlatform) {
        accountLog("CCSettingDlg::reloadGameScene, nPlatformID: ", account.platform);
        accountLog("CCSettingDlg::reloadGameScene, TID_KRO_BINDACCOUNT_FAIL: ",
                   Utilities::getStringByTID("TID_KRO_BINDACCOUNT_FAIL"));
        promptRefusal("TID_KRO_BINDACCOUNT_FAIL");
        return;
    }
    Around::Jni::CSysUtil::TCAgentEvent("G_BindAccount", "Call");
    accountLog("CCSettingDlg::reloadGameScene go WebDelegate::getInstance()->BindAccount, nPlatformID: ",
               account.platform);
    const engine::Ref<CCSettingDlg> self = this;
    // The account id goes in twice because it also serves as the password.
    Around::Web::WebDelegate::getInstance()->BindAccount(account.id, account.id, account.platform, 0,
                                                         AppGlobal::s_inst->mobileId,
                                                         [self](int code) { self->OnBindAccount(code); });
}

// Ends the binding in one of three ways: kBound reloads the game with the channel account,
// kBoundElsewhere lets the player choose, and any other code goes back to this phone's account and
// shows the number.
void CCSettingDlg::OnBindAccount(int result) {
    Around::Jni::CSysUtil::TCAgentEvent("G_BindAccount_R", std::to_string(result));
    accountLog("CCSettingDlg::OnBindAccount, Enter: nResult: ", result);
    if (result == kBound) {
        if (_btnLogin)
            _btnLogin->setVisible(false);
        if (_btnLogout)
            _btnLogout->setVisible(true);
        AppGlobal::s_inst->ReloadGameScene();
        return;
    }
    if (result == kBoundElsewhere) {
        const std::string hint =
            "您的帐号之前有绑定其他手机，是否需要加载之前的帐号数据。\n【确定】加载之前的帐号数据进行游戏\n"
            "【取消】继续用本手机帐号进行游戏";
        // The answer handler captures nothing from the dialog, so it works even when the dialog is
        // gone by the time the player answers.
        AppGlobal::s_inst->MessageBox(
            Utilities::getStringByTID("TID_ADDED_0925_42"), hint,
            [](int answer) {
                // Answer 1 leaves the channel account stored, so the reload goes on with that one.
                // Any other answer replaces it and needs no reload.
                if (answer == 1)
                    AppGlobal::s_inst->ReloadGameScene();
                else
                    // Going on with this phone's account, as the hint promises.
                    AppGlobal::s_inst->SetLocalAccountWithDeviceID();
            },
            /*useGemsType=*/2);
        return;
    }
    // The channel stored its account before the binding was tried; without it the next login is this device's.
    AppGlobal::s_inst->SetLocalAccountWithDeviceID();
    const std::string text = Utilities::getStringByTID("TID_ADDED_0925_44") + std::to_string(result);
    accountLog("CCSettingDlg::OnBindAccount, Enter2: result: ", text);
    prompt(text, engine::kRed);
}

void CCSettingDlg::OnBtnLogout() {
    playClick();
    engine::log::info(" ", kSource, " : ", __LINE__, " : OnBtnLogout");
    const LocalAccount account = localAccount();
    if (!account.stored)
        return;
    accountLog("CCSettingDlg::OnBtnLogout nPlatformID:", account.platform);
    // This phone's own account has no channel to log out of.
    if (account.platform == AppGlobal::kDevicePlatform || !channel())
        return;
    accountLog("CCSettingDlg::OnBtnLogout go channel->logout, nPlatformID:", account.platform);
    // The channel holds only the callback, so the callback holds the dialog.
    const engine::Ref<CCSettingDlg> self = this;
    channel()->logout([self](int result, const char* reason) { self->OnLogout(result, reason); });
}

// Only a result of zero goes on to the reload; after a failure the dialog stays as it was. The
// reason may be null and is used for the log alone.
void CCSettingDlg::OnLogout(int result, const char* reason) {
    accountLog("CCSettingDlg::OnLogout nResult:", result, ", strReson:", reason ? reason : "");
    if (result != 0)
        return;
    accountLog("CCSettingDlg::OnLogout go ReloadGameScene");
    const engine::Ref<CCSettingDlg> self = this;
    scheduleOnce("ReloadGame", kReloadAfter, [self](float) { self->ReloadGame(); });
}

void CCSettingDlg::ReloadGame() {
    unschedule("ReloadGame");
    AppGlobal::s_inst->ReloadGameScene();
}

// Nothing changes until the player confirms, because a new language also reloads the whole game
// scene. The handler captures just the language code, so it does not depend on this dialog living
// on.
void CCSettingDlg::setLanguage(const std::string& code) {
    openDialog(kConfirmDialog,
               {{PARAMETER_TITLE, Utilities::getStringByTID("TID_LANGUAGE_CHANGE_TITLE")},
                {PARAMETER_HINTTXT, Utilities::getStringByTID("TID_LANGUAGE_CHANGE_DESC")},
                {PARAMETER_USEGEMS_TYPE, 2}},
               [code](int, const Core::Parameters& result) {
                   if (result.get(PARAMETER_DIALOG_RETURN) != 1)
                       return;
                   AppGlobal::s_inst->setLanguage(code);
                   AppGlobal::s_inst->ReloadGameScene();
               });
}

// The settings close before the help page opens, so the help page does not lie on top of them.
void CCSettingDlg::OnBtnAbout() {
    closeDialog(nullptr);
    playClick();
    openDialog(kHelpDialog, {}, [](int, const Core::Parameters&) {});
}

void CCSettingDlg::OnBtnHelp() {
    playClick();
    Around::Jni::CSysUtil::UMeng_Feedback();
}

}  // namespace kro::Game::UI
