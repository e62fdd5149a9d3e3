/*
 * Runs the screen of a replay by messages. onEnter registers the handlers, draws the opening
 * figures and then lets the battle manager prepare the playback. The start message starts the
 * countdown, and when that runs out the battle is ended, at once or after the rest of the record
 * has been caught up. The end message stops both timers and opens the result dialog. Going back
 * sets a flag first, so that an end message arriving late opens nothing.
 */
#include "Scene/Game/UI/Battle/PlaybackUILayer.h"

#include <algorithm>

#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Sound/CMusicManager.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/UILayer.h"

namespace kro::Game::UI {

using engine::Node;
using Model::ResourceType;

namespace {

const Utilities::Creatable<PlaybackUILayer> kCreatable{"PlaybackUILayer"};

// Share of the background's height at which won stars are raised: on a background 500 high they
// get y = 200.
constexpr float kStarRise = 0.4f;
// Key of the poll that OnTimeOver schedules. OnEndBattle and OnBackHome cancel it by the same key.
constexpr const char* kReplayCaughtUp = "replayCaughtUp";

Model::GameModel& model() {
    return *Model::GameModel::sharedInstance();
}

Battle::BattleManager& battle() {
    return *Battle::BattleManager::sharedInstance();
}

}  // namespace

void PlaybackUILayer::describe(Core::LayoutBindings& layout) {
    layout.member("uiBg", _background);
    layout.member("btnGameOver", _backButton);
    layout.member("battletime", _timeLabel);
    layout.member("timehint", _timeTitle);
    layout.member("starBG", _starFrame);
    layout.member("DefenseUserGolds", _defenderGold);
    layout.member("DefenseUserElixies", _defenderElixir);
    layout.member("DefenseUserName", _defenderName);
    layout.member("AttackUserGolds", _attackerGold);
    layout.member("AttackUserElixies", _attackerElixir);
    layout.member("AttackUserName", _attackerName);
    layout.member("star1", _stars.stars[0]);
    layout.member("star2", _stars.stars[1]);
    layout.member("star3", _stars.stars[2]);
    layout.member("star0", _stars.glow);
    layout.member("damagepercent", _destructionLabel);
    layout.member("DefenseUserLvl", _defenderLevel);
    layout.button("onBack", &PlaybackUILayer::onBack);
    View::describe(layout);
}

// The handlers are registered and the opening figures drawn before beginPlaybackPrepare, so that a
// message brought about by the preparation finds its handler and is not overwritten by drawInit.
void PlaybackUILayer::onEnter() {
    View::onEnter();
    UILayer::scaleNodeByScreenSize(_background);
    registerMessageHandler(Model::Data::NOTIFY_RESOURCE_CHANGED, &PlaybackUILayer::onResourceChanged);
    registerMessageHandler(Battle::NOTIFY_BATTLE_START_BATTLE, &PlaybackUILayer::OnStartBattle);
    registerMessageHandler(Battle::NOTIFY_BATTLE_END_BATTLE, &PlaybackUILayer::OnEndBattle);
    registerMessageHandler(Model::Data::NOTIFY_BATTLE_STARS, &PlaybackUILayer::OnStar);
    registerMessageHandler(Model::Data::NOTIFY_BATTLE_DESTROYED_RATE, &PlaybackUILayer::OnDamage);
    registerMessageHandler(MESSAGE_UI_BATTLE_CLICKSYSBACK, &PlaybackUILayer::onBack);
    drawInit();
    battle().beginPlaybackPrepare();
    showUnionOf(_background, *model().currentSceneOwner());
}

void PlaybackUILayer::drawInit() {
    if (_starFrame)
        _starFrame->setVisible(false);
    _stars.darken();
    const auto& owner = *model().currentSceneOwner();
    setText(_defenderName, owner.userName());
    setText(_attackerName, model().localUser()->userName());
    DrawUserRes(true, ResourceType::Gold, owner.resources()->gold());
    DrawUserRes(true, ResourceType::Elixir, owner.resources()->elixir());
    DrawUserRes(false, ResourceType::Gold, 0);
    DrawUserRes(false, ResourceType::Elixir, 0);
}

void PlaybackUILayer::onResourceChanged(const Core::Message& message) {
    DrawUserRes(message.get(Model::Data::PARAMETER_ISDEFENSE), message.get(Model::Data::PARAMETER_RESOURCE_TYPE),
                message.get(Model::Data::PARAMETER_RESOURCE_AMOUNT));
}

// The amount replaces the shown text and is not added to it, so a message has to carry the new
// total. Types other than gold and elixir change nothing.
void PlaybackUILayer::DrawUserRes(bool isDefense, ResourceType type, int amount) {
    if (type == ResourceType::Gold)
        setText(isDefense ? _defenderGold : _attackerGold, Utilities::strSpaceNum(amount));
    else if (type == ResourceType::Elixir)
        setText(isDefense ? _defenderElixir : _attackerElixir, Utilities::strSpaceNum(amount));
}

void PlaybackUILayer::OnStartBattle() {
    _starsWon = 0;
    showBattleClock(_timeTitle, _timeLabel, _starFrame);
    // The length comes from a record that another player wrote, which may claim any time at all.
    const float length = std::clamp(battle().playbackTime(), 0.0f, static_cast<float>(kBattleSeconds));
    // The cast drops the fraction and the added second makes up for it, so the countdown does not
    // run out before the record: 42.7 s counts from 43, 42.0 s also from 43, and an empty record
    // from 1.
    _clock.start(static_cast<int>(length) + 1, _timeLabel, [this] { OnTimeOver(); });
}

// A record can run past the countdown: its clock also ran while the attacker's game was in the background, and the
// countdown stops at a battle's length. The rest is then played at once, and the result waits for it, so that it shows
// what the whole battle took.
void PlaybackUILayer::OnTimeOver() {
    if (!battle().isReplay()) {
        battle().endBattle();
        return;
    }
    battle().catchUpPlayback();
    // Polls until the replay has stopped. The poll cancels itself before it calls endBattle, so
    // the battle is ended from here just once.
    schedule(kReplayCaughtUp, {}, [this](float) {
        if (!battle().isReplay()) {
            unschedule(kReplayCaughtUp);
            battle().endBattle();
        }
    });
}

void PlaybackUILayer::OnEndBattle() {
    // As the countdown is rounded up, the replay can end while it still runs. Left running, it
    // would reach OnTimeOver and call endBattle again.
    _clock.stop();
    unschedule(kReplayCaughtUp);
    // The end reaches this screen a frame after the replay has stopped; a player who has left meanwhile goes home
    // without its result.
    if (_leaving)
        return;
    hide({_backButton, _timeTitle, _timeLabel, _starFrame});
    if (UIManager* ui = currentUI())
        ui->showDialog(kBattleResultDialog, [](int, const Core::Parameters&) {});
}

void PlaybackUILayer::OnStar(const Core::Message& message) {
    // The message is taken in before the background is tested, so the count of stars is kept up
    // even when there is nothing to place them on. A result of 0 raises nothing.
    const int stars = takeStars(message, _starsWon, _clock);
    if (stars == 0 || !_background)
        return;
    const engine::Size size = _background->getContentSize();
    _stars.raise(stars, {size.width / 2, size.height * kStarRise});
}

void PlaybackUILayer::OnDamage(const Core::Message& message) {
    showDamage(_destructionLabel, message.get(Model::Data::PARAMETER_BATTLE_DESTROYED_RATE));
}

void PlaybackUILayer::onBack() {
    playClick();
    OnBackHome();
}

void PlaybackUILayer::OnBackHome() {
    // Left running, the countdown would end the replay and open its result on the way home.
    _leaving = true;
    _clock.stop();
    // If the player leaves during the catch-up, the poll would otherwise call endBattle as soon as
    // the replay stopped.
    unschedule(kReplayCaughtUp);
    if (GameScene* scene = GameScene::currentScene())
        scene->sendMessage(MESSAGE_UI_BATTLE_BACKTOSELF);
}

}  // namespace kro::Game::UI
