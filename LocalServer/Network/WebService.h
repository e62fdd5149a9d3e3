#pragma once

#include <condition_variable>

#include "LocalServer/Network/Backend.h"
#include "LocalServer/Network/GamePort.h"
#include "LocalServer/Network/WebPort.h"
#include "LocalServer/Rules/Json.h"

namespace kro::Server {

/// The web server: accounts, configuration, the roulette and shares.
class WebService {
public:
    WebService(Backend& backend, const GamePort& gamePort, const Options& options);
    /// Lets every held answer go, so that the port's threads can end.
    ~WebService();

    const std::string& url() const { return _port.url(); }

    /// What the account id and the password of a form come to, as they are stored. Deriving them takes milliseconds,
    /// so it is done before the backend's lock is taken, which every other request and the game wait for.
    struct Credentials {
        /// Empty when the form names no account.
        std::string accountKey;
        std::string passwordHash;
    };
    /// `midway` runs between the two derivations, for a test to hold one.
    Credentials credentialsOf(const WebRequest& request, const std::function<void()>& midway = {}) const;

    /// The uid of the account that the form names, which is made if it is new and the form allows that. Refuses a
    /// wrong password.
    std::string signIn(World& world, const WebRequest& request, const Credentials& credentials);

    /// What tests set and read, under the backend's lock.
    struct Controls {
        LocalServer::Setup prepareNewPlayer;
        std::map<std::string, std::deque<int>> refusals;
        int loginCode = 0;
        std::string loginPrompt;
        std::string lastLogin;
        /// Runs as a request derives its credentials, midway, without the lock.
        std::function<void()> deriving;
    } controls;

    /// The next posts to that path are dealt with as usual, but their answers wait for `release`.
    void hold(const std::string& path, int times);
    /// Sends the answers held back for that path; later posts to it are answered at once again.
    void release(const std::string& path);

private:
    std::optional<WebResponse> answer(const WebRequest& request);
    std::optional<WebResponse> respond(const WebRequest& request);
    /// Waits, on the request's worker, while the answer of that path is held.
    void waitWhileHeld(const std::string& path);

    WebResponse configuration(World& world, const WebRequest& request);
    WebResponse logIn(World& world, const WebRequest& request, const Credentials& credentials);
    WebResponse registerAccount(World& world, const WebRequest& request, const Credentials& credentials);
    WebResponse bindAccount(World& world, const WebRequest& request, const Credentials& credentials);
    /// Needs nothing of the store but its salt.
    WebResponse channelUser(const WebRequest& request) const;
    WebResponse rouletteRewards(World& world, const WebRequest& request);
    WebResponse rouletteRoll(World& world, const WebRequest& request);
    WebResponse share(World& world, const WebRequest& request);
    WebResponse changeGoods(World& world, const WebRequest& request);
    WebResponse acknowledge(World& world, const WebRequest& request);

    /// Refuses a request without a session, and one that names another player.
    Stored::Player& senderOf(World& world, const WebRequest& request) const;

    Backend& _backend;
    const GamePort& _gamePort;
    std::map<std::string, int> _promisedShareGems;
    /// Apart from the backend's lock, which a held answer must not keep from the game and the other requests.
    struct Holds {
        std::mutex lock;
        std::condition_variable released;
        std::map<std::string, int> pending;
        /// Counts the releases of each path, so that a waiting answer sees its own.
        std::map<std::string, int> releases;
        bool stopping = false;
    } _holds;
    // Last, so that its threads start after and end before all that they use.
    WebPort _port;
};

}  // namespace kro::Server
