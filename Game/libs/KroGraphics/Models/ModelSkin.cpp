/*
 * Holds the properties and animations of a skin and falls back on an inherited skin. The
 * constructor links that skin and flattens the tree of animations into a map of dotted paths.
 * Later calls only read: `active` sets properties on a container's nodes, and `animationOfPath`
 * hands out copies of the stored actions.
 */
#include "KroGraphics/Models/ModelSkin.h"

#include "Engine/Nodes/Node.h"
#include "KroFramework/Core/ObjectContrainer.h"
#include "KroFramework/Layout/NodeProperties.h"

namespace kro::Graphics {

ModelSkin::ModelSkin(std::shared_ptr<const FptNode> entry, const ModelSkins& skins) : _entry(std::move(entry)) {
    const std::string_view inherited = _entry->child("inherited").text();
    // A name that is not in the map yet leaves the skin without a parent, and no warning is given.
    if (const auto found = skins.find(inherited); found != skins.end() && !inherited.empty())
        _inherited = found->second;
    createAnimations("", _entry->child("animations"));
}

void ModelSkin::createAnimations(const std::string& prefix, const FptNode& group) {
    for (const auto& [key, child] : group) {
        std::string path = prefix;
        if (!path.empty())
            path += '.';
        path += key;
        // A node with neither text is a group and is searched further: "north" with a "type"
        // inside the group "attack" is stored as "attack.north".
        const bool isDescription = !child.child("type").text().empty() || !child.child("inherited").text().empty();
        // A description that yields no action, such as one with "inherited" but no "type", is not
        // stored, so `animationOfPath` goes on to the inherited skin.
        if (!isDescription)
            createAnimations(path, child);
        else if (const SkinAnimationInfo animation(child); animation.action())
            _animations.try_emplace(path, animation);
    }
}

void ModelSkin::active(Core::ObjectContrainer* container) const {
    if (!container)
        return;
    // The inherited skin goes first so that this skin's values win where both set the same
    // property.
    if (_inherited)
        _inherited->active(container);
    for (const auto& [name, properties] : _entry->child("properties")) {
        if (engine::Node* target = targetNamed(*container, name))
            Utilities::setCommonPropertiesForObject(target, target->getParent(), properties);
    }
}

engine::Ref<engine::Action> ModelSkin::animationOfPath(std::string_view path) const {
    if (const auto found = _animations.find(path); found != _animations.end())
        return found->second.action()->clone();
    return _inherited ? _inherited->animationOfPath(path) : nullptr;
}

const FptNode& ModelSkin::animationPropertyOfPath(std::string_view path) const {
    const auto found = _animations.find(path);
    return found == _animations.end() ? FptNode::none() : found->second.description();
}

engine::Node* targetNamed(Core::ObjectContrainer& container, std::string_view name) {
    // "root" is taken before any lookup, so a child node of that name cannot be reached here.
    return name == "root" ? dynamic_cast<engine::Node*>(&container) : container.getObject(name);
}

}  // namespace kro::Graphics
