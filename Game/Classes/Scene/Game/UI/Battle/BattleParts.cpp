/*
 * Supplies the working parts of a battle display: a countdown that ticks on its owner's scheduler
 * and ends in a delayed callback, stars that darken and fly home, and helpers for labels, union
 * badges and rank marks. The countdown and the stars meet in the star message, where a third star
 * shortens the clock so that its ordinary tick brings the end. The stars have no state of their
 * own beyond their nodes, so a star's current position and scale serve as the goal of its flight.
 */
#include "Scene/Game/UI/Battle/BattleParts.h"

#include <algorithm>
#include <cstdio>

#include "Engine/Actions/Actions.h"
#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Nodes/Sprite.h"
#include "KroFramework/Core/Message.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "KroGraphics/Sound/CMusicManager.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Game/UI/Common/Widgets.h"

namespace kro::Game::UI {

namespace {

constexpr engine::Color3 kUnwonColor = engine::kBlack;
constexpr std::uint8_t kUnwonOpacity = 175;
constexpr float kRisenScale = 3.0f;
constexpr float kFlightSeconds = 0.5f;
constexpr const char* kRankMark = "ui/ui_3/025";
constexpr const char* kClockTick = "battleClock";
constexpr const char* kTimeOver = "timeOver";

}  // namespace

int attackCost() {
    const auto& model = *Model::GameModel::sharedInstance();
    return model.townhallLevels().townhallData(model.localUser()->townHallLevel(),
                                               Model::TownhallLevelsConfig::kAttackCost);
}

void StarRow::darken() const {
    for (engine::Node* star : stars) {
        if (star) {
            star->setColor(kUnwonColor);
            star->setOpacity(kUnwonOpacity);
        }
    }
    if (glow) {
        glow->setColor(kUnwonColor);
        glow->setOpacity(kUnwonOpacity);
        glow->setVisible(false);
    }
}

void StarRow::raise(int number, engine::Point start) const {
    engine::Node* star = number >= 1 && number <= 3 ? stars[number - 1] : nullptr;
    if (!star)
        return;
    // Position and scale are read before they are overwritten below, since the flight returns the
    // star to them.
    const engine::Point home = star->getPosition();
    const float scale = star->getScale();
    star->stopAllActions();
    star->setColor(engine::kWhite);
    star->setOpacity(255);
    star->setAnchorPoint({0.5f, 0.5f});
    star->setScale(kRisenScale);
    star->setPosition(start);
    if (glow) {
        glow->setPosition(home);
        glow->setVisible(true);
    }
    star->runAction(engine::parallel(engine::moveTo(kFlightSeconds, home), engine::scaleTo(kFlightSeconds, scale)));
}

void showBattleClock(engine::Node* title, engine::Node* time, engine::Node* starFrame) {
    setText(title, Utilities::getStringByTID("TID_BATTLE_TIME_TITLE"));
    setText(time, "");
    if (starFrame)
        starFrame->setVisible(true);
    EffectsSystem::CMusicManager::sharedInstance()->playMusic("combat_music", true);
}

void BattleClock::start(int from, engine::Node* label, std::function<void()> onTimeOver) {
    // A restart drops the earlier tick and any end that is already due, so an old callback cannot
    // finish the new countdown.
    stop();
    seconds = from;
    // The tick keeps plain pointers to this clock and to the label, so both have to live until
    // stop() or the end. From 180, the first tick shows 179 after one second; the 180th reaches 0,
    // and the callback follows at 182 seconds.
    _owner.schedule(kClockTick, {.interval = kCountdownTick, .delay = kCountdownTick},
                    [this, label, onTimeOver = std::move(onTimeOver)](float) {
                        if (!tickDown(seconds, label))
                            return;
                        _owner.unschedule(kClockTick);
                        _owner.scheduleOnce(kTimeOver, kTimeOverDelay, [onTimeOver](float) { onTimeOver(); });
                    });
}

void BattleClock::stop() {
    _owner.unschedule(kClockTick);
    _owner.unschedule(kTimeOver);
}

int takeStars(const Core::Message& message, int& won, BattleClock& clock) {
    const int stars = message.get(Model::Data::PARAMETER_BATTLE_STARS);
    if (stars < 1)
        return 0;
    // Numbers above 3 are recorded too but raise no star: 4 leaves `won` at 4 and returns 0.
    won = stars;
    if (stars > 3)
        return 0;
    if (stars == 3)
        clock.seconds = 1;
    return stars;
}

bool tickDown(int& countdown, engine::Node* label) {
    --countdown;
    setText(label, Utilities::getTime2BySec(countdown));
    // A countdown that starts at 0 becomes -1 and has run out at its first tick.
    return countdown < 1;
}

void showDamage(engine::Node* label, int percent) {
    setText(label, std::to_string(percent) + "%");
}

void hide(std::initializer_list<engine::Node*> nodes) {
    for (engine::Node* node : nodes)
        if (node)
            node->setVisible(false);
}

void showUnionOf(engine::Node* background, const Model::PlayerData& owner) {
    if (!background || owner.unionId().empty())
        return;
    if (auto* badge = background->getChildByTag<engine::Sprite>(kUnionBadgeTag)) {
        char frame[32];
        // Flags count from 0 and pictures from 1: flag 0 gives "ui/ui_3/lm_001" and flag 11 gives
        // "ui/ui_3/lm_012". If there is no such frame, the badge keeps its picture, and the name
        // is set all the same.
        std::snprintf(frame, sizeof frame, "ui/ui_3/lm_0%02d", owner.unionFlag() + 1);
        if (engine::SpriteFrame* found = engine::SpriteFrameCache::shared().get(frame))
            badge->setDisplayFrame(found);
    }
    setText(background->getChildByTag(kUnionNameTag), owner.unionInfo().name());
}

int rankMarks(const std::string& type, int level) {
    const auto& tables = *Model::GameModel::sharedInstance();
    int levels = 0;
    if (const auto& troop = tables.characterConfigOfName(type))
        levels = troop->maxLevel() + 1;
    else if (const auto& spell = tables.spellsConfigOfName(type))
        levels = spell->maxLevel() + 1;
    // Levels count from 0. With a maximum level of 5, level 2 gives 3 marks and level 9 gives 6. A
    // type found in neither table has 0 levels and so gets no marks, as does a level below 0.
    return std::clamp(level + 1, 0, levels);
}

void scaleToWidth(engine::Node* node, float width) {
    if (node && node->getContentSize().width > 0)
        node->setScale(width / node->getContentSize().width);
}

void addRankMarks(engine::Node* parent, const std::string& type, int level, engine::Point start, float pitch,
                  float scale, int zOrder) {
    // No parent means no marks, so the loop does not run and `parent` is not touched.
    const int marks = parent ? rankMarks(type, level) : 0;
    for (int k = 0; k < marks; ++k) {
        const auto mark = Graphics::Sprite::createWithSpriteFrameName(kRankMark);
        if (!mark)
            return;
        mark->setScale(scale);
        mark->setPosition({start.x + pitch * static_cast<float>(k), start.y});
        parent->addChild(mark, zOrder);
    }
}

}  // namespace kro::Game::UI
