#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "LocalServer/LocalServer.h"
#include "LocalServer/Rules/World.h"
#include "Model/Net/FrameCodec.h"

namespace kro::Server {

/// The longest body that a reply or a push may have: a frame holds its envelope's head beside it.
constexpr std::size_t kLongestBody = Net::kLongestPayload - 64;

/// Refuses the request, saying why, whose reply or push no frame holds. A request that changes things checks it
/// within its transaction, so that the refusal undoes them.
void requireFitsInFrame(const std::string& body, const char* why);

/// What the web server and the game server share. One lock guards it and the state of both services, so that one
/// request runs at a time.
class Backend {
public:
    explicit Backend(const Options& options);

    [[nodiscard]] std::unique_lock<std::recursive_mutex> lock() const { return std::unique_lock(_mutex); }

    /// Runs `work(World&)` as one transaction, then sends its pushes. If it throws, or a push would not fit into a
    /// frame, nothing has happened.
    template <class Work>
    auto transact(Work work) {
        const auto guard = lock();
        World world(_database, surroundings);
        if constexpr (std::is_void_v<decltype(work(world))>) {
            work(world);
            commit(world);
        } else {
            auto result = work(world);
            commit(world);
            return result;
        }
    }

    /// Gives a new session key, which is good once the transaction is committed. A player's last few stay good until
    /// the server stops.
    std::string openSession(World& world, const std::string& uid);
    bool isSession(const std::string& uid, const std::string& key) const;

    /// The store's salt of accounts and channel users. It never changes once the store has one, so it is read without
    /// the lock.
    const std::string& salt() const { return _salt; }

    Surroundings surroundings;
    std::function<void(const Push&)> sendPush;

private:
    void commit(World& world);

    mutable std::recursive_mutex _mutex;
    Database _database;
    std::string _salt;
    std::map<std::string, std::deque<std::string>> _sessionKeys;
};

}  // namespace kro::Server
