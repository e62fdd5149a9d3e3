#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Engine/Base/Clock.h"
#include "KroFramework/Core/Message.h"
#include "Scene/Battle/BattleNames.h"

namespace kro::Game {

class GameScene;

namespace Battle {
class Battlefield;
}

/// Answers, on a thread of its own, the questions of a battle that need the whole map: who attacks whom, and by which
/// way. Its functions are for the main thread, which copies what a request needs out of the entities as it is sent; the
/// thread sees plain values only, and posts its answers to the scene. See `BattleNames.h` for the messages.
class BattleComputer {
public:
    explicit BattleComputer(GameScene& scene);
    /// Drops the waiting requests and joins the thread.
    ~BattleComputer();

    void Run();
    /// Without `force`, the waiting requests are answered first.
    void Stop(bool force);

    /// A request with an unknown id, or without its parameters, is dropped.
    void SendMessage(Name id, Core::Parameters parameters = {});
    void SendMessages(const std::vector<Core::MessagePtr>& messages);

    /// Calls `tick` every 300 ms; for every frame of a live battle.
    void update();
    /// Has targets sought for the idle defences, traps and healers.
    void tick();

    /// The playground has its geometry, and then its buildings.
    void onPlaygroundNodeLoaded();
    void initPlaygroundData();

    bool isPathValid(int pathId) const;

    /// Returns once every request so far has been answered.
    void waitUntilIdle();
    /// The same, or false once that much real time has passed.
    bool waitUntilIdle(std::chrono::milliseconds patience);
    /// In lockstep every request is waited for, so that a seeded battle repeats exactly.
    static void setLockstep(bool lockstep) { s_lockstep = lockstep; }

private:
    struct Answer {
        Name id;
        Core::Parameters parameters;
    };
    using Answers = std::vector<Answer>;
    using Job = std::function<void(Battle::Battlefield&, Answers&)>;

    // BattleComputer.cpp
    void enqueue(Job job);
    void consume();
    /// Under the queue lock.
    bool isIdle() const { return !_running || (_queue.empty() && !_busy); }

    // Computer/Requests.cpp
    void send(const Core::Message& request);
    void onInit(const Core::Message& request);
    void onAddEnemy(const Core::Message& request);
    void onRemoveEnemy(const Core::Message& request);
    void onRemoveBuilding(const Core::Message& request);
    void onFindBuilding(const Core::Message& request);
    void onFindCharacter(const Core::Message& request);
    void onCalcPath(const Core::Message& request);
    void onAcknowledge(const Core::Message& request);

    static inline bool s_lockstep = false;

    GameScene& _scene;
    engine::Clock::Duration _nextSearch{};
    /// Those whom each pass of searches looks at.
    std::vector<Components::WeakEntity> _defenders;
    std::vector<Components::WeakEntity> _troops;

    /// Only the thread touches it, between its start and its join.
    std::unique_ptr<Battle::Battlefield> _field;
    /// As the last finished job left them, so that the main thread need not wait for a job under way.
    mutable std::mutex _validityLock;
    std::vector<bool> _validPaths;

    std::mutex _queueLock;
    std::condition_variable _workArrived;
    std::condition_variable _queueDrained;
    std::deque<Job> _queue;
    bool _running = false;
    bool _busy = false;
    std::thread _thread;
};

/// These apply the computer's answers, on the main thread.
void CT_onAckSelectTarget(const Core::Message& answer);
void CT_onAckCalcPath(const Core::Message& answer);

}  // namespace kro::Game
