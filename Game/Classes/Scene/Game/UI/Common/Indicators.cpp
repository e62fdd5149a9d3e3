/*
 * Shows numbers on nodes that the caller supplies: as a counting label, a bar, a row of marks or a
 * badge. Nothing is remembered between calls, since the state lies in the nodes themselves, and a
 * missing node makes a call do nothing.
 */
#include "Scene/Game/UI/Common/Indicators.h"

#include <algorithm>

#include "Engine/Actions/Actions.h"
#include "KroFramework/Utilities/NodeTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Scene/Game/UI/Common/Widgets.h"

namespace kro::Game::UI {

using engine::Node;

namespace {

constexpr long long kMostSteps = 100;
constexpr float kStepSeconds = 0.01f;
constexpr float kMarkPitch = 20;
constexpr int kBadgeTag = 1000;
constexpr int kBadgeLabelTag = 111;
constexpr int kTooManyForBadge = 100;
constexpr float kBadgeMargins = 10;

}  // namespace

void countLabel(Node* label, int from, int to) {
    if (!label)
        return;
    const long long change = static_cast<long long>(to) - from;
    // At most 100 steps of 0.01 s, so a count lasts no longer than a second. From 0 to 250 takes
    // 100 steps of 2, reaches 198 at step 99 and jumps to 250 at the last, which makes up for the
    // division's remainder. Equal amounts give no steps and show the target at once.
    const long long steps = std::min(std::abs(change), kMostSteps);
    const long long step = steps > 0 ? change / steps : 0;
    const auto show = [=](float done) {
        const auto taken = static_cast<long long>(done);
        setText(label, Utilities::strSpaceNum(taken < steps ? from + taken * step : to));
    };
    // An earlier count on this label would go on writing its own numbers over the new ones.
    label->stopAllActions();
    show(0);
    const auto count = static_cast<float>(steps);
    label->runAction(engine::tween(count * kStepSeconds, 0, count, show));
}

void fillBar(Node* bar, float fullWidth, int amount, int capacity) {
    if (!bar)
        return;
    // Without capacity the share is 0, which hides the bar and avoids a division by zero. An
    // amount above the capacity fills the bar to its full width and no further.
    const float share = capacity > 0 ? static_cast<float>(amount) / static_cast<float>(capacity) : 0;
    bar->setVisible(share > 0);
    bar->setContentSize({fullWidth * std::clamp(share, 0.f, 1.f), bar->getContentSize().height});
}

void addLevelMarks(Node* parent, int level, engine::Point start, float scale) {
    // Draws one mark more than the level: level 2 at scale 1 puts three at 0, 20 and 40 from the
    // start. Marks from an earlier call stay, so a second call adds to them.
    for (int i = 0; parent && i <= level; ++i) {
        Node* star = parent->addChild(Graphics::Sprite::createWithSpriteFrameName("ui/ui_3/025"));
        if (!star)
            return;
        star->setAnchorPoint({});
        star->setScale(scale);
        star->setPosition({start.x + kMarkPitch * scale * static_cast<float>(i), start.y});
    }
}

void ShowNumber(Node* badge, int count) {
    Node* label = badge ? badge->getChildByTag(kBadgeLabelTag) : nullptr;
    if (!label)
        return;
    if (count <= 0) {
        badge->setVisible(false);
        return;
    }
    badge->setVisible(true);
    // Undoes the scale left by an earlier number before the new text is fitted to the badge.
    label->setScale(1);
    // 99 is still written out, while 100 and above become "N".
    setText(label, count < kTooManyForBadge ? std::to_string(count) : "N");
    Utilities::ScaleLabel(label, badge->getContentSize().width - kBadgeMargins);
}

void ShowNumberOnBtn(Node* button, int count) {
    ShowNumber(button ? button->getChildByTag(kBadgeTag) : nullptr, count);
}

}  // namespace kro::Game::UI
