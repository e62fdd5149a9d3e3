#include "LocalServer/Network/Workers.h"

#include <exception>
#include <new>
#include <system_error>

#include "Engine/Base/Log.h"
#include "LocalServer/Network/Shortage.h"

namespace kro::Server {

namespace {

/// A task that throws ends alone, and its worker goes on: a thread that lets it through would end the process.
void runAlone(const std::function<void()>& task) noexcept {
    try {
        task();
    } catch (const std::bad_alloc&) {
        logShortage("server: a task is given up for want of memory");
    } catch (const std::exception& fault) {
        try {
            engine::log::error("server: a task failed: ", fault.what());
        } catch (...) {
            logShortage("server: a task failed");
        }
    } catch (...) {
        logShortage("server: a task failed");
    }
}

}  // namespace

Workers::Workers(std::size_t most, Start start) : _most(most), _start(std::move(start)) {}

bool Workers::enqueue(std::function<void()> task) {
    const std::lock_guard guard(_mutex);
    try {
        if (_idle <= _tasks.size() && _threads.size() < _most) {
            // Room first, so that a thread once started is always kept and joined.
            _threads.reserve(_threads.size() + 1);
            try {
                _threads.push_back(_start([this] { work(); }));
            } catch (const std::system_error&) {
                if (_threads.empty())
                    throw;
                // Threads run short as memory does, and a line for each task would flood the log.
                logShortage("server: cannot start another worker");
            }
        }
        _tasks.push_back(std::move(task));
    } catch (const std::exception&) {
        logShortage("server: a task is dropped, since no worker can take it");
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
        runAlone(task);
        // What the task holds, such as its connection, goes before the others may take their turn.
        task = nullptr;
        lock.lock();
    }
}

}  // namespace kro::Server
