/*
 * Hands the frame time to the running emitters and holds two sprite batches for their particles.
 * Emitters put themselves on the list when they start and leave it when they stop, which is what
 * lets the list hold plain pointers. Updates are scheduled between onEnter and onExit.
 */
#include "KroGraphics/Effects/CEffectsBatchNode.h"

#include "Engine/Graphics/TextureCache.h"
#include "KroFramework/Utilities/NeverDestroyed.h"
#include "KroGraphics/Effects/CEffectsSystemItem.h"

namespace kro::EffectsSystem {

namespace {

engine::Ref<CEffectsBatchNode>& instance() {
    static Utilities::NeverDestroyed<engine::Ref<CEffectsBatchNode>> node;
    return *node;
}

engine::Ref<engine::SpriteBatchNode> makeBatch() {
    return engine::make<engine::SpriteBatchNode>(engine::TextureCache::shared().find("Particles"));
}

}  // namespace

CEffectsBatchNode* CEffectsBatchNode::sharedInstance() {
    if (!instance())
        instance() = engine::make<CEffectsBatchNode>();
    return instance();
}

void CEffectsBatchNode::destroyInstance() {
    if (!instance())
        return;
    // The emitters go first, while the node is still registered: their stop calls sharedInstance,
    // which after the reset would make a new node.
    instance()->StopAllParticles();
    instance()->removeFromParent();
    instance().reset();
}

CEffectsBatchNode::CEffectsBatchNode() : _normal(makeBatch()), _additive(makeBatch()) {
    _additive->setBlendFunc(engine::kGlowBlend);
    addChild(_normal);
    addChild(_additive);
}

void CEffectsBatchNode::StopAllParticles() {
    // This loop ends because Delete stops a running item, and stop takes it off the list.
    while (!_items.empty())
        _items.back()->Delete();
}

void CEffectsBatchNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void CEffectsBatchNode::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void CEffectsBatchNode::update(float dt) {
    // An item that ends takes itself off the list, and its owner may go with it and end others.
    const std::vector<engine::Ref<CEffectsSystemItem>> newestFirst(_items.rbegin(), _items.rend());
    for (CEffectsSystemItem* item : newestFirst)
        item->updateItem(dt);
}

}  // namespace kro::EffectsSystem
