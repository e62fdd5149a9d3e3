#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kro::Server {

/// Starts a thread for a task that finds every one busy, up to a limit; beyond it tasks wait their turn.
class Workers {
public:
    explicit Workers(std::size_t most) : _most(most) {}
    ~Workers() { shutdown(); }

    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void enqueue(std::function<void()> task);

    /// Returns once the tasks under way are done. Those not yet begun are dropped, so that what they hold, such as a
    /// connection, is closed with nothing done.
    void shutdown();

private:
    void work();

    const std::size_t _most;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _tasks;
    std::vector<std::thread> _threads;
    std::size_t _idle = 0;
    bool _stopping = false;
};

}  // namespace kro::Server
