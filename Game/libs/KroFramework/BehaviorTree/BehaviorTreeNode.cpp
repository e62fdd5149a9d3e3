#include "KroFramework/BehaviorTree/BehaviorTreeNode.h"

#include "Engine/Base/Random.h"

namespace kro::BehaviorTree {

void BehaviorTreeNode::updateForBt(float dt) {
    if (!_root)
        return;
    _elapsed += dt;
    if (_elapsed < kTickInterval)
        return;
    // A random head start spreads the ticks of many units over the frames.
    _elapsed = engine::Random::shared().unit() * kTickInterval;
    _root->tick();
}

}  // namespace kro::BehaviorTree
