/*
 * Dresses a particle sprite from its export entry: properties first, then the tree of child
 * sprites with their actions, then the entry's own actions. Sprites and actions are built once as
 * models in CEffectsCache, and each particle gets copies of them. The cache keys come from a
 * running number, so the walk through the entry must visit its parts in the same order for every
 * particle. Actions that have to be stopped on exit are collected and returned to the caller.
 */
#include "KroGraphics/Effects/ParticleExport.h"

#include <algorithm>

#include "Engine/Application/Director.h"
#include "Engine/Base/Text.h"
#include "Engine/Graphics/TextureCache.h"
#include "KroFramework/Layout/NodeProperties.h"
#include "KroFramework/Utilities/SpriteTools.h"
#include "KroFramework/Utilities/ValueTexts.h"
#include "KroGraphics/Actions/ActionBuilders.h"
#include "KroGraphics/Effects/CEffectsCache.h"
#include "KroGraphics/Effects/EffectsConfig.h"

namespace kro::EffectsSystem {

using engine::Action;
using engine::Ref;
using Graphics::Sprite;

namespace {

Ref<Action> getAction_Keyframe(const FptNode& config) {
    return Graphics::looped(Graphics::keyframeAction(config), config.get("loopCount", 1));
}

Ref<Action> getAction_Martix(const FptNode& config) {
    return Graphics::looped(Graphics::matrixAction(config, /*restoreOnStop=*/false, /*isSummation=*/true),
                            config.get("loopCount", 1));
}

Ref<Action> getAction_Color(const FptNode& config) {
    return Graphics::looped(Graphics::colorAction(config, /*restoreOnStop=*/false), config.get("loopCount", 1));
}

Ref<Action> getAction_Animate(const FptNode& config) {
    // An fps of 20 shows each picture for 0.05 s; without a positive fps, a picture lasts one
    // frame of the director. Unlike the other action types, this one loops forever unless told
    // otherwise.
    const int fps = config.get("fps", -1);
    const float delay = fps > 0 ? 1 / static_cast<float>(fps) : engine::Director::shared().getSecondsPerFrame();
    return Graphics::looped(Graphics::frameAction(config.child("frames"), delay, config.get("restoreOnStop", true)),
                            config.get("loopCount", Graphics::kLoopForever));
}

// Ties a "type" text of the configuration to its builder, the word used in its cache key, and
// whether the particle must stop the action when it exits.
struct ActionType {
    std::string_view type;
    std::string_view cacheKind;
    Ref<Action> (*build)(const FptNode&);
    bool stopsOnExit;
};

// Two types share the word "Animate" without a clash, since the number in the key tells their
// models apart.
constexpr std::array kActionTypes{
    ActionType{"keyframe", "Animate", getAction_Keyframe, /*stopsOnExit=*/false},
    ActionType{"matrix", "Martix", getAction_Martix, /*stopsOnExit=*/true},
    ActionType{"colors", "Color", getAction_Color, /*stopsOnExit=*/true},
    ActionType{"animate", "Animate", getAction_Animate, /*stopsOnExit=*/true},
};

/// What the cache holds under the key, after `build` has filled the gap if there was one.
template <class T, class Build>
const T* cached(const std::string& key, Build build) {
    // A build that gives null leaves no entry, so the cast below yields null and the next particle
    // tries the build again.
    if (!CEffectsCache::getValueCCObj(key))
        CEffectsCache::addValueCCObj(key, build().get());
    return dynamic_cast<T*>(CEffectsCache::getValueCCObj(key));
}

void setProperties(Sprite& sprite, const FptNode& config) {
    Utilities::setLookProperties(sprite, config);
    // An anchor that is present but empty means the centre; an absent one leaves the sprite's
    // anchor as it is.
    if (const auto anchor = config.get_optional<std::string>("anchorPoint"))
        sprite.setAnchorPoint(anchor->empty() ? engine::Point{0.5f, 0.5f} : engine::parsePoint(*anchor));
}

}  // namespace

bool showExportedPicture(engine::Sprite& sprite, std::string_view frame, std::string_view texture) {
    // A frame name decides alone: if it fails, the texture is not tried.
    if (!frame.empty())
        return sprite.initWithSpriteFrameName(frame);
    return !texture.empty() && sprite.initWithTexture(engine::TextureCache::shared().get(texture), {});
}

ParticleExport::Actions ParticleExport::applyTo(Sprite& particle, const std::string& exportName) {
    const FptNode* entry = exportNamed(exportName);
    // Without an entry the particle keeps the look it has and gets no children or actions.
    if (!entry)
        return {};
    ParticleExport builder(exportName);
    setProperties(particle, *entry);
    builder.addParticleChildren(particle, *entry);
    builder.runParticleAction(*entry, particle);
    return std::move(builder._animations);
}

void ParticleExport::addParticleChildren(Sprite& parent, const FptNode& config) {
    // Goes depth first: a child's sprite takes a number, then its own children, then its actions,
    // and then comes the next child. Changing this order changes which model each key stands for.
    for (const auto& [key, childConfig] : config.child("children")) {
        if (const Ref<Sprite> child = childSprite(parent, childConfig)) {
            addParticleChildren(*child, childConfig);
            parent.addChild(child);
            runParticleAction(childConfig, *child);
        }
    }
}

Ref<Sprite> ParticleExport::childSprite(const Sprite& parent, const FptNode& config) {
    // The cached sprite is a model that stays out of the scene; the parent gets a duplicate of it.
    return Utilities::dupSprite(cached<Sprite>(nextCacheKey("sprite"), [&]() -> Ref<Sprite> {
        auto sprite = engine::make<Sprite>();
        // A child that has a "displayFrame", even an empty one, never falls back on its texture.
        const FptNode* frame = config.get_child_optional("displayFrame");
        if (!showExportedPicture(*sprite, frame ? frame->text() : "", frame ? "" : config.child("texture").text()))
            return nullptr;
        setProperties(*sprite, config);
        // The position is worked out from the parent's size when the model is built, and later
        // duplicates reuse it.
        sprite->setPosition(Utilities::relativePoint(config.child("position").text(), parent.getContentSize()));
        return sprite;
    }));
}

void ParticleExport::runParticleAction(const FptNode& config, Sprite& target) {
    for (const FptEntry& entry : config.child("actions")) {
        // Unknown types are skipped before a key is taken, so they do not use up a number.
        const auto type = std::ranges::find(kActionTypes, entry.second.child("type").text(), &ActionType::type);
        if (type == kActionTypes.end())
            continue;
        const Action* model = cached<Action>(nextCacheKey(type->cacheKind), [&] { return type->build(entry.second); });
        if (!model)
            continue;

        // The model stays in the cache without being run, and each target runs a clone of its own.
        const Ref<Action> action = model->clone();
        target.runAction(action);
        // These reach the particle through applyTo, and its onExit stops them, including those
        // that run on its children.
        if (type->stopsOnExit)
            _animations.push_back(action);
    }
}

std::string ParticleExport::nextCacheKey(std::string_view kind) {
    // The number rises with each request, whether or not the cache has the model, and sprites and
    // actions share it. For a child with one action, the sprite takes one number, its action the
    // next, and the entry's own first action the one after.
    return engine::concat("Particle_", _name, '_', kind, '_', ++_builtCount);
}

}  // namespace kro::EffectsSystem
