#include "Engine/Actions/ActionManager.h"

#include "Engine/Nodes/Node.h"

namespace engine {

void ActionManager::add(Ref<Action> action) {
    const unsigned run = action->_run;
    _entries.push_back({std::move(action), run});
}

void ActionManager::update(float dt) {
    for (std::size_t i = 0, count = _entries.size(); i < count && i < _entries.size(); ++i) {
        if (_entries[i].isOver() || !_entries[i].action->_target->_ticking)
            continue;
        // A callback may drop every other reference to either.
        const Ref<Action> action = _entries[i].action;
        const Ref<Node> node = action->_target;
        double time = dt;
        action->step(time);
    }

    // What a finished action has captured may start actions as it dies, so it dies only once the list is in order.
    std::vector<Ref<Action>> finished;
    for (Entry& entry : _entries) {
        if (entry.isOver())
            finished.push_back(std::move(entry.action));
    }
    if (!finished.empty())
        std::erase_if(_entries, [](const Entry& entry) { return !entry.action; });
}

void ActionManager::stopAll() {
    for (const Entry& entry : std::exchange(_entries, {})) {
        if (!entry.isOver())
            entry.action->stop();
    }
}

}  // namespace engine
