/*
 * Fills JavaSide's method table with the login, logout and setter methods of the configured
 * channel's Java class. Login and Logout post their answers to the main queue, and answerLogin
 * picks the callback that the channel's row asks for.
 */
#include "Around/Channel/Channels.h"
#include "Desktop/Host/JavaSide.h"
#include "Engine/Base/Text.h"
#include "Engine/Platform/MainQueue.h"

namespace kro::Desktop {
namespace {

using KVTR::AnswerForm;

void answerLogin(KVTR::SdkChannel& channel, int code, const std::string& userId) {
    switch (channel.row().answerForm) {
        case AnswerForm::UserId: channel.OnLogin(code, userId.c_str()); break;
        case AnswerForm::Json: channel.OnLogIn(code, engine::concat(R"({"userId": ")", userId, R"("})").c_str()); break;
        case AnswerForm::Ticket: dynamic_cast<KVTR::TicketChannel&>(channel).OnGetUserInfo(code, userId.c_str()); break;
    }
}

}  // namespace

// The SDK shows no screen: each device has one account with each channel.
void JavaSide::defineChannelSdk() {
    const KVTR::ChannelClass* channel = KVTR::findChannelClass(_options.channel);
    if (!channel)
        return;
    const std::string_view javaClass = channel->row.javaClass;
    // A platformId of 7 and a device id of "ab" give "7-ab"; a channel without a platformId gives
    // "0-ab".
    const std::string userId = engine::concat(channel->row.platformId.value_or(0), '-', _deviceId);

    define(javaClass, "Login", [this, channel, userId](Arguments) {
        // With no code set, nothing is posted and the login stays unanswered.
        if (const std::optional<int> code = _options.channelLoginCode)
            engine::MainQueue::post([channel, code, userId] { answerLogin(*channel->shared(), *code, userId); });
    });
    define(javaClass, "Logout",
           [channel](Arguments) { engine::MainQueue::post([channel] { channel->shared()->OnLogout(0, ""); }); });
    for (const char* setter : {"setUserName", "setUserId", "setToken"})
        define(javaClass, setter, [](Arguments) {});
}

}  // namespace kro::Desktop
