/*
 * Runs the training dialog of a barrack on top of CCTrainingDlg: supplies the troops' numbers from
 * their config, draws the room left, and turns a held button into repeated training or removal. A
 * touch that begins on a troop or queue button records it and schedules AutoTouchBtn. Lifting,
 * cancelling, sliding off, a second touch or leaving the dialog ends in StopAutoTouchBtn, which
 * undoes everything the hold changed. Taps and repeats meet in the same _in methods, so the guide
 * counts both. Messages from the model redraw the queue when troops are done or the camps are
 * full.
 */
#include "Scene/Game/UI/Dialogs/Army/CCBarrackDlg.h"

#include "Engine/Actions/Actions.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/Config/CharacterConfigElement.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Guide/CCGuiderMgr.h"
#include "Scene/Game/UI/UILayer.h"

namespace kro::Game::UI {

using engine::MenuItem;
using engine::Node;
using Model::CharacterType;
using Model::GameModel;
using namespace engine::actions;
using namespace army;

namespace {

const Utilities::Creatable<CCBarrackDlg> kCreatable{"CCBarrackDlg"};

constexpr CCTrainingDlg::Unit kTroops[] = {
    {"Archer", CharacterType::Archer, "btnArcher", "btnArcher_c"},
    {"Balloon", CharacterType::Balloon, "btnBalloon", "btnBalloon_c"},
    {"Barbarian", CharacterType::Barbarian, "btnBarbarian", "btnBarbarian_c"},
    {"Dragon", CharacterType::Dragon, "btnDragon", "btnDragon_c"},
    {"Giant", CharacterType::Giant, "btnGiant", "btnGiant_c"},
    {"Goblin", CharacterType::Goblin, "btnGoblin", "btnGoblin_c"},
    {"Healer", CharacterType::Healer, "btnHealer", "btnHealer_c"},
    {"TORVA", CharacterType::TORVA, "btnTORVA", "btnTORVA_c"},
    {"Wall Breaker", CharacterType::WallBreaker, "btnWallBreaker", "btnWallBreaker_c"},
    {"Wizard", CharacterType::Wizard, "btnWizard", "btnWizard_c"},
};

/// The label of a queue button that tells its time, or that it has stopped.
constexpr int kStoppedTag = 1300;

constexpr const char* kRepeat = "auto-touch";
// A tap shorter than this ends before the first repeat.
constexpr float kRepeatDelay = 0.6f;
constexpr float kRepeatInterval = 0.1f;
/// From these ticks a hold acts twice, and three times, in each.
constexpr int kFasterTick = 10;
constexpr int kFastestTick = 20;
constexpr float kBlinkSeconds = 0.15f;
constexpr float kPulse = 0.05f;
/// Taps of the guide's training step, and troops that it waits for.
constexpr int kGuideTrainings = 20;

const Model::CharacterConfigElement* troopConfig(const std::string& name) {
    return GameModel::sharedInstance()->characterConfigOfName(name).get();
}

}  // namespace

CCBarrackDlg::CCBarrackDlg() : CCTrainingDlg(kTroops) {}

void CCBarrackDlg::describe(Core::LayoutBindings& layout) {
    layout.property("moveable", _moveable);
    layout.member("hinttxt_full", _hintFull);
    layout.member("hinttxt_nofull", _hintNotFull);
    layout.button("OnBtnTraining", &CCBarrackDlg::OnBtnTraining);
    layout.button("OnBtnCancelTraining", &CCBarrackDlg::OnBtnCancelTraining);
    layout.button("OnBtnInfo", &CCBarrackDlg::OnBtnInfo);
    CCTrainingDlg::describe(layout);
}

void CCBarrackDlg::onEnter() {
    // One troop stands for them all: its two scales are what StopAutoTouchBtn gives back to
    // whichever button was held. The lookup throws if there is no record under this name, so the
    // Barbarian has to stay among the units.
    const auto& barbarian = _buttons.at("Barbarian");
    if (barbarian.trainButton)
        _troopButtonScale = barbarian.trainButton->getScale();
    if (barbarian.queueButton)
        _queueButtonScale = barbarian.queueButton->getScale();
    CCTrainingDlg::onEnter();
    // Without a building entity the hints, the message handler and the guide's step are all
    // skipped.
    if (!_entity)
        return;
    if (_hintFull)
        _hintFull->setVisible(false);
    if (_hintNotFull)
        _hintNotFull->setVisible(true);
    registerMessageHandler(Model::Data::NOTIFY_CHARACTER_TROOPHOUSING_FULL,
                           Core::makeMessageCallback([this](const Core::Message& message) {
                               // The message can be about another barrack, whose full camps are
                               // not this dialog's to show.
                               if (message.get(Model::Data::PARAMETER_ID) == _buildingId)
                                   onHousingFull(message);
                           }));
    GuideState::advance();
}

void CCBarrackDlg::onExit() {
    // Lets go of a button that is still held, whose animation would otherwise repeat without end.
    StopAutoTouchBtn();
    GameModel::sharedInstance()->FlushCreateWeapon(_buildingId);
    CCTrainingDlg::onExit();
}

// A troop without a config counts as 0, here and in the two methods below.
int CCBarrackDlg::housingSpace(const std::string& name) const {
    const auto* config = troopConfig(name);
    return config ? config->housingSpace() : 0;
}

int CCBarrackDlg::trainingTime(const std::string& name) const {
    const auto* config = troopConfig(name);
    return config ? config->trainingTime() : 0;
}

int CCBarrackDlg::unlockLevel(const std::string& name) const {
    const auto* config = troopConfig(name);
    return config ? config->barrackLevel() : 0;
}

const Model::ObjectConfigElement* CCBarrackDlg::unitConfig(const std::string& name) const {
    return troopConfig(name);
}

int CCBarrackDlg::freeRoom() const {
    // Counts only this barrack's queue against its own capacity: with 20 places and 15 taken, 5
    // are left. Room in the camps plays no part.
    return _capacity - player().unitTraining(_buildingId);
}

void CCBarrackDlg::drawTitle() {
    setText(_labelUnit, std::to_string(player().unitTraining(_buildingId)) + "/" + std::to_string(_capacity));
}

void CCBarrackDlg::drawCharTable() {
    if (!_itemsNode)
        return;
    // A list that takes touches would keep them from the hold.
    listOver(_itemsNode, background(), _moveable);
    // The list has taken the rows by now. Clearing the member makes a further call return at once
    // instead of building a second list.
    _itemsNode->removeFromParent();
    _itemsNode = nullptr;
}

void CCBarrackDlg::drawQueueExtras() {
    if (!_totalChar)
        return;
    const Model::PlayerData& me = player();
    setText(_totalChar, Utilities::getStringByTID("TID_TOTAL_CAPACITY_AFTER_TRAIN") + "  " +
                            std::to_string(me.unitOfTroopHousing() + me.unitTraining()) + "/" +
                            std::to_string(me.maxUnitOfTroopHousing()));
    // Troops that will find no room in the camps are not worth gems.
    const bool crowded = me.maxUnitOfTroopHousing() < me.unitOfTroopHousing() + me.unitTraining(_buildingId);
    // With a maximum of 50 and 45 housed, 5 queued units still fit, while 6 grey the button.
    markGreyed(_finishNowButton, crowded, /*dimmed=*/false);
}

void CCBarrackDlg::onTrainingCompleted(const Core::Message& message) {
    drawTrainingArea();
    const int amount = message.get(Model::Data::PARAMETER_CHARACTER_AMOUNT);
    if (!GuideState::isRunning() || amount <= 0)
        return;
    int count = 0;
    // One message can report several troops, and the guide counts them singly.
    for (int i = 0; i < amount; ++i)
        count = CCGuiderMgr::sharedInstance()->incKV(GUIDER_PARAM_TRAINCOMPLETECOUNT);
    if (count == kGuideTrainings) {
        GuideState::advance();
        closeDialog(nullptr);
    }
}

void CCBarrackDlg::onHousingFull(const Core::Message& message) {
    const auto found = _buttons.find(message.get(Model::Data::PARAMETER_CHARACTER_NAME));
    // The finish button and the hints below change even if this troop has no button in the queue.
    if (found != _buttons.end() && found->second.queueButton) {
        MenuItem* button = found->second.queueButton;
        UpdateTrainingInfo(button, -1);
        for (Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
            Node* label = image ? image->getChildByTag(kStoppedTag) : nullptr;
            setText(label, Utilities::getStringByTID("TID_TRAINING_SLOT_STOPPED"));
            if (label)
                label->setVisible(true);
        }
    }
    showFinishNow(false);
    if (_hintFull)
        _hintFull->setVisible(true);
    if (_hintNotFull)
        _hintNotFull->setVisible(false);
}

void CCBarrackDlg::OnBtnTraining(MenuItem* sender) {
    playClick();
    OnBtnTraining_in(sender);
}

void CCBarrackDlg::OnBtnTraining_in(MenuItem* sender) {
    // While the guide runs, taps 1 to 19 just train, tap 20 trains and also moves the guide on,
    // and later ones do nothing. Repeats of a held button count as taps.
    if (GuideState::isRunning()) {
        const int taps = CCGuiderMgr::sharedInstance()->incKV(GUIDER_PARAM_TRAINBTNCOUNT);
        if (taps > kGuideTrainings)
            return;
        if (taps == kGuideTrainings)
            GuideState::advance();
    }
    trainOne(sender);
}

void CCBarrackDlg::OnBtnCancelTraining(MenuItem* sender) {
    playClick();
    OnBtnCancelTraining_in(sender);
}

void CCBarrackDlg::OnBtnCancelTraining_in(MenuItem* sender) {
    // A hold can call this several times in one tick, so a queue button that an earlier call has
    // hidden must be ignored.
    if (!sender || !_entity || !sender->isVisible())
        return;
    playClick();
    if (const auto* unit = unitOfButton(sender))
        changeQueue(unit->first, -1);
}

void CCBarrackDlg::OnBtnInfo(Node* sender) {
    playClick();
    if (GuideState::isRunning() || !sender)
        return;
    // The name is attached to the small menu around the information button, not to the button,
    // hence the parent.
    const std::string& name = unitNameOf(sender->getParent());
    if (name.empty())
        return;
    openDialog(
        kCharacterInfoDialog,
        {{PARAMETER_CHARACTERINFO_NAME, name}, {PARAMETER_CHARACTERINFO_TYPE, 1}, {PARAMETER_ENTITYPTR, _entity}});
    closeDialog(nullptr);
}

// Disabled and hidden buttons never match, so they can't be held. The content size takes no
// account of scale, so a button of 100 by 80 at scale 0.5 is first reduced to 50 by 40 and then
// fitted to the screen by UILayer. The rectangle starts at the button's origin in world space.
bool CCBarrackDlg::isUnder(const MenuItem* button, engine::Point world) {
    if (!button || !button->isEnabled() || !button->isShown())
        return false;
    engine::Size size{button->getContentSize().width * button->getScaleX(),
                      button->getContentSize().height * button->getScaleY()};
    UILayer::scaleSizeByScreenSize(size);
    return engine::Rect{button->convertToWorldSpace({}), size}.contains(world);
}

bool CCBarrackDlg::ccTouchBegan(const engine::Touch& touch) {
    // A second touch during a hold ends it and is refused, so it neither starts a new hold nor
    // reaches the base class.
    if (_heldButton) {
        StopAutoTouchBtn();
        return false;
    }
    const engine::Point world = touch.getLocation();
    // The first button under the touch wins, and a troop's list button is tried before its queue
    // button.
    for (const auto& [name, record] : _buttons) {
        if (isUnder(record.trainButton, world)) {
            _heldButton = record.trainButton;
            _heldKind = Held::Troop;
        } else if (isUnder(record.queueButton, world)) {
            _heldButton = record.queueButton;
            _heldKind = Held::Queue;
        }
        if (_heldButton)
            break;
    }
    if (_heldButton)
        schedule(kRepeat, {.interval = kRepeatInterval, .delay = kRepeatDelay}, [this](float) { AutoTouchBtn(); });
    // The base class sees the touch whether or not a button is held, and its answer is the one
    // returned.
    return CCTrainingDlg::ccTouchBegan(touch);
}

void CCBarrackDlg::ccTouchMoved(const engine::Touch& touch) {
    CCTrainingDlg::ccTouchMoved(touch);
    // Sliding off ends the hold for good; sliding back does not resume it, since only a new touch
    // sets _heldButton.
    if (_heldButton && !isUnder(_heldButton, touch.getLocation()))
        StopAutoTouchBtn();
}

void CCBarrackDlg::ccTouchEnded(const engine::Touch& touch) {
    CCTrainingDlg::ccTouchEnded(touch);
    StopAutoTouchBtn();
}

void CCBarrackDlg::ccTouchCancelled(const engine::Touch& touch) {
    CCTrainingDlg::ccTouchCancelled(touch);
    StopAutoTouchBtn();
}

void CCBarrackDlg::AutoTouchBtn() {
    if (!_heldButton) {
        unschedule(kRepeat);
        return;
    }
    // The button may go while it is held, when the last unit of its kind leaves the queue.
    const engine::Ref<MenuItem> button = _heldButton;
    // Read once, because _heldKind goes back to Nothing if a call in the loop ends the hold.
    const bool queue = _heldKind == Held::Queue;
    // Starts the animation only when the button has none, so later ticks don't stack another on
    // top. A queue button just blinks, while a troop button also swings between 0.95 and 1.05 of
    // its scale. The lambdas keep a reference to the button until StopAutoTouchBtn stops the
    // actions.
    if (button->getRunningActionCount() == 0) {
        const float scale = _troopButtonScale;
        const auto unselect = call([button] { button->setSelected(false); });
        const auto select = call([button] { button->setSelected(true); });
        button->runAction(repeatForever(queue ? sequence(unselect, delay(kBlinkSeconds), select, delay(kBlinkSeconds))
                                              : sequence(unselect, scaleTo(kBlinkSeconds, scale * (1 + kPulse)), select,
                                                         scaleTo(kBlinkSeconds, scale * (1 - kPulse)))));
    }
    ++_repeatCount;
    // Ticks 1 to 9 act once, 10 to 19 twice, and from 20 on three times. At 0.1 s a tick that is
    // roughly 10, 20 and 30 troops a second.
    const int times = 1 + (_repeatCount >= kFasterTick ? 1 : 0) + (_repeatCount >= kFastestTick ? 1 : 0);
    // The hold is checked before each turn, as the turn before may have ended it.
    for (int i = 0; i < times && _heldButton; ++i) {
        // For training, only the first turn of a tick goes through OnBtnTraining and its click, so
        // a fast hold doesn't pile up sounds.
        if (queue)
            i == 0 ? OnBtnCancelTraining(button) : OnBtnCancelTraining_in(button);
        else
            i == 0 ? OnBtnTraining(button) : OnBtnTraining_in(button);
    }
}

void CCBarrackDlg::StopAutoTouchBtn() {
    // Makes the call harmless when nothing is held, as when ccTouchEnded follows a slide off the
    // button.
    if (!_heldButton)
        return;
    unschedule(kRepeat);
    _heldButton->stopAllActions();
    // The pulse can be cut off at any size, so the scale recorded in onEnter is put back. The
    // choice needs _heldKind, which is therefore reset only afterwards.
    _heldButton->setScale(_heldKind == Held::Queue ? _queueButtonScale : _troopButtonScale);
    _heldButton->setSelected(false);
    _heldButton = nullptr;
    _repeatCount = 0;
    _heldKind = Held::Nothing;
}

}  // namespace kro::Game::UI
