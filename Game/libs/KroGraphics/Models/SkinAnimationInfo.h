#pragma once

#include "Engine/Actions/Action.h"
#include "KroFramework/Fptree/FptNode.h"

namespace kro::Graphics {

/// One animation of a skin, built once into an action that is only ever copied. Its description has these keys:
///
///     "type"        "frameSequence", "keyframe", "matrix", "colors" or "simple"
///     "parameters"  what the type is made from; "simple" has none
///     "node"        "properties": starting values by property action, all set at once before the rest
class SkinAnimationInfo {
public:
    /// The description's tree must outlive this object.
    explicit SkinAnimationInfo(const FptNode& description);

    const FptNode& description() const { return _description; }

    /// Null when the description yields nothing.
    const engine::Action* action() const { return _action; }

private:
    const FptNode& _description;
    engine::Ref<engine::Action> _action;
};

}  // namespace kro::Graphics
