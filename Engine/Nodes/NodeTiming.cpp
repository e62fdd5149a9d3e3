/*
 * Ties a node's actions, update and selectors to the shared scheduler, with the node itself as the
 * key. What is scheduled while _ticking is off starts out paused, and setTicking later resumes or
 * pauses it all together. Actions are also listed in the node, which lets it find and stop its
 * own.
 */
#include <algorithm>

#include "Engine/Application/Director.h"
#include "Engine/Nodes/Node.h"

namespace engine {
namespace {

Scheduler& scheduler() {
    return Director::shared().scheduler();
}

}  // namespace

Action* Node::runAction(Ref<Action> action) {
    if (!action)
        return nullptr;
    action->start(*this);
    action->_runByNode = true;
    _actions.push_back(action);
    scheduler().actionManager().add(action);
    return action;
}

void Node::stopAction(Action* action) {
    // The pointer is only compared, as it may be all that is left of a finished action.
    if (std::ranges::find(_actions, action) != _actions.end())
        action->stop();
}

void Node::stopAllActions() {
    // Each stop has to take its action out of _actions, or the loop would not end. Starting from
    // the front again copes with a list that changes meanwhile.
    while (!_actions.empty())
        _actions.front()->stop();
}

void Node::scheduleUpdate() {
    scheduler().scheduleUpdate(
        this, [this](float dt) { update(dt); }, !_ticking);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::string_view name, Timing timing, TickCallback callback) {
    scheduler().schedule(this, name, timing, std::move(callback), !_ticking);
}

void Node::scheduleOnce(std::string_view name, float delay, TickCallback callback) {
    scheduler().scheduleOnce(this, name, delay, std::move(callback), !_ticking);
}

void Node::unschedule(std::string_view name) {
    scheduler().unschedule(this, name);
}

bool Node::isScheduled(std::string_view name) const {
    return scheduler().isScheduled(this, name);
}

void Node::unscheduleAll() {
    scheduler().unscheduleAll(this);
}

void Node::setTicking(bool ticking) {
    // The flag is kept for what is scheduled later, as the calls below reach only what the
    // scheduler holds now.
    _ticking = ticking;
    if (ticking)
        scheduler().resumeTarget(this);
    else
        scheduler().pauseTarget(this);
}

}  // namespace engine
