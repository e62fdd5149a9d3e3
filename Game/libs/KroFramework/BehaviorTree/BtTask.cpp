/*
 * A tick runs start, update and end around one task, and a composite's update ticks its children
 * in turn, so ticking the root walks down the tree.
 */
#include "KroFramework/BehaviorTree/BtTask.h"

namespace kro::BehaviorTree {

BT_RESULT BtTask::tick() {
    if (_fresh)
        onInitialize();
    const BT_RESULT status = update();
    _fresh = status != BT_RUNNING;
    if (_fresh)
        onTerminate(status);
    return status;
}

BT_RESULT BtComposite::update() {
    switch (_kind) {
        case BT_SEQUENCE:
        case BT_PARALLEL:
            // Starting over is meant: the conditions ahead of a running action are checked again.
            _current = 0;
            return tickWhile(BT_SUCCESS);
        case BT_PRIORITY_SELECTOR: _current = 0; return tickWhile(BT_FAILURE);
        // Keeps the index, so with child 2 running the next tick resumes at 2 without asking 0 and
        // 1 again.
        case BT_NON_PRIORITY_SELECTOR: return tickWhile(BT_FAILURE);
    }
    return BT_FAILURE;
}

BT_RESULT BtComposite::tickWhile(BT_RESULT passing) {
    for (; _current < _children.size(); ++_current) {
        if (const BT_RESULT status = _children[_current]->tick(); status != passing)
            return status;
    }
    // Also reached with no children: an empty sequence succeeds and an empty selector fails.
    return passing;
}

}  // namespace kro::BehaviorTree
