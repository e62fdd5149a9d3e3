/*
 * Turns the JSON text of a web reply into a typed struct. The parsers hand `parse` a lambda for
 * their own members; `parse` reads `code` first and then runs the lambda, so the lambda can decide
 * by the code what else to take. `read` and `readRewards` let a wrong type escape as an exception,
 * which `parse` turns into the default reply. Nothing is kept between calls.
 */
#include "Around/Web/WebReplies.h"

#include "Engine/Base/Log.h"
#include "KroFramework/Utilities/JsonReader.h"

namespace kro::Game::Around::Web {
namespace {

using boost::property_tree::ptree;
namespace log = engine::log;

/// Leaves `value` alone when the member is absent, and throws when it is there but is no `T`.
template <class T>
void read(const ptree& object, const char* name, T& value) {
    if (const auto member = object.get_child_optional(name))
        value = member->get_value<T>();
}

enum class RewardIds { Read, Ignored };

// An absent list gives an empty vector, and a member absent from an entry stays 0. A member of the
// wrong type throws out of here, so one bad entry refuses the whole reply and not just that
// reward.
std::vector<tagTurnTableReward> readRewards(const ptree& object, const char* name, RewardIds ids) {
    std::vector<tagTurnTableReward> rewards;
    const auto list = object.get_child_optional(name);
    if (!list)
        return rewards;
    for (const auto& [key, entry] : *list) {
        tagTurnTableReward& reward = rewards.emplace_back();
        read(entry, "type", reward.type);
        read(entry, "id", reward.id);
        read(entry, "level", reward.level);
        read(entry, "amount", reward.amount);
        // With `Ignored`, a `rewardid` in the text is neither stored nor checked for its type.
        if (ids == RewardIds::Read)
            read(entry, "rewardid", reward.rewardid);
    }
    return rewards;
}

template <class Reply, class ReadMembers>
Reply parse(const std::string& text, ReadMembers readMembers) {
    const auto json = Utilities::readJson(text);
    if (!json) {
        // An empty text is a reply that never came or did not inflate, which is told where that is found.
        if (!text.empty())
            log::warning("a web reply of ", text.size(), " bytes is no JSON, and is refused");
        return {};
    }
    // `{}` is valid JSON without members. It must end here, or the config lambda would store its
    // text.
    if (json->empty())
        return {};
    try {
        // A throw drops this half-filled object: if `gameport` is "abc", `gameHost` may already be
        // read, but the caller gets code -1 and an empty host.
        Reply reply;
        read(*json, "code", reply.code);
        readMembers(*json, reply);
        return reply;
    } catch (const boost::property_tree::ptree_bad_data&) {
        log::warning("a web reply holds a member of another type than its own, and is refused");
        return {};
    }
}

}  // namespace

int OnResponse_Code(const std::string& text) {
    return OnResponse_UpdateConfig(text).code;
}

RegisterReply OnResponse_Register(const std::string& text) {
    return parse<RegisterReply>(text,
                                [](const ptree& json, RegisterReply& reply) { read(json, "user_id", reply.userId); });
}

LoginReply OnResponse_Login(const std::string& text) {
    return parse<LoginReply>(text, [](const ptree& json, LoginReply& reply) {
        // Read as a number, so 1 and 2 both give true, while 0, -1 or an absent member gives
        // false.
        int newbie = 0;
        read(json, "gamehost", reply.gameHost);
        read(json, "gameport", reply.gamePort);
        read(json, "uid", reply.uid);
        read(json, "session_key", reply.sessionKey);
        read(json, "newbie", newbie);
        read(json, "promptjson", reply.promptJson);
        read(json, "dyncfg", reply.dynCfg);
        reply.newbie = newbie > 0;
    });
}

ConfigReply OnResponse_UpdateConfig(const std::string& text) {
    // Capturing `text` by reference holds because `parse` runs the lambda before it returns.
    return parse<ConfigReply>(text, [&](const ptree&, ConfigReply& reply) {
        if (reply.code != kTransportFailure)
            reply.text = text;
    });
}

RollReply OnResponse_TurnTableRoll(const std::string& text) {
    return parse<RollReply>(text, [](const ptree& json, RollReply& reply) {
        read(json, "nextcost", reply.nextCost);
        // The next cost is taken whatever the code is, the prizes only with code 0.
        if (reply.code == 0)
            reply.rewards = readRewards(json, "rewards", RewardIds::Read);
    });
}

RewardsReply OnResponse_TurnTableRewards(const std::string& text) {
    return parse<RewardsReply>(text, [](const ptree& json, RewardsReply& reply) {
        read(json, "cost", reply.cost);
        read(json, "batchcost", reply.batchCost);
        if (reply.code == 0) {
            reply.rewards = readRewards(json, "rewards", RewardIds::Read);
            reply.owned = readRewards(json, "owned", RewardIds::Ignored);
        }
    });
}

ShareReply OnResponse_ShareResult(const std::string& text) {
    return parse<ShareReply>(text, [](const ptree& json, ShareReply& reply) {
        read(json, "times", reply.times);
        read(json, "gems", reply.gems);
        read(json, "title", reply.title);
        read(json, "invite", reply.invite);
        read(json, "url", reply.url);
        read(json, "icon", reply.icon);
    });
}

}  // namespace kro::Game::Around::Web
