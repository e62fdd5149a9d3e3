#include <algorithm>
#include <utility>

#include "Around/AppGlobal.h"
#include "Around/Bridge/CSysUtil.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "Engine/Nodes/Scene.h"
#include "KroFramework/Utilities/Texts.h"

using namespace std::chrono_literals;
using engine::Director;
using kro::Game::Around::Jni::CSysUtil;
using kro::Utilities::getStringByTID;

namespace {

// After this long away the server has dropped us, so catching up would only drift further.
constexpr auto kRestartAfterAway = 300s;

constexpr int kLogoutBecauseIdle = 2;

constexpr std::string_view kReloadDialog = "reload";
constexpr std::string_view kUpdateDialog = "updateprompt";
constexpr std::string_view kForcedUpdateDialog = "forceupdateprompt";
constexpr std::string_view kExitDialog = "exit";
constexpr std::string_view kRestartDialog = "restart";

constexpr std::string_view kLaterButton = "TID_ADDED_0925_1";
constexpr std::string_view kUpdateButton = "TID_ADDED_0925_2";
constexpr std::string_view kExitButton = "TID_ADDED_0925_3";

}  // namespace

// Asleep but for the one frame after the "reload" dialog was answered.
void AppGlobal::scheduleCallback(float) {
    engine::log::info("scheduleCallback");
    Director::shared().scheduler().pauseTarget(this);
    if (std::exchange(reloadRequested, false))
        ReloadGameScene();
}

void AppGlobal::ReloadGameScene() {
    if (std::exchange(reloading, true))
        return;
    _reloadMayFail = false;
    reloadDialogShown = false;
    CSysUtil::TCAgentEvent("G_Reload");
    _shell.startReload();
}

void AppGlobal::onReloadFinished() {
    reloading = false;
    _reloadMayFail = false;
}

void AppGlobal::OnNetworkClose(int code, std::string_view reason) {
    CSysUtil::TCAgentEvent("G_NetClose", std::to_string(code));
    ShowReloadDlg(getStringByTID("TID_ERROR_POP_UP_CONNECTION_LOST_TITLE"),
                  engine::concat(getStringByTID("TID_ERROR_POP_UP_CONNECTION_LOST"), '\n', reason),
                  getStringByTID("TID_ERROR_POP_UP_CONNECTION_LOST_BUTTON"));
}

void AppGlobal::OnUserInteractionTimeout() {
    engine::log::info("OnUserInteractionTimeout");
    CSysUtil::TCAgentEvent("G_InteractionT");
    _shell.logOutOfGameServer(kLogoutBecauseIdle);
    // Back in the foreground the game would otherwise play on a connection that the server no longer serves.
    if (inBackground)
        _loggedOutAway = true;
    else
        askToReloadAfterIdling();
}

void AppGlobal::askToReloadAfterIdling() {
    engine::Scene* scene = Director::shared().getRunningScene();
    if (!scene)
        return;
    scene->runAction(engine::call([this] {
        if (reloading)
            return;
        ShowReloadDlg(getStringByTID("TID_ERROR_POP_UP_AUTO_DISCONNECTED_TITLE"),
                      getStringByTID("TID_ERROR_POP_UP_AUTO_DISCONNECTED"),
                      getStringByTID("TID_ERROR_POP_UP_AUTO_DISCONNECTED_BUTTON"));
    }));
}

void AppGlobal::onEnterBackground() {
    inBackground = true;
    engine::log::info("application entered the background");
    _backgroundTime = engine::Clock::calendar();
    CSysUtil::TCAgentEvent("G_EnterBg");
}

void AppGlobal::onEnterForeground() {
    // The user may have set the clock back meanwhile.
    const auto away =
        std::max(duration_cast<std::chrono::milliseconds>(engine::Clock::calendar() - _backgroundTime), 0ms);
    const float seconds = std::chrono::duration<float>(away).count();
    engine::log::info("application paused time:", seconds, "(s)");
    CSysUtil::TCAgentEvent("G_EnterFg");
    const bool loggedOutAway = std::exchange(_loggedOutAway, false);
    if (away > kRestartAfterAway) {
        CSysUtil::Restart();
    } else {
        _shell.catchUpTimers(seconds);
        if (loggedOutAway)
            askToReloadAfterIdling();
    }
    inBackground = false;
}

void AppGlobal::ShowReloadDlg(std::string_view title, std::string_view text, std::string_view button) {
    if (_reloadMayFail)
        onReloadFinished();
    if (reloading || std::exchange(reloadDialogShown, true))
        return;
    _reloadPrompt = {std::string(title), std::string(text), std::string(button)};
    ShowPromptDlg(title, text, button, kReloadDialog);
}

void AppGlobal::ShowUpdatePromptDlg(std::string_view title, std::string_view text) {
    listenForDialogButtons();
    CSysUtil::ShowDialog(title, text, getStringByTID(kLaterButton), getStringByTID(kUpdateButton), {}, kUpdateDialog,
                         /*cancelable=*/false);
}

void AppGlobal::ShowForceUpdatePromptDlg(std::string_view title, std::string_view text) {
    ShowPromptDlg(title, text, getStringByTID(kUpdateButton), kForcedUpdateDialog);
}

void AppGlobal::ShowExitDlg(std::string_view title, std::string_view text) {
    ShowPromptDlg(title, text, getStringByTID(kExitButton), kExitDialog);
}

void AppGlobal::ShowPromptDlg(std::string_view title, std::string_view text, std::string_view button,
                              std::string_view id) {
    listenForDialogButtons();
    CSysUtil::ShowDialog(title, text, button, {}, {}, id, /*cancelable=*/true);
}

void AppGlobal::listenForDialogButtons() {
    CSysUtil::SetOnDialogButton([this](std::string_view id, int button) { OnDialogButton(id, button); });
}

void AppGlobal::OnDialogButton(std::string_view id, int button) {
    if (button != (id == kUpdateDialog ? 2 : 1)) {
        if (id == kReloadDialog && reloadDialogShown && !reloading)
            ShowPromptDlg(_reloadPrompt.title, _reloadPrompt.text, _reloadPrompt.button, kReloadDialog);
        return;
    }

    if (id == kReloadDialog) {
        engine::log::info("FlipScene...");
        reloadRequested = true;
        reloadDialogShown = false;
        Director::shared().scheduler().resumeTarget(this);
    } else if (id == kUpdateDialog || id == kForcedUpdateDialog) {
        updateAndQuit();
    } else if (id == kExitDialog) {
        Director::shared().end();
    } else if (id == kRestartDialog) {
        CSysUtil::Restart();
    }
}

void AppGlobal::updateAndQuit() const {
    CSysUtil::LanuchBrowser(updateUrl);
    Director::shared().end();
}

bool AppGlobal::MessageBox(const std::string& title, const std::string& text, const std::function<void(int)>& callback,
                           int useGemsType) {
    const auto onResult = [callback](int result) {
        if (callback)
            callback(result);
    };
    return _shell.showConfirmDialog(title, text, onResult, useGemsType);
}
