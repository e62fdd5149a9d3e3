/*
 * Drives the screen of an attack or a replay: troop bar, resources, stars, clock, and the choices
 * to search on or to leave. Entering it builds the bar, registers the message handlers and,
 * outside a replay, starts a scouting countdown whose end begins the battle. The start message
 * replaces that countdown with the battle clock; the end message stops both and, if a troop was
 * placed, opens the result dialog. A third star or a bar without fighters ends the battle by
 * cutting the clock to one second. The chosen troop and its remaining count are open to other code
 * through two registered properties.
 */
#include "Scene/Game/UI/Battle/BattleUILayer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Engine/Actions/Actions.h"
#include "Engine/Nodes/BitmapLabel.h"
#include "Engine/Nodes/Menu.h"
#include "Engine/Nodes/NineSliceSprite.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/NodeTools.h"
#include "KroFramework/Utilities/SpriteTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "KroGraphics/Sound/CMusicManager.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/UILayer.h"
#include "Scene/Game/UI/control/CShopTableView.h"

namespace kro::Game::UI {

using engine::Node;
using Model::ResourceType;
using Model::SceneMode;

namespace {

const Utilities::Creatable<BattleUILayer> kCreatable{"BattleUILayer"};

constexpr int kScoutingSeconds = 30;
// Both the least number of slots in the bar and the most kinds it holds without scrolling.
constexpr int kFewestSlots = 11;
constexpr int kEndButtonLabelTag = 2000;
constexpr int kFindNextCostTag = 2001;
constexpr int kCountLabelTag = 100;
constexpr int kTroopBarTag = 1000;
constexpr int kTroopBarBackTag = 1001;
constexpr std::uint8_t kSpentOpacity = 180;
constexpr engine::Size kSlotSize{132, 164};
constexpr float kSlotScale = 1.5f;
constexpr float kCountScale = 0.6f;
constexpr float kCountHeight = 0.83f;
constexpr float kIconHeight = 0.05f;
constexpr float kRankMarkShare = 0.15f;
constexpr float kRankMarkPitch = 12;
constexpr float kRankMarkScale = 0.5f;
constexpr int kRankMarkZ = 100;
constexpr float kStarRise = 0.6f;
constexpr const char* kSlotFrame = "ui/ui_3/ui_324_0";
constexpr const char* kSlotChosenFrame = "ui/ui_3/ui_325_0";
constexpr const char* kSlotSpentFrame = "ui/ui_3/ui_326_0";
constexpr const char* kScoutingTick = "scouting";
constexpr const char* kAutoSearch = "autoSearch";
constexpr float kAutoSearchDelay = 2;
constexpr const char* kSimulatedPlacement = "simulatedPlacement";
constexpr float kSimulatedPlacementDelay = 3;
constexpr float kSimulatedEndDelay = 2;
constexpr float kSimulatedHomeDelay = 3;
// At 0.01 s a step, this keeps a count to about one second, however large the change.
constexpr long long kMostCountSteps = 100;
constexpr float kCountStepSeconds = 0.01f;

Model::GameModel& model() {
    return *Model::GameModel::sharedInstance();
}

Battle::BattleManager& battle() {
    return *Battle::BattleManager::sharedInstance();
}

void sendToScene(Name id, Core::Parameters parameters = {}) {
    // Without a current game scene the message is dropped.
    if (GameScene* scene = GameScene::currentScene())
        scene->sendMessage(id, std::move(parameters));
}

engine::Ref<Node> slotImage(bool chosen) {
    auto image = Graphics::Sprite::createWithSpriteFrameName(kSlotFrame);
    // This has to come before the anchor moves to the corner below, because the chosen frame is
    // placed on the anchor the picture has now.
    if (image && chosen)
        image->addChild(Graphics::Sprite::createWithSpriteFrameName(kSlotChosenFrame))
            ->setPosition(image->getAnchorPointInPoints());
    if (image) {
        image->setAnchorPoint({});
        image->setPosition({});
    }
    return image;
}

/// The icon of a resource bounces when its amount changes.
void pulse(Node* icon) {
    if (!icon)
        return;
    // A bounce cut short could leave the icon at any size between 0.8 and 1.15, so each one starts
    // again from 1.
    icon->stopAllActions();
    icon->setScale(1);
    icon->runAction(engine::sequence(engine::scaleTo(0.2f, 1.15f), engine::scaleTo(0.1f, 0.8f),
                                     engine::scaleTo(0.15f, 1.11f), engine::scaleTo(0.15f, 0.9f),
                                     engine::scaleTo(0.15f, 1.05f), engine::scaleTo(0.15f, 1.0f)));
}

/// A bar's share of its frame, the label's parent. Below the frame picture's own width it is squeezed rather than cut.
void stretchBar(Node* bar, const Node* label, int amount, int capacity) {
    const auto* frame = label ? dynamic_cast<const engine::NineSliceSprite*>(label->getParent()) : nullptr;
    if (!bar || !frame)
        return;
    // The gap left of the bar is assumed on the right as well, hence the doubling. A bar whose
    // left edge is at x = 10 in a frame 200 wide has an inset of 20 and is 180 wide when full, 90
    // when half full.
    const float inset = 2 * bar->getPosition().x - 2 * bar->getAnchorPointInPoints().x;
    const float full = std::max(0.f, frame->getContentSize().width - std::max(0.f, inset));
    // A capacity of 0 gives an empty bar instead of a division by zero, and an amount above the
    // capacity fills the bar without running over the frame.
    const float share = capacity > 0 ? std::clamp(static_cast<float>(amount) / capacity, 0.f, 1.f) : 0;
    const float width = full * share;
    const auto* picture = dynamic_cast<const engine::NineSliceSprite*>(bar);
    const float unstretched = picture ? picture->getOriginalSize().width : 0;
    const float height = bar->getContentSize().height;
    // With a picture 30 wide and a wanted width of 12, the size stays 30 and the scale becomes
    // 0.4. A bar that is no nine-slice sprite has `unstretched` at 0 and takes the other branch.
    if (unstretched > 0 && width < unstretched) {
        bar->setContentSize({unstretched, height});
        bar->setScaleX(width / unstretched);
    } else {
        bar->setContentSize({width, height});
        // Undoes the squeeze that a smaller amount may have left behind.
        bar->setScaleX(1);
    }
}

}  // namespace

void BattleUILayer::describe(Core::LayoutBindings& layout) {
    layout.member("uiBg", _background);
    layout.member("btnGameOver", _endButton);
    layout.member("ItemsNode", _itemsNode);
    layout.member("player_golds_cur", _goldLabel);
    layout.member("player_golds_max", _goldCapacityLabel);
    layout.member("player_elixies_cur", _elixirLabel);
    layout.member("player_elixies_max", _elixirCapacityLabel);
    layout.member("player_gems_cur", _gemsLabel);
    layout.member("player_golds_bar", _goldBar);
    layout.member("player_elixies_bar", _elixirBar);
    layout.member("player_expBox_bar", _experienceBar);
    layout.member("battletime", _timeLabel);
    layout.member("hinttext", _hintLabel);
    layout.member("timehint", _timeTitle);
    layout.member("btnFindNext", _findNextButton);
    layout.member("starBG", _starFrame);
    layout.member("otherUserGolds", _lootGoldLabel);
    layout.member("otherUserElixies", _lootElixirLabel);
    layout.member("winTrophy", _winTrophiesLabel);
    layout.member("loseTrophy", _loseTrophiesLabel);
    layout.member("otherUserName", _defenderName);
    // The layout counts the stars from 1 and the array from 0; star0 is the glow and not a star.
    layout.member("star1", _stars.stars[0]);
    layout.member("star2", _stars.stars[1]);
    layout.member("star3", _stars.stars[2]);
    layout.member("star0", _stars.glow);
    layout.member("damagepercent", _destructionLabel);
    layout.member("enemyLvl", _defenderLevelLabel);
    layout.member("player_elixies_ico", _elixirIcon);
    layout.member("player_golds_ico", _goldIcon);
    layout.button("onBack", &BattleUILayer::onBack);
    layout.button("onFindNext", &BattleUILayer::onFindNext);
    layout.property("iconscale", _iconScale);
    layout.property("Character_Cnt_Font", _countFont);
    // Texts that older layouts carry and nothing reads.
    for (const char* spare : {"Barbarian", "Archer", "Giant", "Goblin"})
        layout.property(spare, [](const FptNode&) {});
    View::describe(layout);
}

void BattleUILayer::onNodeLoaded() {
    // Has a getter but no setter, so the type is changed through the buttons of the bar. The count
    // below can be written as well.
    registerProperty(PROPERTY_CURRENT_SELECTED_CHARACTER_TYPE, [this] { return boost::any(characterType()); });
    registerProperty(
        PROPERTY_CURRENT_SELECTED_CHARACTER_REMAIN_COUNT, [this] { return boost::any(remainCount()); },
        [this](const boost::any& value) {
            // The pointer form of any_cast gives null for a value of another type, so anything but
            // an int is ignored. Writing goes through setRemainCountByIdx(), which keeps the label
            // and the graying in step with the number.
            if (const int* count = boost::any_cast<int>(&value); count && _selected >= 0)
                setRemainCountByIdx(_selected, *count);
        });
}

void BattleUILayer::onEnter() {
    View::onEnter();
    UILayer::scaleNodeByScreenSize(_background);

    const auto& self = *model().localUser();
    // Drawing a capacity draws the current amount too, so gold and elixir need no further call
    // here. Gems have no capacity and are drawn on their own.
    DrawUserMaxRes(ResourceType::Gold, self.resourceStorageCapacity(ResourceType::Gold));
    DrawUserMaxRes(ResourceType::Elixir, self.resourceStorageCapacity(ResourceType::Elixir));
    DrawUserCurRes(ResourceType::Gems, self.resources()->gems());

    CreateCharBtn();
    OnMsg();
    drawInit();

    battle().setPlacementEnabled(true);
    _countdown = kScoutingSeconds;
    const SceneMode mode = model().sceneMode();
    if (mode == SceneMode::Replay) {
        // A replay gets no scouting tick, so the countdown of this layer does not begin its
        // battle.
        battle().beginPlaybackPrepare();
    } else {
        if (mode == SceneMode::LocalBattle) {
            if (_timeLabel)
                _timeLabel->setVisible(false);
            if (_timeTitle)
                _timeTitle->setVisible(false);
            // The first tick takes this to -1, which counts as run out, so a local battle begins
            // about one second after entry. The time labels stay hidden, as showBattleClock() sets
            // their texts but not their visibility.
            _countdown = 0;
        }
        schedule(kScoutingTick, {.interval = kCountdownTick, .delay = kCountdownTick},
                 [this](float) { OnWaitStartTimeOut(); });
    }
    showUnionOf(_background, *model().currentSceneOwner());
}

// The troop bar.

void BattleUILayer::CreateCharBtn() {
    // The bar is built once: drawCharTable() empties `_itemsNode`, so a later call ends here.
    if (!_itemsNode)
        return;
    const auto& self = *model().localUser();
    // These point into the user's own lists and serve within this function; the buttons get copies
    // of type and count. Troops come before spells, and a kind's index here is also its slot and
    // its index in `_buttons`.
    std::vector<const Model::Data::CharacterInfo*> kinds;
    for (const auto* units : {&self.characters(), &self.spells()})
        for (const auto& kind : *units)
            kinds.push_back(&kind);

    // Seven kinds give 11 slots, the last four empty and disabled; 14 kinds give 14 slots.
    const int slots = std::max<int>(kFewestSlots, static_cast<int>(kinds.size()));
    for (int slot = 0; slot < slots; ++slot) {
        const engine::Ref<Node> normal = slotImage(false);
        const engine::Ref<Node> chosen = slotImage(true);
        const auto spent = Graphics::Sprite::createWithSpriteFrameName(kSlotSpentFrame);
        if (!normal || !chosen)
            return;
        // The menu item shows one picture or the other, so each carries its own count label, under
        // the same tag.
        for (Node* image : {normal.get(), chosen.get()}) {
            auto count = engine::BitmapLabel::create("", _countFont);
            if (!count)
                continue;
            const engine::Size size = image->getContentSize();
            count->setPosition({size.width / 2, size.height * kCountHeight});
            count->setScale(kCountScale);
            image->addChild(count, 0, kCountLabelTag);
        }
        if (spent) {
            spent->setAnchorPoint({});
            spent->setPosition({});
        }
        const auto item = engine::MenuItem::create(normal, chosen, spent,
                                                   [this](engine::MenuItem* sender) { onBtnCharacter(sender); });
        item->setScale(kSlotScale);
        item->setAnchorPoint({0.5f, 0.5f});
        item->setPosition({kSlotSize.width / 2, kSlotSize.height / 2});

        // Each slot has a menu of its own, because drawCharTable() passes the children of the
        // placeholder on as the rows of the list.
        const auto menu = engine::make<engine::Menu>();
        menu->setAnchorPoint({});
        menu->setPosition({});
        menu->setContentSize(kSlotSize);
        menu->setTouchPriority(kButtonPriority);
        menu->addChild(item);
        _itemsNode->addChild(menu);

        if (slot < static_cast<int>(kinds.size())) {
            const auto& kind = *kinds[slot];
            // The entry has to be in `_buttons` before the next two calls, which look it up by
            // index and do nothing for an index past the end.
            _buttons.push_back({item.get(), kind.type(), kind.ids_size()});
            setBtnIconByIdx(slot);
            setRemainCountByIdx(slot, kind.ids_size());
        } else {
            item->setEnabled(false);
        }
    }
    // Set before drawCharTable(), which reads it. Eleven kinds still fit; the twelfth makes the
    // bar scroll.
    _barScrolls = kinds.size() > static_cast<std::size_t>(kFewestSlots);
    if (!_buttons.empty()) {
        _selected = 0;
        // Going through the tap handler marks the first button just as a tap would, click sound
        // included.
        onBtnCharacter(_buttons.front().item);
    }
    drawCharTable();
}

void BattleUILayer::setBtnIconByIdx(int index) {
    // What follows adds to the pictures and removes nothing, so a second call for the same slot
    // would stack icons and rank marks.
    if (index < 0 || index >= static_cast<int>(_buttons.size()))
        return;
    const TroopButton& button = _buttons[index];
    const int level = model().localUser()->characterLevel(button.type);
    for (Node* image : {button.item->getNormalImage(), button.item->getSelectedImage()}) {
        // Made inside the loop because each of the two pictures needs an icon of its own as a
        // child.
        const auto icon = Utilities::getCharatersIconByName(button.type);
        if (!icon || !image)
            continue;
        const engine::Size size = image->getContentSize();
        icon->setAnchorPoint({0.5f, 0});
        icon->setPosition({size.width / 2, size.height * kIconHeight});
        icon->setScale(_iconScale);
        image->addChild(icon);
        addRankMarks(image, button.type, level, {size.width * kRankMarkShare, size.height * kRankMarkShare},
                     kRankMarkPitch, kRankMarkScale, kRankMarkZ);
    }
}

void BattleUILayer::setRemainCountByIdx(int index, int count) {
    if (index < 0 || index >= static_cast<int>(_buttons.size()))
        return;
    TroopButton& button = _buttons[index];
    button.remaining = count;
    setButtonText(button.item, kCountLabelTag, "x" + std::to_string(count));
    // A kind that starts with no units is grayed at once, since CreateCharBtn() passes the first
    // count through here too.
    if (count == 0) {
        Utilities::GrayBtn(button.item, true, 1);
        Utilities::setChildOpacity(button.item, kSpentOpacity);
    }
}

void BattleUILayer::drawCharTable() {
    // The placeholder leaves the screen here, and its slots move into the list.
    const engine::Ref<Node> items = std::exchange(_itemsNode, nullptr);
    const auto list = CShopTableView::create();
    // OnStartBattle() and OnEndBattle() look the bar up by this tag among the children of
    // `_background`, to show or hide it.
    list->setTag(kTroopBarTag);
    replacePlaceholder(items, list);
    list->setEnable(_barScrolls);
    // `items` still holds the placeholder here, so its children can be read after the list has
    // taken its place. They keep their order, which is that of `_buttons` followed by the empty
    // slots.
    CShopTableView::Rows rows(items->getChildren().begin(), items->getChildren().end());
    if (!rows.empty())
        list->SetTableItem(std::move(rows));
}

void BattleUILayer::onBtnCharacter(engine::MenuItem* sender) {
    playClick();
    const auto found = std::ranges::find(_buttons, sender, &TroopButton::item);
    // Empty slots have no entry in `_buttons`. A sender that is not listed leaves the selection as
    // it was.
    if (found == _buttons.end())
        return;
    // The old mark is cleared before the new one is set; the other way round, the tapped button
    // would lose its mark again.
    unselectAllBtn();
    sender->setSelected(true);
    _selected = static_cast<int>(found - _buttons.begin());
}

void BattleUILayer::unselectAllBtn() {
    for (const TroopButton& button : _buttons)
        if (button.item->isEnabled())
            button.item->setSelected(false);
}

std::string BattleUILayer::characterType() const {
    // A selection outside the list, as with an empty bar, gives an empty type here and a count of
    // 0 in remainCount().
    return _selected >= 0 && _selected < static_cast<int>(_buttons.size()) ? _buttons[_selected].type : std::string();
}

int BattleUILayer::remainCount() const {
    return _selected >= 0 && _selected < static_cast<int>(_buttons.size()) ? _buttons[_selected].remaining : 0;
}

// Resources.

void BattleUILayer::onResourceChanged(const Core::Message& message) {
    const ResourceType type = message.get(Model::Data::PARAMETER_RESOURCE_TYPE);
    const int amount = message.get(Model::Data::PARAMETER_RESOURCE_AMOUNT);
    // A change for anyone but the local user is taken as the opponent's and goes to the loot
    // labels.
    if (model().IsLocalUser(message.get(Model::Data::PARAMETER_USERID)))
        DrawUserCurRes(type, amount);
    else
        DrawOtherUserRes(type, amount);
}

void BattleUILayer::onCapacityChanged(const Core::Message& message) {
    // Other users' capacities are ignored, as the loot labels show plain amounts without a bar.
    if (model().IsLocalUser(message.get(Model::Data::PARAMETER_USERID)))
        DrawUserMaxRes(message.get(Model::Data::PARAMETER_RESOURCE_TYPE),
                       message.get(Model::Data::PARAMETER_RESOURCE_AMOUNT));
}

void BattleUILayer::DrawUserMaxRes(ResourceType type, int amount) {
    const bool gold = type == ResourceType::Gold;
    if (!gold && type != ResourceType::Elixir)
        return;
    (gold ? _goldCapacity : _elixirCapacity) = amount;
    setText(gold ? _goldCapacityLabel : _elixirCapacityLabel,
            Utilities::getStringByTID("TID_CONTAINER_MAX") + Utilities::strSpaceNum(amount));
    // The bar's share depends on the capacity stored above, so the amount is drawn again: 500 of
    // 1000 fills half the bar, and 500 of 2000 a quarter.
    DrawUserCurRes(type, model().localUser()->resources()->resources(type));
}

void BattleUILayer::DrawUserCurRes(ResourceType type, int amount) {
    if (type == ResourceType::Gems) {
        setText(_gemsLabel, Utilities::strSpaceNum(amount));
        return;
    }
    const bool gold = type == ResourceType::Gold;
    if (!gold && type != ResourceType::Elixir)
        return;
    Node* label = gold ? _goldLabel : _elixirLabel;
    if (!gold)
        setText(label, Utilities::strSpaceNum(amount));
    stretchBar(gold ? _goldBar : _elixirBar, label, amount, gold ? _goldCapacity : _elixirCapacity);
    countTo(type, amount);
    pulse(gold ? _goldIcon : _elixirIcon);
}

void BattleUILayer::countTo(ResourceType type, int amount) {
    const bool gold = type == ResourceType::Gold;
    ShownAmount& shown = gold ? _shownGold : _shownElixir;
    // A count still under way ends on this amount as well, so the label never keeps an older one.
    shown.newest = amount;
    // An equal amount must leave here, or `steps` would be 0 in the division below. The label is
    // still written, so a first gold amount that equals the shown value appears at once.
    if (shown.value == amount) {
        ActResourceSet(type);
        return;
    }
    const long long change = amount - shown.value;
    const long long steps = std::min<long long>(std::abs(change), kMostCountSteps);
    // The division drops the remainder, which the final ActResourceSet() makes up. From 1000 to
    // 1250 there are 100 steps of 2, reaching 1200, and then the label is set to 1250. A loss of
    // 30 takes 30 steps of -1.
    const auto step = static_cast<int>(change / steps);
    // Runs on the layer and not on the icon, where pulse() stops all actions and would cut the
    // count short.
    runAction(engine::sequence(
        engine::repeat(engine::sequence(engine::call([this, type, step] { ActResourceChange(type, step); }),
                                        engine::delay(kCountStepSeconds)),
                       static_cast<int>(steps)),
        engine::call([this, type] { ActResourceSet(type); })));
}

void BattleUILayer::ActResourceChange(ResourceType type, int step) {
    const bool gold = type == ResourceType::Gold;
    ShownAmount& shown = gold ? _shownGold : _shownElixir;
    shown.value += step;
    setText(gold ? _goldLabel : _elixirLabel, Utilities::strSpaceNum(shown.value));
}

void BattleUILayer::ActResourceSet(ResourceType type) {
    const bool gold = type == ResourceType::Gold;
    ShownAmount& shown = gold ? _shownGold : _shownElixir;
    // Takes the newest amount and not the one this count began with. When two counts overlap, the
    // one still running can step past the amount, until its own end sets it again.
    shown.value = shown.newest;
    setText(gold ? _goldLabel : _elixirLabel, Utilities::strSpaceNum(shown.value));
}

void BattleUILayer::DrawOtherUserRes(ResourceType type, int amount) {
    if (type == ResourceType::Gold)
        setText(_lootGoldLabel, Utilities::strSpaceNum(amount));
    else if (type == ResourceType::Elixir)
        setText(_lootElixirLabel, Utilities::strSpaceNum(amount));
}

// The time line.

void BattleUILayer::OnMsg() {
    registerMessageHandler(Model::Data::NOTIFY_RESOURCE_CHANGED, &BattleUILayer::onResourceChanged);
    registerMessageHandler(Model::Data::NOTIFY_RESOURCE_CAPACITY, &BattleUILayer::onCapacityChanged);
    registerMessageHandler(Battle::NOTIFY_BATTLE_START_BATTLE, &BattleUILayer::OnStartBattle);
    registerMessageHandler(Battle::NOTIFY_BATTLE_END_BATTLE, &BattleUILayer::OnEndBattle);
    registerMessageHandler(Model::Data::NOTIFY_BATTLE_STARS, &BattleUILayer::OnStar);
    registerMessageHandler(Model::Data::NOTIFY_BATTLE_DESTROYED_RATE, &BattleUILayer::OnDamage);
    registerMessageHandler(Battle::NOTIFY_BATTLE_SCENENOBODY, &BattleUILayer::OnNobody);
    // Takes the same path as the end button, including the question before a running battle is
    // given up.
    registerMessageHandler(MESSAGE_UI_BATTLE_CLICKSYSBACK, &BattleUILayer::onBack);
}

void BattleUILayer::drawInit() {
    if (_starFrame)
        _starFrame->setVisible(false);
    _stars.darken();

    const auto& owner = *model().currentSceneOwner();
    const auto& record = *model().localUser()->battleData();
    setText(_defenderName, owner.userName());
    setText(_winTrophiesLabel, std::to_string(record.winTrophies));
    setText(_loseTrophiesLabel, std::to_string(record.loseTrophies));
    setButtonText(_findNextButton, kFindNextCostTag, std::to_string(attackCost()));
    // The search button goes when a battle id is set, which means 1 or more, and when the union
    // war flag is on.
    if (_findNextButton && (model().currentBattleId() >= 1 || model().unionWarFlag()))
        _findNextButton->setVisible(false);
    // The text before the battle. OnStartBattle() changes it to surrender, or to home in a replay,
    // and the first star brings this one back.
    setEndButtonText("TID_END_BATTLE_BUTTON");
    DrawOtherUserRes(ResourceType::Gold, owner.resources()->gold());
    DrawOtherUserRes(ResourceType::Elixir, owner.resources()->elixir());
    int inLevel = 0;
    int levelSize = 0;
    // The two variables are there because the call needs them; the level it returns is the part
    // used.
    setText(_defenderLevelLabel, std::to_string(model().globals().ExperienceToLevel(owner.exp(), inLevel, levelSize)));
}

void BattleUILayer::OnWaitStartTimeOut() {
    if (tickDown(_countdown, _timeLabel)) {
        // Stopped before the battle begins, so that no further tick can begin it again.
        unschedule(kScoutingTick);
        battle().beginBattle();
    }
}

void BattleUILayer::OnStartBattle() {
    // OnWaitStartTimeOut() stops the tick itself, but the start message may come while scouting
    // still counts. A tick left over would write to the label that the clock now uses and call
    // beginBattle() again.
    unschedule(kScoutingTick);
    // A dialog still open, such as the gem offer for the next search, is closed with a return
    // value of 0, since its question no longer fits a running battle.
    if (UIManager* ui = currentUI(); ui && ui->getCurrentDialog())
        ui->getCurrentDialog()->closeDialog(nullptr, {{PARAMETER_DIALOG_RETURN, 0}});
    if (_findNextButton)
        _findNextButton->setVisible(false);
    if (_hintLabel)
        _hintLabel->setVisible(false);
    // Reset before the clock starts, because onBack() words its question by this number.
    _starsWon = 0;
    showBattleClock(_timeTitle, _timeLabel, _starFrame);

    const bool replay = model().sceneMode() == SceneMode::Replay;
    for (const int tag : {kTroopBarBackTag, kTroopBarTag})
        if (Node* bar = _background ? _background->getChildByTag(tag) : nullptr)
            bar->setVisible(!replay);
    setEndButtonText(replay ? "TID_BUTTON_HOME" : "TID_SURRENDER_BUTTON");

    // A local battle has no time limit, so its tick runs until the battle ends.
    _fighting = true;
    // Even with INT_MAX the battle can end through the clock, as a third star or OnNobody() sets
    // the seconds to 1.
    _clock.start(model().sceneMode() == SceneMode::LocalBattle ? INT_MAX : kBattleSeconds, _timeLabel,
                 [this] { OnTimeOver(); });
}

void BattleUILayer::OnTimeOver() {
    battle().endBattle();
    // With no troop placed, OnEndBattle() opens no result dialog, so the way home has to start
    // here.
    if (!battle().isTroopPlaced())
        OnBackHome();
}

void BattleUILayer::OnEndBattle() {
    stopCountdowns();
    for (const int tag : {kTroopBarBackTag, kTroopBarTag})
        if (Node* bar = _background ? _background->getChildByTag(tag) : nullptr)
            bar->setVisible(false);
    hide({_endButton, _timeTitle, _timeLabel, _starFrame});
    UIManager* ui = currentUI();
    // The controls are already hidden at this point. A battle without a placed troop gets no
    // result, and its callers go home by themselves.
    if (!battle().isTroopPlaced() || !ui)
        return;
    if (ui->getCurrentDialog())
        ui->getCurrentDialog()->closeDialog(nullptr, {{PARAMETER_DIALOG_RETURN, 0}});
    ui->showDialog(kBattleResultDialog, [](int, const Core::Parameters&) {});
}

void BattleUILayer::OnStar(const Core::Message& message) {
    // Comes before the checks for nodes, so the star count and the clock are kept right even when
    // no star can be drawn.
    const int stars = takeStars(message, _starsWon, _clock);
    if (stars == 1)
        setEndButtonText("TID_END_BATTLE_BUTTON");
    if (stars == 0 || !_starFrame || !_background)
        return;
    const engine::Size size = _background->getContentSize();
    // The flight starts at the middle of the background, at 60% of its height: (500, 300) in one
    // of 1000 by 500. The point goes through world space into that of the star frame, because
    // raise() expects it in the space of the star's parent.
    const engine::Point start =
        _starFrame->convertToNodeSpace(_background->convertToWorldSpace({size.width / 2, size.height * kStarRise}));
    _stars.raise(stars, start);
}

void BattleUILayer::OnDamage(const Core::Message& message) {
    showDamage(_destructionLabel, message.get(Model::Data::PARAMETER_BATTLE_DESTROYED_RATE));
}

void BattleUILayer::OnNobody() {
    // Healers left in the bar do not keep the battle going. Spells are in the same list, so an
    // unused one does.
    const bool fightersLeft = std::ranges::any_of(
        _buttons, [](const TroopButton& button) { return button.type != "Healer" && button.remaining > 0; });
    // The next tick runs the clock out, and the battle ends two seconds after that.
    if (!fightersLeft)
        _clock.seconds = 1;
}

void BattleUILayer::onFindNext() {
    // Once a battle is live the button does nothing, not even a click sound.
    if (battle().isLive())
        return;
    playClick();
    // Switched off while a search or the question about gems is open, so that no troop can be
    // placed meanwhile. Each way out that does not search has to switch it on again.
    battle().setPlacementEnabled(false);
    const int cost = attackCost();
    const int gold = model().localUser()->resources()->gold();
    if (gold >= cost) {
        searchEnemy();
        return;
    }
    // With a cost of 500 and 320 gold, 180 are missing, and the price in gems is worked out for
    // those 180 alone.
    const int missing = cost - gold;
    const std::string resource = Utilities::getStringByTID("TID_GOLD");
    const bool shown =
        openDialog(kUseGemsDialog,
                   {{PARAMETER_TITLE, filledText("TID_BUY_MISSING_RESOURCES_HEADER", {{"<resource>", resource}})},
                    {PARAMETER_HINTTXT, filledText("TID_BUY_MISSING_RESOURCES_TEXT",
                                                   {{"<count>", std::to_string(missing)}, {"<resource>", resource}})},
                    {PARAMETER_USEGEMS_SHOP, 0},
                    {PARAMETER_USEGEMS_TYPE, 1},
                    {PARAMETER_USEGEMS_GEMS, Model::GlobalsConfig::ResourceToPrice(missing)},
                    {PARAMETER_USEGEMS_RES, missing}},
                   [this](int, const Core::Parameters& result) {
                       if (isConfirmed(result))
                           searchEnemy();
                       else
                           battle().setPlacementEnabled(true);
                   });
    // A dialog that did not open gives no answer to act on, so placement is given back here.
    if (!shown)
        battle().setPlacementEnabled(true);
}

void BattleUILayer::searchEnemy() {
    // The running countdown would otherwise begin a battle against the present opponent while the
    // scene looks for the next.
    unschedule(kScoutingTick);
    _countdown = kScoutingSeconds;
    sendToScene(MESSAGE_DIALOG_BATTLEDLG_SEARCHENEMY);
}

void BattleUILayer::AutoSearchNext() {
    // Gold and battle are checked when the delay is over and not here, as both can change in those
    // two seconds. OnBackHome() drops a search that is still due.
    scheduleOnce(kAutoSearch, kAutoSearchDelay, [this](float delta) { SearchNext(delta); });
}

void BattleUILayer::SearchNext(float) {
    // As with the button: once a battle runs, searching on would leave it unfinished and unaccounted.
    if (!battle().isLive() && model().localUser()->resources()->gold() >= attackCost())
        searchEnemy();
}

void BattleUILayer::SimulatePlaceCharacter() {
    // A run takes eight seconds in all: three until the placement, two more until the end of the
    // battle, and three more until the way home.
    scheduleOnce(kSimulatedPlacement, kSimulatedPlacementDelay, [this](float delta) { SimulatePlaceCharacter(delta); });
}

void BattleUILayer::SimulatePlaceCharacter(float) {
    sendToScene(Battle::NOTIFY_BATTLE_SIMULATE_PLACE_CHARACTER);
    // Runs as an action and not under a schedule key, so stopCountdowns() can drop a placement
    // that is still waiting but not this sequence.
    runAction(engine::sequence(engine::delay(kSimulatedEndDelay), engine::call([] { battle().endBattle(); }),
                               engine::delay(kSimulatedHomeDelay),
                               engine::call([] { sendToScene(MESSAGE_UI_BATTLE_BACKTOSELF); })));
}

void BattleUILayer::onBack() {
    playClick();
    if (!battle().isLive()) {
        // With no battle live, an empty result with 0 is accounted before leaving.
        model().accountBattle({}, 0);
        OnBackHome();
    } else if (!battle().isTroopPlaced()) {
        // Nothing has been risked yet, so there is no question, and OnBackHome() must follow
        // because OnEndBattle() shows no result without a placed troop.
        battle().endBattle();
        OnBackHome();
    } else {
        // One star or more makes it an ordinary end; with none, the player is asked about
        // surrendering.
        const bool starred = _starsWon > 0;
        openDialog(kConfirmDialog,
                   {{PARAMETER_USEGEMS_TYPE, 2},
                    {PARAMETER_TITLE,
                     Utilities::getStringByTID(starred ? "TID_END_BATTLE_POPUP_TITLE" : "TID_SURRENDER_POPUP_TITLE")},
                    {PARAMETER_HINTTXT,
                     Utilities::getStringByTID(starred ? "TID_END_BATTLE_POPUP_TEXT" : "TID_SURRENDER_POPUP_TEXT")}},
                   [](int, const Core::Parameters& result) {
                       // Confirming ends the battle without going home, since OnEndBattle() then
                       // opens the result dialog. Declining changes nothing, and the clock has
                       // been running all the while.
                       if (isConfirmed(result))
                           battle().endBattle();
                   });
    }
}

void BattleUILayer::OnBackHome() {
    // A countdown left running behind the clouds would begin or end a battle that nobody watches, and a search due
    // would take the player elsewhere.
    stopCountdowns();
    unschedule(kAutoSearch);
    // Stays off until onEnter() switches it on again for the next visit.
    battle().setPlacementEnabled(false);
    sendToScene(MESSAGE_UI_BATTLE_BACKTOSELF);
}

void BattleUILayer::stopCountdowns() {
    // The automatic search is left alone here, because OnEndBattle() calls this too; OnBackHome()
    // cancels it separately.
    unschedule(kScoutingTick);
    // A unit placed once the battle is over would begin another.
    unschedule(kSimulatedPlacement);
    _clock.stop();
}

void BattleUILayer::setEndButtonText(std::string_view tid) {
    setButtonText(_endButton, kEndButtonLabelTag, Utilities::getStringByTID(tid));
}

}  // namespace kro::Game::UI
