#pragma once

#include <memory>

#include "KroFramework/BehaviorTree/BtTask.h"

namespace kro::BehaviorTree {

/// Owns a behaviour tree and ticks it at least every 0.2 s.
class BehaviorTreeNode {
public:
    virtual ~BehaviorTreeNode() = default;

    void setBehaviorTree(std::unique_ptr<BtTask> root) { _root = std::move(root); }

    /// The first call with a tree ticks at once.
    void updateForBt(float dt);

    /// Makes the next `updateForBt` tick.
    void invalidUpdateForBt() { _elapsed = kTickInterval; }

private:
    static constexpr float kTickInterval = 0.2f;

    std::unique_ptr<BtTask> _root;
    float _elapsed = kTickInterval;
};

}  // namespace kro::BehaviorTree
