#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Nodes/Node.h"
#include "KroFramework/Layout/NodeLoaderProperty.h"
#include "KroGraphics/Models/ModelAnimator.h"
#include "KroGraphics/Models/ModelSkin.h"

namespace kro::Graphics {

/// How one kind of game object looks: the layout "model", its "skins" and its "animations". It is built once, after
/// the sprite frames that it names are cached, never changes, and must be owned by a shared pointer.
class Model : public std::enable_shared_from_this<Model> {
public:
    /// Without a tree, or without "model" in it, the model is empty.
    explicit Model(std::shared_ptr<const FptNode> definition);
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    /// A new tree of nodes, with no skin on yet; null when it cannot be built.
    engine::Ref<engine::Node> createNodeWithProperties(const Core::NodeLoaderProperties& properties = {}) const;

    /// The same as an entity that has this model; empty too when the top node is no entity.
    std::shared_ptr<Core::Entity> createEntityWithProperties(const Core::NodeLoaderProperties& properties = {}) const;

    /// Plays an animation, and those that follow it, in the entity's current skin. An unknown name is logged.
    void runAnimation(std::string_view name, Core::Entity* entity, const AnimationDone& done = nullptr) const;
    bool hasAnimation(std::string_view name) const { return _animators.contains(name); }

    /// Empty when the model has no such skin.
    const std::shared_ptr<ModelSkin>& skinOfName(std::string_view name) const;

private:
    std::shared_ptr<const FptNode> _layout;
    ModelSkins _skins;
    std::map<std::string, ModelAnimator, std::less<>> _animators;
    mutable int _buildsUnderWay = 0;
};

}  // namespace kro::Graphics
