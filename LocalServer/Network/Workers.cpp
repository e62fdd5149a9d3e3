#include "LocalServer/Network/Workers.h"

#include <exception>
#include <system_error>

#include "Engine/Base/Log.h"

namespace kro::Server {

Workers::Workers(std::size_t most, Start start) : _most(most), _start(std::move(start)) {}

bool Workers::enqueue(std::function<void()> task) {
    const std::lock_guard guard(_mutex);
    try {
        if (_idle <= _tasks.size() && _threads.size() < _most) {
            // Room first, so that a thread once started is always kept and joined.
            _threads.reserve(_threads.size() + 1);
            try {
                _threads.push_back(_start([this] { work(); }));
            } catch (const std::system_error& fault) {
                if (_threads.empty())
                    throw;
                engine::log::warning("server: cannot start another worker: ", fault.what());
            }
        }
        _tasks.push_back(std::move(task));
    } catch (const std::exception& fault) {
        engine::log::error("server: a task is dropped: ", fault.what());
        return false;
    }
    _wake.notify_one();
    return true;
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
