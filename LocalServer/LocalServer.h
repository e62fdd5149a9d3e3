#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LocalServer/Network/ConnectionLimits.h"
#include "LocalServer/PlayerEditor.h"
#include "Model/Net/FrameType.h"

namespace google::protobuf {
class MessageLite;
}

namespace kro {
class ResUserData;
}

namespace kro::Server {

struct Options {
    /// Holds the player store; it is made if it is missing.
    std::filesystem::path dataFolder;
    /// The built content, which holds `resource/`.
    std::filesystem::path contentFolder;
    std::string bindAddress = "127.0.0.1";
    /// 0 picks a free one. The game port is always picked, and the web login names it.
    int webPort = 0;
    /// Makes spins and merges come out the same in every run. Ids and the bots are the same anyway; secrets never are.
    std::optional<std::uint64_t> seed;
    /// Remembers the game requests for `LocalServer::requests`.
    bool keepRequests = false;
    ConnectionLimits limits;
};

/// A game request as it arrived, its body inflated.
struct SeenRequest {
    std::string uid;
    FrameType type = FrameType::None;
    std::string body;
};

struct BotAttack {
    int stars = 1;
    int damagePercent = 55;
    /// Chunks of recorded commands. Without any, the replay shows the village for a few seconds.
    std::string recording;
};

/// The web server and the game server, running on threads of their own for as long as this object lives. Its
/// operations are for any thread; all but the first two are for tests, and none can be reached over the network.
class LocalServer {
public:
    /// Both ports listen when it returns. Throws `std::runtime_error`, with one clear line, when they cannot.
    explicit LocalServer(const Options& options);
    ~LocalServer();

    /// "http://HOST:PORT".
    std::string webUrl() const;
    int gamePort() const;

    using Setup = std::function<void(PlayerEditor&)>;

    /// Runs on each player made from now on, so that a village is ready before its first login.
    void prepareNewPlayers(Setup setup);
    /// An unknown uid throws `std::invalid_argument`, here and below.
    void edit(const std::string& uid, const Setup& setup);

    /// The uid of an account, whose password is its id; it is made if it is new.
    std::string account(const std::string& accountId, int platformId = 0);
    /// The uid of the latest web login; empty before the first.
    std::string lastLogin() const;
    /// The bots' uids, weakest first.
    std::vector<std::string> bots() const;

    /// What the player would be sent on asking for their village now.
    ResUserData userData(const std::string& uid);
    /// By the protocol's resource type: 1 gold, 2 elixir, 4 gems.
    int resource(const std::string& uid, int type);
    bool isOnline(const std::string& uid) const;
    /// The requests of that type that have been dealt with, oldest first; all of them for `FrameType::None`.
    std::vector<SeenRequest> requests(FrameType type = FrameType::None) const;

    /// The next requests of that type change nothing, and are answered with the code or not at all.
    void refuse(FrameType request, int code, int times = 1);
    void ignore(FrameType request, int times = 1);
    /// The next requests of that type are dealt with as usual, but their answers wait for `release`: a late answer.
    void hold(FrameType request, int times = 1);
    /// Sends the answers held back for requests of that type, oldest first, and returns once they are on their way.
    /// Later requests of that type are answered at once again.
    void release(FrameType request);
    /// The next posts to that path ("/uptcfg") change nothing and are answered with the code.
    void refuseWeb(const std::string& path, int code, int times = 1);
    /// The next posts to that path are dealt with as usual, but their answers wait for `releaseWeb`: a late answer.
    /// Until then the game's web requests after it wait too, as they go one after another.
    void holdWeb(const std::string& path, int times = 1);
    void releaseWeb(const std::string& path);
    /// Every web login from now on gives this code, with a fitting "promptjson" unless one is given. With 0, 11 and
    /// 13 the player is logged in all the same.
    void setLoginCode(int code, std::string promptJson = {});
    /// Runs on a web worker each time a request derives the credentials of an account, which it does before it takes
    /// the lock that the other requests and the game wait for.
    void whileDerivingCredentials(std::function<void()> hook);
    /// The "dyncfg" of later logins, which the server's own boosts follow too.
    void setDynamicConfig(std::map<std::string, int> values);

    /// Sends a frame with sequence 0 and result 0 to the player, if online.
    void push(const std::string& uid, FrameType type, const google::protobuf::MessageLite& body);
    void broadcast(const std::string& text);

    /// These return once the connections are closed. An empty uid means everybody.
    void dropConnection(const std::string& uid = {});
    /// Drops everybody and refuses connections until the port is opened again.
    void closeGamePort();
    void openGamePort();

    /// Whom the next plain search finds.
    void setNextOpponent(const std::string& uid);
    /// The weakest bot raids the player, online or not, which leaves a defence to replay and avenge. Gives its id.
    int letBotAttack(const std::string& uid, const BotAttack& attack = {});
    /// What the next spins land on: a "rewardid" of the plate (1 to 9, or 100), or `kStar`.
    void rigSpins(std::vector<int> rewardIds);
    static constexpr int kStar = 0;
    /// Whether merges succeed from now on; none leaves it to chance again.
    void rigMerges(std::optional<bool> succeed);

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace kro::Server
