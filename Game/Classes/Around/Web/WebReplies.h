#pragma once

#include <string>
#include <vector>

namespace kro::Game::Around::Web {

/// The codes that the client makes up itself. With either, all else in a reply is zero or empty.
inline constexpr int kUnreadableReply = -1;
inline constexpr int kTransportFailure = -2;

struct RegisterReply {
    int code = kUnreadableReply;
    std::string userId;
};

struct LoginReply {
    int code = kUnreadableReply;
    std::string gameHost;
    int gamePort = 0;
    std::string uid;
    std::string sessionKey;
    bool newbie = false;
    std::string promptJson;  ///< JSON text.
    std::string dynCfg;      ///< JSON text.
};

struct ConfigReply {
    int code = kUnreadableReply;
    std::string text;  ///< The whole reply.
};

/// One prize of the roulette.
struct tagTurnTableReward {
    int type = 0;
    int id = 0;
    int level = 0;
    int amount = 0;
    int rewardid = 0;

    bool operator==(const tagTurnTableReward&) const = default;
};

struct RollReply {
    int code = kUnreadableReply;
    int nextCost = 0;
    std::vector<tagTurnTableReward> rewards;
};

struct RewardsReply {
    int code = kUnreadableReply;
    int cost = 0;
    int batchCost = 0;
    std::vector<tagTurnTableReward> rewards;
    std::vector<tagTurnTableReward> owned;  ///< These have no `rewardid`.
};

struct ShareReply {
    int code = kUnreadableReply;
    int times = 0;
    int gems = 0;
    std::string title;
    std::string invite;
    std::string url;
    std::string icon;
};

/// The reply parsers. A text that is not JSON, or has a member of the wrong type, gives the default reply.
int OnResponse_Code(const std::string& text);
RegisterReply OnResponse_Register(const std::string& text);
LoginReply OnResponse_Login(const std::string& text);
ConfigReply OnResponse_UpdateConfig(const std::string& text);
RollReply OnResponse_TurnTableRoll(const std::string& text);
RewardsReply OnResponse_TurnTableRewards(const std::string& text);
ShareReply OnResponse_ShareResult(const std::string& text);

}  // namespace kro::Game::Around::Web
