#pragma once

#include <vector>

#include "Engine/Nodes/SpriteBatchNode.h"

namespace kro::EffectsSystem {

class CEffectsSystemItem;

/// The one node that draws the particles of all effects: first the normal ones, then the additive ones. Each kind is
/// one draw call as long as all their pictures lie in the atlas "Particles". Effects stand still while the node is not
/// in the running scene.
class CEffectsBatchNode : public engine::Node {
public:
    /// Made on first use; it outlives the scenes that it is added to.
    static CEffectsBatchNode* sharedInstance();
    static void destroyInstance();

    CEffectsBatchNode();

    /// The running emitters, which the node advances in every frame but does not own.
    const std::vector<CEffectsSystemItem*>& items() const { return _items; }
    void StopAllParticles();

    /// For an emitter that starts or stops.
    void AddItem(CEffectsSystemItem* item) { _items.push_back(item); }
    void RemoveItem(CEffectsSystemItem* item) { std::erase(_items, item); }

    const engine::Node& normalBatch() const { return *_normal; }
    const engine::Node& additiveBatch() const { return *_additive; }
    void AddChildNormal(engine::Node* sprite) { _normal->addChild(sprite); }
    void AddChildBlend(engine::Node* sprite) { _additive->addChild(sprite); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    std::vector<CEffectsSystemItem*> _items;
    engine::Ref<engine::SpriteBatchNode> _normal;
    engine::Ref<engine::SpriteBatchNode> _additive;
};

}  // namespace kro::EffectsSystem
