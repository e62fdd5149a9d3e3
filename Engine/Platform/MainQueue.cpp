#include "Engine/Platform/MainQueue.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

Queue& queue() {
    // Never destroyed: a thread that a static object joins at exit may post until then.
    static auto& instance = *new Queue;
    return instance;
}

std::vector<std::function<void()>> takeAll() {
    const std::lock_guard lock(queue().mutex);
    return std::exchange(queue().work, {});
}

}  // namespace

void MainQueue::post(std::function<void()> work) {
    const std::lock_guard lock(queue().mutex);
    queue().work.push_back(std::move(work));
}

void MainQueue::drain() {
    for (const auto& work : takeAll())
        work();
}

bool MainQueue::isEmpty() {
    const std::lock_guard lock(queue().mutex);
    return queue().work.empty();
}

void MainQueue::clear() {
    takeAll();
}

}  // namespace engine
