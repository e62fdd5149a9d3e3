/*
 * Ties each channel row to a function that hands out its channel object, and finishes the logins
 * that need a ticket exchanged. OnGetUserInfo receives the ticket and posts the request that the
 * subclass's exchangeRequest builds. The reply goes to onHttpRequestCompleted, which stores the
 * account through acceptAccount before tellSdk hands it back to the Java side.
 */
#include "Around/Channel/Channels.h"

#include <algorithm>
#include <array>

#include "Around/AppGlobal.h"
#include "Around/Bridge/JniCalls.h"
#include "Around/Web/WebCoding.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/HttpClient.h"
#include "KroFramework/Utilities/JsonReader.h"

namespace KVTR {
namespace {

using kro::Game::Around::Jni::JNI_CallStringMethodReturnVoid;

constexpr int kHttpOk = 200;

// The shared() functions return different pointer types, so this wrapper converts them to the one
// signature that the table holds. A null from sharedOf stays null.
template <class Channel>
SdkChannel* share() {
    return Channel::shared();
}

// Building the table creates no channel; an object is made only when an entry's function is
// called.
constexpr std::array kChannelClasses{
    ChannelClass{k360, share<KVTR360Channel>},          ChannelClass{kXiaoMi, share<KVTRIXiaoMiChannel>},
    ChannelClass{kGfan, share<KVTRGfanChannel>},        ChannelClass{kAndroid91, share<KVTRIAndroid91Channel>},
    ChannelClass{kWdj, share<KVTRWdjChannel>},          ChannelClass{kLinkTech, share<KVTRILinkTechChannel>},
    ChannelClass{kKuaiWan, share<KVTRKuaiWanChannel>},  ChannelClass{kHuaWei, share<KVTRIHuaWeiChannel>},
    ChannelClass{kOpenIAB, share<KVTRIOpenIABChannel>}, ChannelClass{kYiDongMM, share<KVTRIYiDongMMChannel>},
    ChannelClass{kNormal, share<KVTRINormalChannel>},
};

}  // namespace

std::span<const ChannelClass> channelClasses() {
    return kChannelClasses;
}

// The match is exact, and the result points into the static table, so it never goes stale.
const ChannelClass* findChannelClass(std::string_view metaValue) {
    const auto found =
        std::ranges::find(kChannelClasses, metaValue, [](const ChannelClass& entry) { return entry.row.metaValue; });
    return found != kChannelClasses.end() ? &*found : nullptr;
}

void TicketChannel::OnGetUserInfo(int code, const char* ticket) {
    engine::log::info("OnResult ====> ", code);
    // Comes before the code is checked, so that a failure also counts as an answer and clears
    // loginCanceled.
    noteAnswer();
    if (code != 0) {
        startSceneAfter(kStartDelayAfterFailure);
        return;
    }
    // The captured Ref keeps the channel alive until the reply, even if destroyShared runs
    // meanwhile. The ticket is encoded because exchangeRequest appends it as it stands: "a+b" goes
    // out as "a%2Bb". A null ticket is sent as an empty one.
    engine::HttpClient::shared().post(
        exchangeRequest(kro::Game::Around::Web::g_URLEncode(ticket ? ticket : "")),
        [self = engine::Ref(this)](const engine::HttpResponse& response) { self->onHttpRequestCompleted(response); });
}

void TicketChannel::onHttpRequestCompleted(const engine::HttpResponse& response) {
    engine::log::info(response.tag, " completed, HTTP status ", response.status);
    if (!response.completed || response.status != kHttpOk) {
        engine::log::info("返回信息失败！error buffer: ", response.error);
    } else if (const auto reply = kro::Utilities::readJson(response.body); !reply || reply->empty()) {
        engine::log::info("服务器不通，返回信息失败！", __func__);
    } else {
        const Account account{reply->get("userId", ""), reply->get("userName", ""), reply->get("access_token", "")};
        // The result is ignored: unlike in OnLogin, the scene starts here even when a caller has
        // been told.
        acceptAccount(account.userId);
        if (!account.userId.empty())
            tellSdk(account);
    }
    sceneStarter();
}

void KVTR360Channel::OnLogout(int code, const char* text) {
    // Even a failed logout gives up the account.
    AppGlobal::s_inst->SetLocalAccountWithDeviceID();
    // With code 0 the base resets the account once more; the logout callback runs after the reset
    // in either case.
    TicketChannel::OnLogout(code, text);
}

engine::HttpRequest KVTR360Channel::exchangeRequest(const std::string& ticket) const {
    return {AppGlobal::settings().channelAccountUrl + "/qihoo/user/get_info", "scope=pay&code=" + ticket,
            "Post_My_Data"};
}

// Without a token the SDK is given neither the name nor the id.
void KVTR360Channel::tellSdk(const Account& account) const {
    if (account.token.empty())
        return;
    JNI_CallStringMethodReturnVoid(row().javaClass, "setUserName", account.userName);
    JNI_CallStringMethodReturnVoid(row().javaClass, "setUserId", account.userId);
    JNI_CallStringMethodReturnVoid(row().javaClass, "setToken", account.token);
}

bool KVTRKuaiWanChannel::checkIsDefaultPlatform() {
    std::string id;
    int platform = 0;
    int saveTime = 0;
    const bool stored = AppGlobal::s_inst && AppGlobal::s_inst->GetLocalAccount(id, platform, saveTime);
    engine::log::info("KuaiWan_check platform ", platform);
    // With no stored account, or before AppGlobal exists, the answer is true.
    return !stored || platform != kKuaiWan.platformId;
}

bool KVTRKuaiWanChannel::logout(Callback callback) {
    // The account is given up whatever the SDK answers.
    AppGlobal::s_inst->SetLocalAccountWithDeviceID();
    return TicketChannel::logout(std::move(callback));
}

engine::HttpRequest KVTRKuaiWanChannel::exchangeRequest(const std::string& ticket) const {
    return {AppGlobal::s_inst->webBaseUrl + "/kw/userinfo", "sid=" + ticket, "fetchUserInfo"};
}

void KVTRKuaiWanChannel::tellSdk(const Account& account) const {
    JNI_CallStringMethodReturnVoid(row().javaClass, "setUserId", account.userId);
}

}  // namespace KVTR
