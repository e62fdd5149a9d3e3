/*
 * Takes the player from connecting to the game server up to a completed login. connectToGameServer
 * starts the connection, OnNetworkConnected sends the login once it stands, and
 * OnNotifyLoginCompleted handles the reply. A failed connection or login offers a reload, while a
 * village under attack shows a warning and tries again after a delay.
 */
#include "Around/AppGlobal.h"
#include "Around/Bridge/CSysUtil.h"
#include "Engine/Application/Director.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/GameModel.h"
#include "Model/ModelFrontend.h"
#include "Model/Net/DataLog.h"

namespace kro::Game::Model {

using namespace Data;
using Around::Jni::CSysUtil;
using Utilities::getStringByTID;

namespace {

constexpr int kVillageUnderAttack = 31;
constexpr float kReloginDelay = 10;

// Keeps repeated login attempts from stacking up warnings. It takes the result of showing the
// dialog, so one that failed to show is tried again next time.
bool attackWarningShown = false;

void showAttackWarning() {
    if (!attackWarningShown)
        attackWarningShown = ModelFrontend::current().showLoadingDialog("ui/dialog/warningattackdlg.json",
                                                                        [] { attackWarningShown = false; });
}

/// The ids of the title and the button follow from that of the text.
void offerReload(const std::string& textId) {
    // TID_ERROR_POP_UP_LOGIN_FAILED, for example, needs two more texts that end in _TITLE and
    // _BUTTON.
    AppGlobal::s_inst->ShowReloadDlg(getStringByTID(textId + "_TITLE"), getStringByTID(textId),
                                     getStringByTID(textId + "_BUTTON"));
}

}  // namespace

// Does nothing once the progress has been released, so a late call does no harm.
void GameModel::Session::advance(float share) const {
    if (connecting)
        connecting->step(share);
}

void GameModel::connectToGameServer(const std::string& host, int port) {
    CSysUtil::TCAgentEvent("G_Connect", "Call");
    // Success here means just that the attempt has begun; its outcome arrives in
    // OnNetworkConnected.
    if (Connect(host, static_cast<std::uint16_t>(port)))
        return;
    CSysUtil::TCAgentEvent("G_Connect", "CallFail");
    AppGlobal::s_inst->ShowExitDlg(
        getStringByTID("TID_ADDED_0925_5"),
        "网络连接失败，请检查您的网络连接，或者退出稍候再试！\n详细信息：连接游戏服务器失败");
}

void GameModel::OnNetworkConnected(const CDataEvent& event) {
    _session.advance(Session::kConnectionShare);
    const bool connected = event.get(PARAMETER_RESULT_BOOL);
    CSysUtil::TCAgentEvent("G_Connect_R", connected ? "Success" : "Fail");
    if (connected)
        sendLogin();
    else
        offerReload("TID_ERROR_POP_UP_CONNECTION_FAILED");
}

bool GameModel::sendLogin() {
    CSysUtil::TCAgentEvent("G_Login", "Call");
    if (Login(_session.userId, _session.key))
        return true;
    CSysUtil::TCAgentEvent("G_Login", "CallFail");
    LOG("Login to game server fail!");
    return false;
}

void GameModel::OnUserInfoArrived() {
    CDataManager::OnUserInfoArrived();
    // The last step has to come before the reset, after which advance has no effect.
    _session.advance(Session::kLoginReplyShare);
    _session.connecting.reset();
}

void GameModel::OnNotifyLoginCompleted(const CDataEvent& event) {
    const int result = event.get(PARAMETER_RESULT_INT);
    LOG("Login completed:%d", result);
    CSysUtil::TCAgentEvent("G_Login_R", result == 0 ? "Success" : std::to_string(result));

    if (result == 0) {
        attackWarningShown = false;
        LOG("login completed:success");
    } else if (result == kVillageUnderAttack) {
        showAttackWarning();
        // The retry ends up in OnNotifyLoginCompleted again, so it repeats for as long as the
        // server gives this answer.
        engine::Director::shared().scheduler().scheduleOnce(this, "Relogin", kReloginDelay,
                                                            [this](float) { Relogin(); });
    } else {
        offerReload("TID_ERROR_POP_UP_LOGIN_FAILED");
    }
}

void GameModel::Relogin() {
    // The old reply has to go before the new login is sent, or it could be taken for the new
    // answer.
    forgetLoginReply();
    if (sendLogin())
        RequestProcessData();
}

}  // namespace kro::Game::Model
