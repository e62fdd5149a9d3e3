#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Base/Object.h"

namespace engine {

/// Named announcements on the main thread. An observer is not kept alive, and stops hearing when it dies.
class NotificationCenter {
public:
    static NotificationCenter& shared();

    void addObserver(Object* observer, std::string_view name, std::function<void()> callback);
    void removeObserver(const Object* observer, std::string_view name);

    /// Calls the observers of that name in the order they were added.
    void post(std::string_view name);

private:
    struct Observation {
        WeakRef<Object> observer;
        std::string name;
        std::function<void()> callback;
    };

    std::vector<Observation> _observations;
};

}  // namespace engine
