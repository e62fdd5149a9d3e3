/*
 * Writes the figures of the home screen and the badges on two of its buttons. A gold or elixir
 * amount comes in through DrawUserCurRes, which moves the bar at once and leaves the label to
 * startCount, where timed steps run the number up or down until a final set lands the exact value.
 * The shown, newest and capacity members carry the state between these calls, so a capacity has to
 * be stored before its bar is drawn. The log check also opens a dialog for defences that have not
 * popped up yet.
 */
#include <cstdlib>

#include "Engine/Actions/Actions.h"
#include "Engine/Platform/KeyValueStore.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/GameModel.h"
#include "Model/Snapshots/PlayerData.h"
#include "Scene/Game/UI/Common/Indicators.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Progress/Tasks/CCAchivementDlg.h"
#include "Scene/Game/UI/Dialogs/Progress/Tasks/CCTaskListDlg.h"
#include "Scene/Game/UI/Home/HomeNames.h"
#include "Scene/Game/UI/Home/SelfUILayer.h"

namespace kro::Game::UI {

using engine::Node;
using Model::GameModel;
using Model::ResourceType;
using Utilities::strSpaceNum;
namespace Data = Model::Data;

namespace {

// With the step time this caps a count at 100 * 0.01 = 1 second, so raising either one means
// raising kLateGoldSeconds too.
constexpr int kMostSteps = 100;
constexpr float kStepSeconds = 0.01f;
/// Longer than the longest count, so that it lands after the running count's own end.
constexpr float kLateGoldSeconds = 1.1f;

// One leg of the icon's animation: the absolute scale to reach and the time to get there.
struct Pulse {
    float scale;
    float seconds;
};
// Swings ever closer around 1 and must end on 1.0, or the icon would keep a wrong size. The whole
// run takes 0.9 seconds.
constexpr std::array kIconPulse{Pulse{1.15f, 0.2f}, Pulse{0.8f, 0.1f},   Pulse{1.11f, 0.15f},
                                Pulse{0.9f, 0.15f}, Pulse{1.05f, 0.15f}, Pulse{1.0f, 0.15f}};

// Picks whose resources and battle log are read: selfUser during a visit, localUser in every other
// scene mode.
const Model::PlayerData& purse() {
    GameModel& model = *GameModel::sharedInstance();
    return model.sceneMode() == Model::SceneMode::Visit ? *model.selfUser() : *model.localUser();
}

void pulse(Node* icon) {
    if (!icon)
        return;
    engine::ActionList steps;
    for (const Pulse& step : kIconPulse)
        steps.push_back(engine::scaleTo(step.seconds, step.scale));
    // A new amount may arrive in the middle of a pulse. Stopping the old one and resetting the
    // scale keeps two pulses from pulling at the same icon and starts each from the same size.
    icon->stopAllActions();
    icon->setScale(1);
    icon->runAction(engine::sequence(std::move(steps)));
}

}  // namespace

// Stores the capacity before redrawing, because DrawUserCurRes reads it for the length of the bar.
// The amount itself is taken afresh from purse(). Types other than gold and elixir have no
// capacity here and are ignored.
void SelfUILayer::DrawUserMaxRes(ResourceType type, int capacity) {
    if (type == ResourceType::Gold) {
        _goldCapacity = capacity;
        setText(_goldCapacityLabel, Utilities::getStringByTID("TID_CONTAINER_MAX") + strSpaceNum(capacity));
        DrawUserCurRes(type, purse().resources()->gold());
    } else if (type == ResourceType::Elixir) {
        _elixirCapacity = capacity;
        setText(_elixirCapacityLabel, Utilities::getStringByTID("TID_CONTAINER_MAX") + strSpaceNum(capacity));
        DrawUserCurRes(type, purse().resources()->elixir());
    }
}

void SelfUILayer::DrawUserCurRes(ResourceType type, int amount) {
    if (type == ResourceType::Gems) {
        setText(_gemsLabel, strSpaceNum(amount));
        return;
    }
    const bool gold = type == ResourceType::Gold;
    if (!gold && type != ResourceType::Elixir)
        return;
    Node* label = gold ? static_cast<Node*>(_goldLabel) : _elixirLabel;
    engine::NineSliceSprite* bar = gold ? _goldBar : _elixirBar;
    if (!label || !label->getParent() || !bar)
        return;
    // The bar jumps to the new amount right away; only the number counts.
    drawBar(bar, label->getParent(), amount, gold ? _goldCapacity : _elixirCapacity);

    (gold ? _newestGold : _newestElixir) = amount;
    // Nothing to count, and startCount would divide by zero steps. The label is still written, so
    // a first amount equal to the initial value appears too.
    if ((gold ? _shownGold : _shownElixir) == amount) {
        gold ? ActGoldSet(this, amount) : ActElixrSet(this, amount);
    } else if (gold && _goldCounting) {
        // A second gold count is not started over a running one. The delayed call reads
        // _newestGold when it fires, so after several quick changes each call lands the latest
        // amount.
        runAction(
            engine::sequence(engine::delay(kLateGoldSeconds), engine::call([this] { ActGoldSet(this, _newestGold); })));
    } else {
        startCount(type, amount);
    }
}

// Needs an amount that differs from the shown one. A change of 250 gives 100 steps of 2, which add
// up to 200, and the closing set supplies the missing 50. A change of -7 gives 7 steps of -1 in
// 0.07 seconds.
void SelfUILayer::startCount(ResourceType type, int amount) {
    const bool gold = type == ResourceType::Gold;
    // Widened first, since the difference of two ints may not fit in an int.
    const long long change = static_cast<long long>(amount) - (gold ? _shownGold : _shownElixir);
    const int steps = static_cast<int>(std::min<long long>(std::llabs(change), kMostSteps));
    const int step = static_cast<int>(change / steps);
    if (gold)
        _goldCounting = true;
    pulse(gold ? _goldIcon : _elixirIcon);

    // Every step whose time has come runs, several in a frame when the frames are long.
    const auto taken = std::make_shared<int>(0);
    const auto apply = [this, gold, steps, step, taken](float due) {
        for (; *taken < steps && static_cast<float>(*taken) <= due; ++*taken)
            gold ? ActGoldChange(this, step) : ActElxrChange(this, step);
    };
    // Reads the newest amount at the end of the count, not the one it started with, and so also
    // covers changes that came in meanwhile.
    const auto finish = [this, gold] { gold ? ActGoldSet(this, _newestGold) : ActElixrSet(this, _newestElixir); };
    const float seconds = static_cast<float>(steps) * kStepSeconds;
    runAction(engine::sequence(engine::tween(seconds, 0, static_cast<float>(steps), apply), engine::call(finish)));
}

void SelfUILayer::drawBar(engine::NineSliceSprite* bar, Node* frame, int amount, int capacity) {
    const float fullWidth = frame->getContentSize().width;
    // A capacity of zero or less gives an empty bar instead of a division by zero, and an amount
    // above the capacity gives a full one.
    const float share =
        capacity > 0 ? std::clamp(static_cast<float>(amount) / static_cast<float>(capacity), 0.f, 1.f) : 0.f;
    const float width = fullWidth * share;
    const float unstretched = bar->getOriginalSize().width;
    const float height = bar->getContentSize().height;
    // A nine-slice picture cannot be narrower than its source, so a short bar is the source squeezed.
    if (width < unstretched) {
        // With a source 40 wide, a bar of width 10 keeps the size 40 and gets the scale 0.25.
        bar->setContentSize({unstretched, height});
        bar->setScaleX(unstretched > 0 ? width / unstretched : 0);
    } else {
        bar->setContentSize({width, height});
        // Undoes the squeeze left from an earlier, shorter bar.
        bar->setScaleX(1);
    }
}

void SelfUILayer::ActGoldChange(Node*, int delta) {
    if (!_goldLabel)
        return;
    _shownGold += delta;
    setText(_goldLabel, strSpaceNum(_shownGold));
}

void SelfUILayer::ActGoldSet(Node*, int value) {
    if (!_goldLabel)
        return;
    _shownGold = value;
    setText(_goldLabel, strSpaceNum(value));
    // Opens the way for the next gold change to count again instead of being set late.
    _goldCounting = false;
}

void SelfUILayer::ActElxrChange(Node*, int delta) {
    if (!_elixirLabel)
        return;
    _shownElixir += delta;
    setText(_elixirLabel, strSpaceNum(_shownElixir));
}

void SelfUILayer::ActElixrSet(Node*, int value) {
    if (!_elixirLabel)
        return;
    _shownElixir = value;
    setText(_elixirLabel, strSpaceNum(value));
}

// The idle count comes first: 5 workers with 2 idle read "2/5".
void SelfUILayer::DrawWorker(int total, int idle) {
    setText(_workersLabel, std::to_string(idle) + '/' + std::to_string(total));
}

void SelfUILayer::DrawTrophy(int trophies) {
    setText(_trophyLabel, std::to_string(trophies));
}

void SelfUILayer::DrawUserName() {
    setText(_nameLabel, GameModel::sharedInstance()->localUser()->userName());
}

void SelfUILayer::DrawUserExp(int experience) {
    if (!_levelLabel || !_expLabel || !_expBar || !_expLabel->getParent())
        return;
    int inLevel = 0;
    int levelSize = 0;
    // Splits the total into a level, the points gained within it and the points it takes; the last
    // two fill the bar.
    const int level = GameModel::sharedInstance()->globals().ExperienceToLevel(experience, inLevel, levelSize);
    setText(_levelLabel, std::to_string(level));
    _levelLabel->setVisible(level > 0);
    setText(_expLabel, std::to_string(inLevel));
    drawBar(_expBar, _expLabel->getParent(), inLevel, levelSize);
}

void SelfUILayer::CheckAchivementAndTaskList() {
    ShowNumberOnBtn(_btnAchivement, CCAchivementDlg::numAchivementOwned() + CCTaskListDlg::numTaskUnfinished());
}

// Works with separate marks: the seen times decide the badge, the popup time decides what is
// announced. With defences at 250 and 150, a seen time of 100 and a popup time of 200, the badge
// counts both but the dialog gets only the one at 250.
void SelfUILayer::CheckDefenseLog() {
    GameModel& model = *GameModel::sharedInstance();
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    const int defencesSeen = store.getInt(UD_KEY_DEFENSELOG_TIMESTAMP);
    const int mailSeen = store.getInt(UD_KEY_MAILBOX_TIMESTAMP);
    const int poppedUp = store.getInt(UD_KEY_POPUPLOG_TIMESTAMP);

    std::vector<Data::BattleLog> newDefences;
    for (const Data::BattleLog& record : purse().BattleLog()) {
        if (record.type == Data::BattleLog::kDefense && record.battleTime > defencesSeen)
            newDefences.push_back(record);
    }
    const auto newMail =
        std::ranges::count_if(model.inbox(), [&](const kro::InboxItem& item) { return item.msg_time() > mailSeen; });
    ShowNumberOnBtn(_btnLog, static_cast<int>(newMail + std::ssize(newDefences)));

    // Must follow the badge, which also counts defences that have already popped up.
    std::erase_if(newDefences, [&](const Data::BattleLog& record) { return record.battleTime <= poppedUp; });
    if (newDefences.empty())
        return;
    // Saved before the list is moved into the dialog's parameters. Taking the front as the mark
    // relies on the battle log listing the newest record first.
    store.setInt(UD_KEY_POPUPLOG_TIMESTAMP, newDefences.front().battleTime);
    openDialog(kPopDefenseLogDialog, {{PARAMETER_DEFENSELOG, std::move(newDefences)}});
}

}  // namespace kro::Game::UI
