/*
 * Turns a description into one ready action. `mainAction` picks the builder by type, and the
 * constructor then puts the starting properties in front as steps without duration. `ModelSkin`
 * stores the result and clones it for each use.
 */
#include "KroGraphics/Models/SkinAnimationInfo.h"

#include "Engine/Actions/Actions.h"
#include "KroGraphics/Actions/ActionBuilders.h"

namespace kro::Graphics {

namespace {

constexpr float kDefaultFps = 30;

engine::Ref<engine::Action> mainAction(std::string_view type, const FptNode& parameters) {
    // This count applies to "matrix" and "colors" only; the other two types are built without it.
    const int loopCount = parameters.get("loopCount", 1);
    if (type == "frameSequence") {
        const float fps = parameters.get("fps", kDefaultFps);
        // The builder takes seconds per frame: 10 fps gives 0.1. A rate of 0 or less is replaced
        // by 30, which also avoids a division by zero.
        return frameAction(parameters.child("frames"), 1 / (fps > 0 ? fps : kDefaultFps), /*restoreOnStop=*/false);
    }
    if (type == "keyframe")
        return keyframeAction(parameters);
    if (type == "matrix")
        return looped(matrixAction(parameters, /*restoreOnStop=*/true, /*isSummation=*/false), loopCount);
    if (type == "colors")
        return looped(colorAction(parameters, /*restoreOnStop=*/true), loopCount);
    return nullptr;
}

}  // namespace

SkinAnimationInfo::SkinAnimationInfo(const FptNode& description) : _description(description) {
    const std::string_view type = description.child("type").text();
    _action = mainAction(type, description.child("parameters"));
    // An unknown type, or parameters that yield nothing, leave the action null even if there are
    // starting properties. "simple" goes on, as it consists of those alone.
    if (!_action && type != "simple")
        return;

    engine::ActionList steps;
    for (const auto& [property, value] : description.child("node.properties")) {
        // A property for which no action can be made is left out, and the others still apply.
        if (auto step = propertyAction(property, /*duration=*/0, value.text()))
            steps.push_back(std::move(step));
    }
    if (!steps.empty()) {
        steps.push_back(_action);
        _action = engine::sequence(std::move(steps));
    }
}

}  // namespace kro::Graphics
