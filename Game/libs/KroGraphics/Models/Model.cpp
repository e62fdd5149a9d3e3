/*
 * Builds a model's skins and animators from its definition, then makes nodes and entities from the
 * layout and plays animations on them. The skins and animators are made once, in the constructor,
 * and shared by all the entities of the model. `runAnimation` hands over to an animator, which
 * comes back here for the animation that follows.
 */
#include "KroGraphics/Models/Model.h"

#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Core/MemPool.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Utilities/SharedObject.h"

namespace kro::Graphics {

namespace {

// While a model is being built, one of its components may build it once more.
constexpr int kDeepestSelfNesting = 2;

}  // namespace

Model::Model(std::shared_ptr<const FptNode> definition) {
    const FptNode* layout = definition ? definition->get_child_optional("model") : nullptr;
    if (!layout)
        return;

    // Each pointer refers to one node but shares ownership of the whole tree, so layout and skins
    // stay valid when the caller lets the definition go.
    const auto share = [&](const FptNode& node) { return std::shared_ptr<const FptNode>(definition, &node); };
    _layout = share(*layout);
    // Each skin is given the map as filled so far, so it can inherit only from skins that come
    // before it. For a repeated name the first entry stays.
    for (const auto& [name, entry] : definition->child("skins"))
        _skins.try_emplace(name, makePooled<ModelSkin>(share(entry), _skins));
    // An animator keeps a reference to this model, which is one reason why a model cannot be
    // copied.
    for (const auto& [name, entry] : definition->child("animations"))
        _animators.try_emplace(name, *this, name, entry);
}

engine::Ref<engine::Node> Model::createNodeWithProperties(const Core::NodeLoaderProperties& properties) const {
    if (!_layout || _layout->empty())
        return nullptr;
    // The outer build enters with a count of 0 and one nested in it with 1; a third finds 2 and
    // gets null, which ends the recursion.
    if (_buildsUnderWay >= kDeepestSelfNesting) {
        engine::log::warning("a model contains itself");
        return nullptr;
    }
    ++_buildsUnderWay;
    auto node = Core::NodeLoader(properties).loadNodeFromConfigurationNode(*_layout);
    --_buildsUnderWay;
    return node;
}

std::shared_ptr<Core::Entity> Model::createEntityWithProperties(const Core::NodeLoaderProperties& properties) const {
    const auto node = createNodeWithProperties(properties);
    // The cast gives null for a failed build as well as for a top node of another type.
    auto entity = Utilities::makeSharedFromCCObject(dynamic_cast<Core::Entity*>(node.get()));
    if (entity)
        entity->setModel(shared_from_this());
    return entity;
}

void Model::runAnimation(std::string_view name, Core::Entity* entity, const AnimationDone& done) const {
    const auto found = _animators.find(name);
    // A null entity is passed over without a warning, since a chain may go on after its entity is
    // gone.
    if (found == _animators.end())
        engine::log::warning("Animation ", name, " not found");
    else if (entity)
        found->second.run(*entity, done);
}

const std::shared_ptr<ModelSkin>& Model::skinOfName(std::string_view name) const {
    // A lasting empty pointer is needed because the result is returned by reference.
    static const std::shared_ptr<ModelSkin> kNone;
    const auto found = _skins.find(name);
    return found == _skins.end() ? kNone : found->second;
}

}  // namespace kro::Graphics
