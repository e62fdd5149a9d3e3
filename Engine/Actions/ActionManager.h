#pragma once

#include <vector>

#include "Engine/Actions/Action.h"

namespace engine {

/// Steps the actions that nodes run, in the order they were started. Game code reaches it through `Node::runAction`.
class ActionManager {
public:
    /// Takes an action that has just started. It first steps in the next update, also when added inside one.
    void add(Ref<Action> action);
    void update(float dt);
    void stopAll();

private:
    struct Entry {
        Ref<Action> action;
        unsigned run;

        bool isOver() const { return action->_run != run; }
    };

    std::vector<Entry> _entries;
};

}  // namespace engine
