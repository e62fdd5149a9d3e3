/*
 * Builds engine actions from text descriptions. Single properties go through a table from property
 * name to maker function, and a keyframe track chains such actions into one sequence. Matrix,
 * colour and sprite frame animations instead collect their frames first and hand them to one
 * action. Null means that nothing can be played: a keyframe track leaves out steps that come back
 * null, and the frame builders return null when no frame is left.
 */
#include "KroGraphics/Actions/ActionBuilders.h"

#include <algorithm>
#include <map>

#include "Engine/Actions/Actions.h"
#include "Engine/Base/Log.h"
#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Nodes/Sprite.h"
#include "KroFramework/Actions/ColorAnimation.h"
#include "KroFramework/Actions/MarixAnimation.h"
#include "KroFramework/Fptree/FptNode.h"
#include "KroFramework/Utilities/ValueTexts.h"

namespace kro::Graphics {

using namespace engine::actions;
using engine::parsePoint;
using engine::SpriteFrameCache;
using engine::toFloat;

namespace {

using ActionRef = engine::Ref<engine::Action>;
using Text = std::string_view;

constexpr int kDefaultFps = 30;

// The engine function to call is a template argument, so "scaleTo" and "scaleBy" share this body
// and still fit the table's signature. A text without a scale gives null instead of a default
// factor.
template <engine::Ref<engine::IntervalAction> (*scale)(float, float, float)>
ActionRef scaling(float duration, Text value) {
    const auto factors = Utilities::scaleFromString(value);
    return factors ? scale(duration, factors->x, factors->y) : nullptr;
}

// Any value but "true" hides. With a duration of 0 the change is returned bare, without a delay in
// front.
ActionRef visibility(float duration, Text value) {
    const ActionRef change = value == "true" ? show() : hide();
    return duration == 0 ? change : sequence(delay(duration), change);
}

// The frame is looked up twice. The check here drops an unknown name while the action is being
// built; the lookup in the callback fetches the frame when the delay is over. The callback owns a
// copy of the name, because the view may point into a description that is gone by then.
ActionRef displayFrame(float duration, Text name) {
    if (!SpriteFrameCache::shared().find(name)) {
        engine::log::warning("Invalid sprite frame name ", name, ".");
        return nullptr;
    }
    return sequence(delay(duration), callWithTarget([name = std::string(name)](engine::Node& target) {
                        if (auto* sprite = dynamic_cast<engine::Sprite*>(&target))
                            sprite->setDisplayFrame(SpriteFrameCache::shared().find(name));
                    }));
}

ActionRef tinting(float duration, Text value) {
    const auto [red, green, blue] = Utilities::colorFromString(std::string(value));
    return tintBy(duration, red, green, blue);
}

ActionRef fading(float duration, Text value) {
    return fadeTo(duration, Utilities::byteOfFraction(toFloat(value)));
}

// The table is built at the first call and then kept. Its keys are views of string literals, which
// live as long as the program; a key made from a temporary string would dangle.
const std::map<Text, std::function<ActionRef(float duration, Text value)>>& propertyMakers() {
    static const std::map<Text, std::function<ActionRef(float, Text)>> kMakers{
        {"scaleTo", scaling<scaleTo>},
        {"scaleBy", scaling<scaleBy>},
        {"moveTo", [](float time, Text value) { return moveTo(time, parsePoint(value)); }},
        {"moveBy", [](float time, Text value) { return moveBy(time, parsePoint(value)); }},
        {"rotateTo", [](float time, Text value) { return rotateTo(time, toFloat(value)); }},
        {"rotateBy", [](float time, Text value) { return rotateBy(time, toFloat(value)); }},
        {"flipX", [](float, Text value) { return flipX(value == "true"); }},
        {"flipY", [](float, Text value) { return flipY(value == "true"); }},
        {"visible", visibility},
        {"alpha", fading},
        {"displayFrame", displayFrame},
        {"place", [](float, Text value) { return place(parsePoint(value)); }},
        {"tintTo", [](float time, Text value) { return tintTo(time, Utilities::colorFromString(std::string(value))); }},
        {"tintBy", tinting},
    };
    return kMakers;
}

engine::Transform matrixOf(const FptNode& frame) {
    std::vector<engine::Point> rows;
    for (const auto& [key, row] : frame)
        rows.push_back(row.get_value<engine::Point>());
    // The transform below reads three rows, so missing ones are filled with default points and
    // surplus ones dropped.
    rows.resize(3);
    return {rows[0].x, rows[0].y, rows[1].x, rows[1].y, rows[2].x, rows[2].y};
}

std::optional<engine::Color4> colorOf(const FptNode& frame) {
    std::vector<std::string> parts;
    // Exactly four parts are asked for, and a part that is no number ends the function early, so
    // the four indices below are always valid.
    if (!Utilities::divideStringIntoFragment(frame.data(), parts, 4, 4))
        return std::nullopt;

    std::vector<std::uint8_t> channels;
    for (const std::string& part : parts) {
        const auto number = Utilities::strictFloat(part);
        if (!number)
            return std::nullopt;
        channels.push_back(Utilities::lowByte(*number));
    }
    return engine::Color4{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

ActionRef propertyAction(Text property, float duration, Text value) {
    // An unknown property gives null without a warning, and `keyframeAction` then leaves that step
    // out.
    const auto maker = propertyMakers().find(property);
    return maker == propertyMakers().end() ? nullptr : maker->second(duration, value);
}

ActionRef keyframeAction(const FptNode& description) {
    const Text property = description.child("affect").text();
    std::multimap<float, ActionRef> stepsByTime;
    float previous = 0;
    for (const auto& [key, value] : description.child("keyframes")) {
        // A key that is no number is skipped before `previous` changes, so the next step counts
        // from the last valid time.
        const auto time = Utilities::strictFloat(key);
        // Times are absolute, but actions need durations: keys 0, 0.5 and 2 give 0, 0.5 and 1.5
        // seconds. The differences follow the listed order while the map sorts by time, so the two
        // agree only for ascending keys.
        if (!time)
            continue;
        // A keyframe without a value is not played, but the next step still counts from its time.
        const float duration = *time - std::exchange(previous, *time);
        // A multimap keeps steps with equal times, in the order in which they were added.
        if (ActionRef step = value.text().empty() ? nullptr : propertyAction(property, duration, value.text()))
            stepsByTime.emplace(*time, std::move(step));
    }

    engine::ActionList steps;
    for (auto& [time, step] : stepsByTime)
        steps.push_back(std::move(step));
    return steps.empty() ? nullptr : sequence(std::move(steps));
}

ActionRef matrixAction(const FptNode& description, bool restoreOnStop, bool isSummation) {
    std::vector<engine::Transform> frames;
    for (const auto& [key, frame] : description.child("frames"))
        frames.push_back(matrixOf(frame));
    if (frames.empty())
        return nullptr;
    // Values in the description win over the arguments, which only fill in for missing keys.
    return Utilities::MarixAnimation::create(std::move(frames), description.get("fps", float{kDefaultFps}),
                                             description.get("restoreOnStop", restoreOnStop),
                                             description.get("isSummation", isSummation));
}

ActionRef colorAction(const FptNode& description, bool restoreOnStop) {
    std::vector<engine::Color4> frames;
    for (const auto& [key, frame] : description.child("frames")) {
        // An unreadable colour is left out and the later ones move up, so the animation gets
        // shorter.
        if (const auto color = colorOf(frame))
            frames.push_back(*color);
    }
    if (frames.empty())
        return nullptr;
    return Utilities::ColorAnimation::create(std::move(frames), static_cast<float>(description.get("fps", kDefaultFps)),
                                             description.get("restoreOnStop", restoreOnStop));
}

ActionRef frameAction(const FptNode& names, float secondsPerFrame, bool restoreOnStop) {
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    // A name without a frame is left out in the same way: four names with one unknown play three
    // frames of `secondsPerFrame` each.
    for (const auto& [key, name] : names) {
        if (engine::SpriteFrame* frame = SpriteFrameCache::shared().find(name.text()))
            frames.emplace_back(frame);
        else
            engine::log::warning("processing frame ", name.text(), " failed");
    }
    if (frames.empty())
        return nullptr;
    return animate(engine::make<engine::Animation>(std::move(frames), secondsPerFrame, restoreOnStop));
}

// A null action passes through as null, so the result of any builder here can be handed in without
// a check.
ActionRef looped(ActionRef action, int loopCount) {
    if (action && loopCount == kLoopForever)
        return repeatForever(std::move(action));
    return action && loopCount >= 2 ? repeat(std::move(action), loopCount) : action;
}

}  // namespace kro::Graphics
