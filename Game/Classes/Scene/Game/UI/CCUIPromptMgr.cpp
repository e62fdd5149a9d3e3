/*
 * Stacks short-lived text lines on whatever parent the caller names. AddPrompt lets makeRoom tidy
 * the list and lift the older lines, then puts the new label at a fixed height, where it waits and
 * fades.
 */
#include "Scene/Game/UI/CCUIPromptMgr.h"

#include "Engine/Actions/Actions.h"
#include "Engine/Application/Director.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/UILayer.h"

namespace kro::Game::UI {

namespace {

constexpr std::size_t kMostPrompts = 7;
constexpr float kLineHeight = 40;
constexpr float kFontSize = 32;
constexpr float kYellowFontSize = 50;
constexpr float kHeightShare = 0.7f;
constexpr float kFadeSeconds = 1.5f;
constexpr int kZOrder = 1000;

}  // namespace

CCUIPromptMgr* CCUIPromptMgr::sharedInstance() {
    static CCUIPromptMgr manager;
    return &manager;
}

void CCUIPromptMgr::AddPrompt(const std::string& text, engine::Color3 color, engine::Node* parent, float seconds) {
    if (!parent)
        return;
    // Has to run before the new label joins the list, or the new line would be lifted along with
    // the old ones.
    makeRoom();

    const auto label = outlinedLabel(text, color == engine::kYellow ? kYellowFontSize : kFontSize);
    const engine::Size area = parent->getContentSize();
    label->setColor(color);
    label->setPosition({area.width / 2, area.height * kHeightShare});
    UILayer::scaleNodeByScreenSize(label);
    parent->addChild(label, kZOrder);
    // Fading does not remove the label: it keeps its place in the list until it is pushed out,
    // cleared or gone with its parent.
    label->runAction(engine::sequence(engine::delay(seconds), engine::fadeOut(kFadeSeconds)));
    _labels.emplace_back(label);
}

void CCUIPromptMgr::makeRoom() {
    // Lines that are gone are dropped first, because they would count towards the limit and the
    // code below uses each label without a test.
    std::erase_if(_labels, [](const auto& label) { return !label; });
    if (_labels.size() >= kMostPrompts) {
        _labels.front().get()->removeFromParent();
        _labels.erase(_labels.begin());
    }
    const float rise = kLineHeight * engine::Director::shared().getWinSize().height / UILayer::kDesignSize.height;
    for (const auto& label : _labels)
        label.get()->setPositionY(label.get()->getPosition().y + rise);
}

// The list is emptied before the labels are removed, so the loop works on its own copy.
void CCUIPromptMgr::ClearAll() {
    for (const auto& label : std::exchange(_labels, {})) {
        if (label)
            label.get()->removeFromParent();
    }
}

}  // namespace kro::Game::UI
