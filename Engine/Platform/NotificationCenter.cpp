/*
 * Keeps a list of observers, each with a name and a callback, and calls those whose name is
 * posted.
 */
#include "Engine/Platform/NotificationCenter.h"

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(Object* observer, std::string_view name, std::function<void()> callback) {
    // Adding the same pair again replaces its callback and moves it to the end.
    removeObserver(observer, name);
    _observations.push_back({observer, std::string(name), std::move(callback)});
}

void NotificationCenter::removeObserver(const Object* observer, std::string_view name) {
    std::erase_if(_observations, [&](const Observation& each) {
        // Observers that have died are swept out here too.
        return !each.observer || (each.observer.get() == observer && each.name == name);
    });
}

void NotificationCenter::post(std::string_view name) {
    // A copy, because callbacks may add and remove observers.
    for (const Observation& each : std::vector(_observations)) {
        // The lock keeps the observer alive through its callback.
        if (const auto alive = each.observer.lock(); alive && each.name == name)
            each.callback();
    }
}

}  // namespace engine
