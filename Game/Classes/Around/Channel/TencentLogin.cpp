/*
 * Starts two separate Java logins and passes each answer to the function given with the login.
 * Each class keeps its target and function in statics, so a second Login replaces the receiver of
 * the first. The pair stays after an answer, and both classes report under the same event ids.
 */
#include "Around/Channel/TencentLogin.h"

#include "Around/Bridge/CSysUtil.h"
#include "Around/Bridge/JniCalls.h"
#include "Around/Channel/ChannelTable.h"
#include "Engine/Base/Log.h"

namespace kro::Game::Around::third {
namespace {

using Jni::CSysUtil;
using KVTR::kWeiboLoginEvent;
using KVTR::kWeiboLogoutEvent;

constexpr std::string_view kAgentClass = "cn/morvu/kro/TencentAgent";
constexpr std::string_view kChannelClass = "cn/morvu/kro/TencentChannel";

constexpr int kCanceled = -1;
constexpr int kUnknownSex = -1;

// An attempt that fails is reported twice, first as "Call" and then as "CallFail".
bool callAndReport(std::string_view javaClass, std::string_view method, std::string_view event) {
    CSysUtil::TCAgentEvent(event, "Call");
    const bool made = Jni::JNI_CallVoidMethodReturnVoid(javaClass, method);
    if (!made)
        CSysUtil::TCAgentEvent(event, "CallFail");
    return made;
}

}  // namespace

bool CTencentAgent::Login(engine::Object* target, Function function) {
    // Stored before Java is called, so the receiver is in place however soon the answer comes.
    s_pTargetOnLogin = target;
    s_pFuncOnLogin = std::move(function);
    return callAndReport(kAgentClass, "Login", kWeiboLoginEvent);
}

bool CTencentAgent::Logout() {
    return callAndReport(kAgentClass, "Logout", kWeiboLogoutEvent);
}

void CTencentAgent::OnLoginComplete(int code, const char* oid, const char* nick, const char* head, int sex) {
    engine::log::info("OnLoginComplete:", code);  // The oid would be the account's password.
    // Local copies keep the target and function alive if the function starts another login, which
    // overwrites the statics.
    const engine::Ref<engine::Object> target = s_pTargetOnLogin;
    if (const Function function = s_pFuncOnLogin; target && function) {
        if (code == 0)
            function(code, oid, nick, head, sex);
        else
            function(code, nullptr, nullptr, nullptr, kUnknownSex);
    }
    // Reported even when nobody was there to be told.
    CSysUtil::TCAgentEvent(kWeiboLoginEvent, code == 0 ? "Success" : code == kCanceled ? "Canceled" : "Fail");
}

bool TencentChannel::Login(engine::Object* target, Function function) {
    s_pTargetOnLogin = target;
    s_pFuncOnLogin = std::move(function);
    return callAndReport(kChannelClass, "Login", kWeiboLoginEvent);
}

bool TencentChannel::Logout() {
    return callAndReport(kChannelClass, "Logout", kWeiboLogoutEvent);
}

// Unlike the agent's answer, this one sends no event about the outcome.
void TencentChannel::OnLoginComplete(int code, const char* text) {
    const engine::Ref<engine::Object> target = s_pTargetOnLogin;
    if (const Function function = s_pFuncOnLogin; target && function)
        function(code, code == 0 ? text : nullptr);
}

}  // namespace kro::Game::Around::third
