/*
 * Runs battle jobs one after another on a worker thread that works on its own battlefield, and
 * sends their answers to the scene. _queueLock guards the queue and the running and busy flags;
 * _validityLock guards the path table that other threads read.
 */
#include "Scene/Battle/BattleComputer.h"

#include "Scene/Battle/Computer/Battlefield.h"
#include "Scene/Game/GameScene.h"

namespace kro::Game {

BattleComputer::BattleComputer(GameScene& scene) : _scene(scene), _field(std::make_unique<Battle::Battlefield>()) {}

BattleComputer::~BattleComputer() {
    // The thread must be joined before the members go, since destroying a joinable std::thread
    // ends the process.
    Stop(/*force=*/true);
}

void BattleComputer::Run() {
    const std::lock_guard lock(_queueLock);
    if (!std::exchange(_running, true))
        _thread = std::thread(&BattleComputer::consume, this);
}

void BattleComputer::Stop(bool force) {
    if (!force)
        waitUntilIdle();
    {
        // The lock is released before the join, because the worker needs it to see the flag and
        // leave.
        const std::lock_guard lock(_queueLock);
        _running = false;
    }
    _workArrived.notify_one();
    if (_thread.joinable())
        _thread.join();
}

void BattleComputer::waitUntilIdle() {
    std::unique_lock lock(_queueLock);
    _queueDrained.wait(lock, [this] { return isIdle(); });
}

bool BattleComputer::waitUntilIdle(std::chrono::milliseconds patience) {
    std::unique_lock lock(_queueLock);
    return _queueDrained.wait_for(lock, patience, [this] { return isIdle(); });
}

bool BattleComputer::isPathValid(int pathId) const {
    if (pathId == Battle::Battlefield::kAlwaysValidPath)
        return true;
    const std::lock_guard lock(_validityLock);
    return pathId >= 0 && pathId < std::ssize(_validPaths) && _validPaths[static_cast<std::size_t>(pathId)];
}

void BattleComputer::enqueue(Job job) {
    {
        const std::lock_guard lock(_queueLock);
        _queue.push_back(std::move(job));
    }
    _workArrived.notify_one();
    if (s_lockstep)
        waitUntilIdle();
}

void BattleComputer::consume() {
    std::unique_lock queueLock(_queueLock);
    while (true) {
        _workArrived.wait(queueLock, [this] { return !_running || !_queue.empty(); });
        // Checked before the queue, so a forced stop leaves waiting jobs undone.
        if (!_running)
            return;
        const Job job = std::move(_queue.front());
        _queue.pop_front();
        // Set under the same lock as the removal, so no waiter finds the queue empty and takes a
        // running job for idleness.
        _busy = true;
        queueLock.unlock();

        Answers answers;
        job(*_field, answers);
        std::vector<bool> validity = _field->pathValidity();
        {
            // Published before the answers go out, so whoever receives one can already check its
            // path.
            const std::lock_guard validityLock(_validityLock);
            _validPaths = std::move(validity);
        }
        for (Answer& answer : answers)
            _scene.threadSendMessage(answer.id, std::move(answer.parameters));

        queueLock.lock();
        _busy = false;
        _queueDrained.notify_all();
    }
}

}  // namespace kro::Game
