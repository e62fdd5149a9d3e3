#pragma once

#include <functional>

namespace engine {

/// The way onto the main thread. The director drains it at the start of every frame, whether or not a scene runs.
class MainQueue {
public:
    /// From any thread. Work posted by another thread must hold plain values only.
    static void post(std::function<void()> work);

    /// Runs what was posted before this call, in order; what that work posts waits for the next call.
    static void drain();

    /// Whether nothing waits for the next `drain`.
    static bool isEmpty();

    /// Drops the waiting work without running it.
    static void clear();
};

}  // namespace engine
