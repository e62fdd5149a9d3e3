#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "KroGraphics/Models/SkinAnimationInfo.h"

namespace kro::Core {
class ObjectContrainer;
}

namespace kro::Graphics {

class ModelSkin;
using ModelSkins = std::map<std::string, std::shared_ptr<ModelSkin>, std::less<>>;

/// A named look of a model: "properties" for its named nodes, and a tree of "animations" addressed by dotted paths. It
/// may build on the skin that "inherited" names. It never changes, so any number of objects share it.
class ModelSkin {
public:
    /// `entry` lies in the model's tree, which the skin keeps alive through it. `skins` are those it can inherit.
    ModelSkin(std::shared_ptr<const FptNode> entry, const ModelSkins& skins);

    /// Applies the inherited skin's properties and then its own; whatever they do not name stays as it is.
    void active(Core::ObjectContrainer* container) const;

    /// A fresh action for the path, from this skin or else from those it inherits; null when none has one.
    engine::Ref<engine::Action> animationOfPath(std::string_view path) const;

    /// This skin's own description of the path, or the empty node.
    const FptNode& animationPropertyOfPath(std::string_view path) const;

private:
    void createAnimations(const std::string& prefix, const FptNode& group);

    std::shared_ptr<const FptNode> _entry;
    std::shared_ptr<ModelSkin> _inherited;
    std::map<std::string, SkinAnimationInfo, std::less<>> _animations;
};

/// The node that a skin or an animation means by a name: the container itself for "root", else its named node or null.
engine::Node* targetNamed(Core::ObjectContrainer& container, std::string_view name);

}  // namespace kro::Graphics
