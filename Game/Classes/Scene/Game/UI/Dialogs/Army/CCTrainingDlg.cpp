/*
 * Runs a dialog in which units are queued for training in one building. The constructor makes a
 * record for each unit, describe lets the layout fill in its buttons, and onEnter reads the
 * building, draws everything and then listens for the model's training messages. A tap goes
 * through trainOne to changeQueue, which asks the model and rebuilds the queue view only when the
 * model accepted. Progress between such rebuilds arrives by message and touches just the named
 * unit's bar and the totals. Derived classes supply room, times, unlock levels and configs, so the
 * drawing here depends on their overrides.
 */
#include "Scene/Game/UI/Dialogs/Army/CCTrainingDlg.h"

#include <algorithm>

#include "Components/ComponentNames.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Menu.h"
#include "KroFramework/Utilities/NodeTools.h"
#include "KroFramework/Utilities/SpriteTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/Config/BuildingConfigElement.h"
#include "Model/Config/GlobalsConfig.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"

namespace kro::Game::UI {

using engine::MenuItem;
using engine::Node;
using Model::GameModel;
using Model::LevelSpecifiedDataType;
using namespace army;

namespace {

// These tags find children inside the button images, so they have to agree with the tags those
// children carry.
constexpr int kInfoMenuTag = 300;
constexpr int kLockLabelTag = 2000;
constexpr int kCountTag = 1000;
constexpr int kBarFrameTag = 1100;
constexpr int kBarTag = 1200;
constexpr int kTimeTag = 1300;
constexpr int kPriceTag = 3000;

constexpr int kInfoMenuPriority = kDialogPriority;
constexpr std::uint8_t kLockedOpacity = 175;
constexpr std::size_t kShownKinds = 5;
constexpr float kQueueStep = 160;
/// A bar frame's scale is a little wider than the bar that fills it.
constexpr float kBarMargin = 0.1f;
constexpr float kBarWithoutFrame = 1.6f;

// Both images are handled because the normal and the pressed picture each have their own children.
// A missing image or child is skipped.
void setTaggedVisible(MenuItem* button, std::initializer_list<int> tags, bool visible) {
    for (Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        for (const int tag : tags) {
            if (Node* child = image ? image->getChildByTag(tag) : nullptr)
                child->setVisible(visible);
        }
    }
}

}  // namespace

// The records have to exist before describe runs, which binds the layout to them. Only the span is
// kept, not a copy of the units, so the caller's table must outlive the dialog.
CCTrainingDlg::CCTrainingDlg(std::span<const Unit> units) : _units(units) {
    for (const Unit& unit : units)
        _buttons[unit.name].type = unit.type;
}

void CCTrainingDlg::describe(Core::LayoutBindings& layout) {
    for (const Unit& unit : _units) {
        // The layout is given members inside the map's record. A std::map does not move its
        // elements when others are added, so those members stay where they are.
        BARRACKBTN& record = _buttons[unit.name];
        layout.member(unit.trainButton, record.trainButton);
        layout.member(unit.queueButton, record.queueButton);
    }
    layout.member("ItemsNode", _itemsNode);
    layout.member("labelUnit", _labelUnit);
    layout.member("TraningArea", _trainingArea);
    layout.member("totalchar", _totalChar);
    layout.member("totalTime", _totalTime);
    layout.member("finishNow_1", _finishNow1);
    layout.member("finishNow_2", _finishNow2);
    layout.member("finishNow_btn", _finishNowButton);
    layout.button("OnBtnTraining", [this](MenuItem* sender) {
        playClick();
        trainOne(sender);
    });
    layout.button("OnBtnFinishNow", &CCTrainingDlg::OnBtnFinishNow);
    layout.button("OnBtnGoLeft", &CCTrainingDlg::OnBtnGoLeft);
    layout.button("OnBtnGoRight", &CCTrainingDlg::OnBtnGoRight);
    CCDialog::describe(layout);
}

void CCTrainingDlg::onEnter() {
    CCDialog::onEnter();
    _entity = entityOf(parameters());
    // Without a building nothing is drawn and no handler is registered; _buildingId stays -1, and
    // the button handlers that need a building test _entity again.
    if (!_entity)
        return;
    const int level = _entity->property(Components::ENTITY_PROPERTY_LEVEL);
    if (const auto config =
            GameModel::sharedInstance()->buildingConfigOfName(_entity->property(Components::ENTITY_PROPERTY_NAME)))
        _capacity = config->levelInt(LevelSpecifiedDataType::UnitProduction, level);
    _buildingId = _entity->property(Components::ENTITY_PROPERTY_OBJECT_ID);

    drawTitle();
    drawCharTable();
    drawCharBtn(level);
    // The finish-now controls start hidden; the first training message for this building shows
    // them through onTraining.
    showFinishNow(false);
    drawTrainingArea();

    // Training messages name the building they concern. The wrapper compares that id when a
    // message arrives and drops those of other buildings, so the handlers need no check of their
    // own.
    const auto ifOurs = [this](auto handler) {
        return Core::makeMessageCallback([this, handler](const Core::Message& message) {
            if (message.get(Model::Data::PARAMETER_ID) == _buildingId)
                (this->*handler)(message);
        });
    };
    registerMessageHandler(Model::Data::NOTIFY_CHARACTER_TRAINING, ifOurs(&CCTrainingDlg::onTraining));
    registerMessageHandler(Model::Data::NOTIFY_CHARACTER_TRAINING_COMPLETED,
                           ifOurs(&CCTrainingDlg::onTrainingCompleted));
}

void CCTrainingDlg::drawCharBtn(int level) {
    for (const auto& [name, record] : _buttons) {
        MenuItem* button = record.trainButton;
        if (!button)
            continue;
        const int required = unlockLevel(name);
        // The required level counts from 1 but the building's level from 0. A unit that needs
        // level 3 is locked at a stored level of 1, as 1 < 2, and open at 2.
        if (level < required - 1)
            button->setEnabled(false);

        if (Node* normal = button->getNormalImage()) {
            auto* menu = normal->getChildByTag<engine::Menu>(kInfoMenuTag);
            Utilities::SetMenuPriority(menu, kInfoMenuPriority);
            attachUnitName(menu, name);
        }
        if (Node* selected = button->getSelectedImage())
            selected->setScale(kPressedScale);

        Node* locked = button->getDisabledImage();
        if (locked && !button->isEnabled()) {
            if (auto* label = locked->getChildByTag<engine::Label>(kLockLabelTag)) {
                label->setDimensions({locked->getContentSize().width * button->getScaleX(), 0});
                label->setString(filledText(lockTextId(), {{"<number>", std::to_string(required)}}));
            }
            // The counted reference keeps the menu alive while it changes parents. Without it,
            // taking the menu off the locked picture could release the last reference to it.
            const engine::Ref<engine::Menu> menu = locked->getChildByTag<engine::Menu>(kInfoMenuTag);
            Utilities::SetMenuPriority(menu, kInfoMenuPriority);
            attachUnitName(menu, name);
            Utilities::setChildOpacity(menu, 255);
            if (const auto snapshot = Utilities::SpriteSnapshot(locked, /*gray=*/true)) {
                // The fade comes before the menu is added to the snapshot, so that it cannot reach
                // the menu, which has just been set to full opacity.
                Utilities::setChildOpacity(snapshot, kLockedOpacity);
                // The information button stays usable, and at full strength, on the grey picture.
                if (menu) {
                    // Cleanup is left out because the menu goes on being used under its new
                    // parent, and cleanup would stop its running actions and scheduled calls.
                    menu->removeFromParent(/*withCleanup=*/false);
                    snapshot->addChild(menu);
                }
                button->setDisabledImage(snapshot);
            }
        }
        drawResValue(name);
    }
    for (const auto& [name, record] : _buttons) {
        if (Node* selected = record.queueButton ? record.queueButton->getSelectedImage() : nullptr) {
            selected->setColor(engine::kWhite);
            selected->setScale(kPressedScale);
        }
    }
}

// Rebuilds the queue view from the model's data rather than adjusting it. All queue buttons are
// first hidden and sent back to the origin, so a kind that has left the queue disappears without
// being tracked.
void CCTrainingDlg::drawTrainingArea() {
    if (!_entity)
        return;
    drawTitle();
    const engine::Point origin = queueOrigin();
    for (const auto& [name, record] : _buttons) {
        if (record.queueButton) {
            record.queueButton->setPosition(origin);
            record.queueButton->setVisible(false);
        }
    }
    if (_trainingArea)
        _trainingArea->setVisible(false);

    const Model::PlayerData::Units& queue = player().TrainingCharacters(_buildingId);
    // With nothing in training, -1 hides the bars and times. Room and costs are still refreshed,
    // since they depend on the units and elixir, not on the queue view.
    if (queue.empty()) {
        for (const auto& [name, record] : _buttons)
            UpdateTrainingInfo(name, -1);
        calcHousingSpace();
        UpdateTrainingRes();
        return;
    }

    if (_trainingArea)
        _trainingArea->setVisible(true);
    _firstQueueButton = nullptr;
    for (std::size_t i = 0; i < std::min(queue.size(), kShownKinds); ++i) {
        // The queue entry's type is the unit's name here, the key of _buttons. A kind without a
        // record or button is passed over.
        const auto found = _buttons.find(queue[i].type());
        MenuItem* button = found == _buttons.end() ? nullptr : found->second.queueButton;
        if (!button)
            continue;
        // The place follows the index in the queue, so the entry at index 2 stands 320 left of the
        // origin. An entry that was passed over leaves its place empty.
        button->setPosition({origin.x - kQueueStep * static_cast<float>(i), origin.y});
        setButtonText(button, kCountTag, std::to_string(queue[i].ids_size()) + "x");
        button->setVisible(true);
        if (!_firstQueueButton)
            _firstQueueButton = button;
    }
    // Only the first kind shown has progress to display. Its bar is left as it is here and gets
    // its next value from a training message.
    for (const auto& [name, record] : _buttons) {
        if (record.queueButton != _firstQueueButton)
            UpdateTrainingInfo(name, -1);
    }
    drawQueueExtras();
    calcHousingSpace();
    UpdateTrainingRes();
    const int remain = player().trainingRemainTime(_buildingId);
    UpdateFinishNowGem(remain);
    setText(_totalTime, Utilities::getTime2BySec(remain));
}

// Shows how far a unit's training has come, with remain in seconds; -1 hides the bar, its frame
// and the time, while 0 still shows them with a full bar.
void CCTrainingDlg::UpdateTrainingInfo(const std::string& name, int remain) {
    const auto found = _buttons.find(name);
    MenuItem* button = found == _buttons.end() ? nullptr : found->second.queueButton;
    if (!button)
        return;
    const Node* normal = button->getNormalImage();
    const Node* frame = normal ? normal->getChildByTag(kBarFrameTag) : nullptr;
    // The bar is scaled to fit its frame. With a frame scale of 1.7 the full width is 1.6, and 30
    // seconds left of 120 give 0.75 done, so the bar's scale becomes 1.2. The normal image's frame
    // sets the width for both images.
    const float width = frame ? frame->getScaleX() - kBarMargin : kBarWithoutFrame;
    const int time = trainingTime(name);
    // A unit that takes no time is as good as done.
    const float done = time > 0 ? 1 - std::clamp(static_cast<float>(remain) / static_cast<float>(time), 0.0f, 1.0f) : 1;
    for (Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        if (!image)
            continue;
        if (Node* bar = image->getChildByTag(kBarTag))
            bar->setScaleX(width * done);
        setText(image->getChildByTag(kTimeTag), Utilities::getTime2BySec(remain));
    }
    setTaggedVisible(button, {kBarFrameTag, kBarTag, kTimeTag}, remain != -1);
}

// For callers that know the button but not the unit. A null button matches records without a queue
// button, which the overload by name then ignores.
void CCTrainingDlg::UpdateTrainingInfo(MenuItem* queueButton, int remain) {
    for (const auto& [name, record] : _buttons) {
        if (record.queueButton == queueButton)
            UpdateTrainingInfo(name, remain);
    }
}

// Greys the units that no longer fit: with 4 places free a unit that takes 5 is greyed, one that
// takes 4 is not. Units locked by their level are already disabled and are left alone.
void CCTrainingDlg::calcHousingSpace() {
    const int free = freeRoom();
    for (const auto& [name, record] : _buttons) {
        if (record.trainButton && record.trainButton->isEnabled())
            markGreyed(record.trainButton, housingSpace(name) > free);
    }
}

// Runs after the queue is redrawn, because the elixir may have changed and with it which units can
// be paid for.
void CCTrainingDlg::UpdateTrainingRes() {
    for (const auto& [name, record] : _buttons) {
        if (record.trainButton)
            drawResValue(name);
    }
}

void CCTrainingDlg::drawResValue(const std::string& name) {
    // The lookup throws for an unknown name, so callers have to pass a key of _buttons.
    const BARRACKBTN& record = _buttons.at(name);
    if (!record.trainButton)
        return;
    int cost = 0;
    const bool affordable = CheckTrainingRes(name, cost);
    const int level = player().characterLevel(name);
    for (Node* image : {record.trainButton->getNormalImage(), record.trainButton->getSelectedImage()}) {
        drawCost(image, cost, !affordable);
        drawLevelPips(image, level);
    }
}

// The cost is set whatever the answer, because trainOne needs it to work out the shortfall. Elixir
// equal to the cost is enough, and a unit without a config costs 0.
bool CCTrainingDlg::CheckTrainingRes(const std::string& name, int& cost) const {
    const Model::ObjectConfigElement* config = unitConfig(name);
    cost = config ? config->levelInt(LevelSpecifiedDataType::TrainingCost, player().characterLevel(name)) : 0;
    return cost <= player().resources()->elixir();
}

void CCTrainingDlg::UpdateFinishNowGem(int seconds) {
    setButtonText(_finishNowButton, kPriceTag, std::to_string(Model::GlobalsConfig::TimeToPrice(seconds)));
}

void CCTrainingDlg::showFinishNow(bool shown) {
    for (Node* node : {_finishNow1, _finishNow2, static_cast<Node*>(_finishNowButton), _totalTime, _totalChar}) {
        if (node)
            node->setVisible(shown);
    }
}

void CCTrainingDlg::trainOne(MenuItem* sender) {
    // A greyed button still delivers its tap, so the mark is tested here to stop units that have
    // no room.
    if (!sender || !_entity || sender->getUserData() == kGreyedMark)
        return;
    const auto* unit = unitOfButton(sender);
    if (!unit)
        return;
    int cost = 0;
    if (CheckTrainingRes(unit->first, cost)) {
        changeQueue(unit->first, 1);
        return;
    }
    // One offer at a time: further taps that lack elixir are ignored until the pending offer has
    // been answered.
    if (_gemsDialogPending)
        return;
    _gemsDialogPending = true;
    // The callback holds a counted reference, so the dialog object still exists when the answer
    // comes, even if it has been closed by then.
    const engine::Ref<CCTrainingDlg> self = this;
    // Only the shortfall is offered: a cost of 300 with 180 elixir in store asks for 120. The name
    // is copied into the callback, which may run after this method has returned.
    offerMissingElixir(cost - player().resources()->elixir(), [self, name = unit->first](bool bought) {
        if (bought)
            self->changeQueue(name, 1);
        // Cleared after a refusal as well as a purchase; otherwise no later tap could bring up the
        // offer again.
        self->_gemsDialogPending = false;
    });
}

// The model decides whether the change is allowed. When it refuses, the view stays as it was and
// the caller gets false.
bool CCTrainingDlg::changeQueue(const std::string& name, int count) {
    const bool changed = GameModel::sharedInstance()->CreateWeapon(_buildingId, _buttons.at(name).type, count);
    if (changed)
        drawTrainingArea();
    return changed;
}

void CCTrainingDlg::OnBtnFinishNow(MenuItem* sender) {
    playClick();
    if (sender && sender->getUserData() != kGreyedMark && GameScene::currentScene())
        GameModel::sharedInstance()->FinishNow(_buildingId);
}

void CCTrainingDlg::OnBtnGoLeft() {
    playClick();
    // The dialog closes only when the step succeeded, so it stays open if there is no neighbour to
    // go to.
    if (_entity && stepToNeighbour(_buildingId, /*forward=*/false))
        closeDialog(nullptr);
}

void CCTrainingDlg::OnBtnGoRight() {
    playClick();
    if (_entity && stepToNeighbour(_buildingId, /*forward=*/true))
        closeDialog(nullptr);
}

const std::pair<const std::string, BARRACKBTN>* CCTrainingDlg::unitOfButton(const engine::Object* button) const {
    for (const auto& entry : _buttons) {
        // A null button is rejected first, since it would otherwise match a record whose own
        // button is missing.
        if (button && (entry.second.trainButton == button || entry.second.queueButton == button))
            return &entry;
    }
    return nullptr;
}

// The message carries two times: the named unit's own, for its bar, and the total for the queue,
// from which the gem price is also worked out.
void CCTrainingDlg::onTraining(const Core::Message& message) {
    UpdateTrainingInfo(message.get(Model::Data::PARAMETER_CHARACTER_NAME),
                       message.get(Model::Data::PARAMETER_REMAINTIME));
    if (_totalTime) {
        const int total = message.get(Model::Data::PARAMETER_REMAINTIME_TOTAL);
        setText(_totalTime, Utilities::getTime2BySec(total));
        UpdateFinishNowGem(total);
    }
    // A training message means that work is going on, so the finish-now controls appear and the
    // hint for a full camp gives way to the other one.
    showFinishNow(true);
    if (_hintFull)
        _hintFull->setVisible(false);
    if (_hintNotFull)
        _hintNotFull->setVisible(true);
}

}  // namespace kro::Game::UI
