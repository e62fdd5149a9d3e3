#include "Around/Channel/SdkChannel.h"

#include "Around/AppGlobal.h"
#include "Around/Bridge/CSysUtil.h"
#include "Around/Bridge/JniCalls.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "GameApplication.h"
#include "KroFramework/Utilities/JsonReader.h"

namespace KVTR {

using kro::Game::Around::Jni::CSysUtil;

KVTRIChannel* SdkChannel::init() {
    _channelName = _row.name;
    return KVTRIChannel::init();
}

bool SdkChannel::login() {
    if (!_row.logsInAtLaunch) {
        sceneStarter();
        return true;
    }
    _loginTarget.reset();
    AppGlobal::s_inst->loginCanceled = _row.loginMayGoUnanswered;
    if (callSdk("Login", _row.failures.launchLogin))
        return true;

    // No answer will come, so the game goes on with the account that it has.
    noteAnswer();
    sceneStarter();
    return false;
}

bool SdkChannel::login(engine::Object* target, Callback callback) {
    // Most channels report a login under the logout's id, which is where their reports are filed.
    CSysUtil::TCAgentEvent(_row.logsInAtLaunch ? kWeiboLogoutEvent : kWeiboLoginEvent, "Call");
    KVTRIChannel::login(target, std::move(callback));
    return callSdk("Login", _row.failures.callerLogin);
}

bool SdkChannel::logout(Callback callback) {
    KVTRIChannel::logout(std::move(callback));
    return callSdk("Logout", _row.failures.logout);
}

void SdkChannel::OnLogin(int code, const char* text) {
    // An answer to a caller goes to that caller alone.
    if (code == 0 && acceptAccount(text ? text : ""))
        return;
    // A channel that does not log in at launch has started the game already.
    if (_row.logsInAtLaunch)
        startSceneAfter(_row.startDelay);
}

void SdkChannel::OnLogIn(int code, const char* json) {
    noteAnswer();
    const auto answer = kro::Utilities::readJson(json ? json : "");
    OnLogin(code, answer ? answer->get("userId", "").c_str() : nullptr);
}

void SdkChannel::OnLogout(int code, const char* text) {
    if (code == 0)
        AppGlobal::s_inst->SetLocalAccountWithDeviceID();
    if (const Callback callback = _logoutCallback)
        callback(code, text);
}

void SdkChannel::sceneStarter() {
    GameApplication::shared()->startLoadingScene();
}

void SdkChannel::startSceneAfter(float seconds) {
    engine::Director::shared().scheduler().scheduleOnce(this, "sceneStarter", seconds,
                                                        [this](float) { sceneStarter(); });
}

void SdkChannel::noteAnswer() const {
    AppGlobal::s_inst->loginCanceled = false;
}

bool SdkChannel::acceptAccount(const std::string& userId) {
    if (_row.platformId) {
        if (userId.empty())
            return false;
        AppGlobal::s_inst->SetLocalAccount(userId, *_row.platformId);
        engine::log::info("登陆成功，设置本地账号 ：platform_id: ", *_row.platformId);
    }
    // Copies, because the callback may start another login.
    const engine::Ref<engine::Object> target = _loginTarget;
    const Callback callback = _loginCallback;
    if (!target || !callback)
        return false;
    callback(0, userId.c_str());
    return true;
}

bool SdkChannel::callSdk(std::string_view method, std::string_view failureEvent) const {
    const bool made = kro::Game::Around::Jni::JNI_CallVoidMethodReturnVoid(_row.javaClass, method);
    if (!made && !failureEvent.empty())
        CSysUtil::TCAgentEvent(failureEvent, "CallFail");
    return made;
}

}  // namespace KVTR
