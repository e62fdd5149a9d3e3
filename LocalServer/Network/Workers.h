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
    /// Starts a thread that runs `work`, or throws `std::system_error` when none can start.
    using Start = std::function<std::thread(std::function<void()> work)>;

    explicit Workers(std::size_t most, Start start = startThread);
    ~Workers() { shutdown(); }

    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    /// False when the task is dropped, since no thread runs and none can start, or there is no memory to keep it; what
    /// it holds, such as a connection, is then let go at once. A thread that cannot start while others run leaves the
    /// task to them.
    bool enqueue(std::function<void()> task);

    /// Returns once the tasks under way are done. Those not yet begun are dropped, so that what they hold, such as a
    /// connection, is closed with nothing done.
    void shutdown();

private:
    static std::thread startThread(std::function<void()> work) { return std::thread(std::move(work)); }

    void work();

    const std::size_t _most;
    const Start _start;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _tasks;
    std::vector<std::thread> _threads;
    std::size_t _idle = 0;
    bool _stopping = false;
};

}  // namespace kro::Server
