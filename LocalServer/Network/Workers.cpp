#include "LocalServer/Network/Workers.h"

namespace kro::Server {

void Workers::enqueue(std::function<void()> task) {
    const std::lock_guard guard(_mutex);
    _tasks.push_back(std::move(task));
    if (_idle < _tasks.size() && _threads.size() < _most)
        _threads.emplace_back([this] { work(); });
    _wake.notify_one();
}

void Workers::shutdown() {
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard guard(_mutex);
        _stopping = true;
        dropped.swap(_tasks);
    }
    dropped.clear();
    _wake.notify_all();
    for (std::thread& thread : _threads) {
        if (thread.joinable())
            thread.join();
    }
}

void Workers::work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        ++_idle;
        _wake.wait(lock, [this] { return !_tasks.empty() || _stopping; });
        --_idle;
        if (_tasks.empty())
            return;
        std::function<void()> task = std::move(_tasks.front());
        _tasks.pop_front();
        lock.unlock();
        task();
        // What the task holds, such as its connection, goes before the others may take their turn.
        task = nullptr;
        lock.lock();
    }
}

}  // namespace kro::Server
