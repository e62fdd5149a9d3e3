#pragma once

#include <span>

#include "Around/Channel/SdkChannel.h"

namespace engine {
struct HttpRequest;
struct HttpResponse;
}  // namespace engine

namespace KVTR {

/// A channel that is nothing but its row.
template <const ChannelRow& kRow>
class PlainChannel final : public SdkChannel {
public:
    static PlainChannel* shared() { return sharedOf<PlainChannel>(); }

    PlainChannel() : SdkChannel(kRow) {}
};

using KVTRIXiaoMiChannel = PlainChannel<kXiaoMi>;
using KVTRGfanChannel = PlainChannel<kGfan>;
using KVTRIAndroid91Channel = PlainChannel<kAndroid91>;
using KVTRWdjChannel = PlainChannel<kWdj>;
using KVTRILinkTechChannel = PlainChannel<kLinkTech>;
using KVTRIHuaWeiChannel = PlainChannel<kHuaWei>;
using KVTRIOpenIABChannel = PlainChannel<kOpenIAB>;
using KVTRIYiDongMMChannel = PlainChannel<kYiDongMM>;
using KVTRINormalChannel = PlainChannel<kNormal>;

/// A channel whose SDK answers with a ticket, which a server exchanges for the account. However the exchange ends, the
/// loading scene starts.
class TicketChannel : public SdkChannel {
public:
    /// Also the wait after a login that the player has backed out of.
    static constexpr float kStartDelayAfterFailure = 2;

    void OnGetUserInfo(int code, const char* ticket);

protected:
    struct Account {
        std::string userId;
        std::string userName;
        std::string token;
    };

    using SdkChannel::SdkChannel;

    /// The ticket comes encoded for a form.
    virtual engine::HttpRequest exchangeRequest(const std::string& ticket) const = 0;
    virtual void tellSdk(const Account& account) const = 0;

private:
    void onHttpRequestCompleted(const engine::HttpResponse& response);
};

class KVTR360Channel final : public TicketChannel {
public:
    static KVTR360Channel* shared() { return sharedOf<KVTR360Channel>(); }

    KVTR360Channel() : TicketChannel(k360) {}

    void OnLogout(int code, const char* text) override;

private:
    engine::HttpRequest exchangeRequest(const std::string& ticket) const override;
    void tellSdk(const Account& account) const override;
};

class KVTRKuaiWanChannel final : public TicketChannel {
public:
    static KVTRKuaiWanChannel* shared() { return sharedOf<KVTRKuaiWanChannel>(); }

    /// False only while the local account is one of this channel.
    static bool checkIsDefaultPlatform();

    KVTRKuaiWanChannel() : TicketChannel(kKuaiWan) {}

    bool logout(Callback callback) override;

private:
    engine::HttpRequest exchangeRequest(const std::string& ticket) const override;
    void tellSdk(const Account& account) const override;
};

struct ChannelClass {
    const ChannelRow& row;
    SdkChannel* (*shared)();
};

std::span<const ChannelClass> channelClasses();

/// The class that a "KRO_CHANNEL" meta-data value selects, or null.
const ChannelClass* findChannelClass(std::string_view metaValue);

}  // namespace KVTR
