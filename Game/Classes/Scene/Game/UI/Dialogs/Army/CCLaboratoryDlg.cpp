/*
 * Draws the laboratory's research screen and turns a tap on an item into the dialog that describes
 * it. The constructor prepares a record for each item, the layout fills in its button, and
 * onEnter() then draws the buttons and the research area and listens for messages about its own
 * laboratory. itemOf() reads an item's figures afresh from the model, while _researchName and
 * marks on the nodes remember what the last redraw did. Levels held here count from 0, but the
 * building levels required by the config count from 1, hence the recurring "- 1".
 */
#include "Scene/Game/UI/Dialogs/Army/CCLaboratoryDlg.h"

#include "Components/ComponentNames.h"
#include "Engine/Actions/Actions.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/NodeTools.h"
#include "KroFramework/Utilities/SpriteTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/CCLabelTTFStroke.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Config/CharacterConfigElement.h"
#include "Model/Config/GlobalsConfig.h"
#include "Model/Config/SpellsConfigElement.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"

namespace kro::Game::UI {

using engine::MenuItem;
using engine::Node;
using Model::CharacterType;
using Model::GameModel;
using Model::LevelSpecifiedDataType;
using namespace engine::actions;
using namespace army;

namespace {

const Utilities::Creatable<CCLaboratoryDlg> kCreatable{"CCLaboratoryDlg"};

// The name is the key to both the model and _buttons, so it must match the config's spelling
// exactly, odd or not.
struct Row {
    const char* name;
    CharacterType type;
    const char* button;
};

// "Freeze" has a button in the layout but no row: it is never researched here.
constexpr Row kItems[] = {
    {"Barbarian", CharacterType::Barbarian, "btnBarbarian"},
    {"Balloon", CharacterType::Balloon, "btnBalloon"},
    {"Archer", CharacterType::Archer, "btnArcher"},
    {"Wizard", CharacterType::Wizard, "btnWizard"},
    {"Goblin", CharacterType::Goblin, "btnGoblin"},
    {"Healer", CharacterType::Healer, "btnHealer"},
    {"Giant", CharacterType::Giant, "btnGiant"},
    {"Dragon", CharacterType::Dragon, "btnDragon"},
    {"Wall Breaker", CharacterType::WallBreaker, "btnWallBreaker"},
    {"TORVA", CharacterType::TORVA, "btnTORVA"},
    {"LighningStorm", CharacterType::LighningStorm, "btnLighningStorm"},
    {"HealingWave", CharacterType::HealingWave, "btnHealingWave"},
    {"Haste", CharacterType::Haste, "btnHaste"},
    {"Jump", CharacterType::Jump, "btnJump"},
};

/// The troops come first, then the spells.
constexpr std::size_t kTroops = 10;

// Only the first kTroops rows are searched, so a troop added to the table must go before the
// spells and raise kTroops. Any name not found there is treated as a spell.
bool isCharacter(const std::string& name) {
    return std::ranges::any_of(std::span(kItems).first(kTroops), [&](const Row& row) { return row.name == name; });
}

// A child with this tag is hidden and shown together with the cost.
constexpr int kShownWithCostTag = 120;
constexpr int kMarkerTag = 210;
constexpr int kLockTag = 3000;
constexpr int kMaxTag = 3002;
constexpr int kPhotoTag = 1100;
constexpr int kPriceTag = 2000;
/// A disabled image that has become its grey picture.
constexpr int kSnapshotMark = 1000;
/// A button greyed because another item is under research.
constexpr int kBusyMark = -2;
constexpr std::uint8_t kBusyOpacity = 180;
constexpr std::uint8_t kLockedOpacity = 175;
constexpr engine::Color3 kLockColor{255, 122, 122};
constexpr float kBlinkSeconds = 0.5f;
constexpr std::uint8_t kBlinkOpacity = 75;

// Troops and spells are looked up through separate calls, so isCharacter() decides which one is
// asked. The result can be null, and callers check for that.
const Model::ObjectConfigElement* configOf(const std::string& name) {
    const GameModel& model = *GameModel::sharedInstance();
    if (isCharacter(name))
        return model.characterConfigOfName(name).get();
    return model.spellsConfigOfName(name).get();
}

// The text is made at twice its final size and then halved, so a size of 24 shows as 12 within the
// image. The y argument is a fraction of the image's height, and a fitted label takes its width
// from the image and the button's scale.
Node* makeLabel(Node& image, int tag, const std::string& text, float size, float y, engine::VAlign align, bool fitted,
                float buttonScale) {
    const engine::Size box = image.getContentSize();
    const auto label = Graphics::CCLabelTTFStroke::create(
        text, "Helvetica", size, /*strokeSize=*/2, engine::kBlack, engine::HAlign::Center, align,
        fitted ? engine::Size{box.width * buttonScale, 0} : engine::Size{});
    label->setPosition({box.width * 0.5f, box.height * y});
    label->setScale(0.5f);
    return image.addChild(label, /*zOrder=*/100, tag);
}

}  // namespace

// Sets the type of each record before any button is bound; the buttons themselves come later, in
// describe().
CCLaboratoryDlg::CCLaboratoryDlg() {
    for (const Row& row : kItems)
        _buttons[row.name].type = row.type;
}

void CCLaboratoryDlg::describe(Core::LayoutBindings& layout) {
    // A std::map leaves its entries in place when others are added, so a button field bound here
    // keeps its address.
    for (const Row& row : kItems)
        layout.member(row.button, _buttons[row.name].button);
    layout.member("btnFreeze", _freezeButton);
    layout.member("ItemsNode", _itemsNode);
    layout.member("labelTitle", _title);
    layout.member("upgradeArea_Nor", _idleArea);
    layout.member("upgradeArea_Up", _busyArea);
    layout.member("upgrade_name", _researchTitle);
    layout.member("totaltime", _totalTime);
    layout.member("finishNow_btn", _finishNowButton);
    layout.button("OnBtnUpgrade", &CCLaboratoryDlg::OnBtnUpgrade);
    layout.button("OnBtnFinishNow", &CCLaboratoryDlg::OnBtnFinishNow);
    CCDialog::describe(layout);
}

// Without an entity nothing is drawn and no handler is registered, so the dialog stays inert. The
// buttons are drawn before the research area because drawItem() takes the grey off items the
// laboratory is high enough for, which would undo the greying that a running research applies.
void CCLaboratoryDlg::onEnter() {
    CCDialog::onEnter();
    _entity = entityOf(parameters());
    if (!_entity)
        return;
    _laboratoryId = _entity->property(Components::ENTITY_PROPERTY_OBJECT_ID);
    drawCharBtn();
    drawUpgradeArea();
    registerMessageHandler(Model::Data::NOTIFY_LABORATORY_RESEARCHING,
                           Core::makeMessageCallback([this](const Core::Message& message) {
                               // Messages carry the id of the laboratory they concern, and those
                               // for another one are ignored.
                               if (message.get(Model::Data::PARAMETER_ID) == _laboratoryId)
                                   onResearching(message);
                           }));
    registerMessageHandler(Model::Data::NOTIFY_LABORATORY_RESEARCHING_COMPLETED,
                           Core::makeMessageCallback([this](const Core::Message& message) {
                               if (message.get(Model::Data::PARAMETER_ID) != _laboratoryId)
                                   return;
                               // Here the research area goes first: it ends the greying of the
                               // other buttons, and drawCharBtn() then greys again those that need
                               // a higher laboratory. The reverse order would leave those looking
                               // available.
                               drawUpgradeArea();
                               drawCharBtn();
                           }));
}

int CCLaboratoryDlg::laboratoryLevel() const {
    return _entity ? _entity->property(Components::ENTITY_PROPERTY_LEVEL) : 0;
}

// Gathers an item's state for its next upgrade. A name without a config gives the default Item,
// which is not unlocked and has a maximum level of 0.
CCLaboratoryDlg::Item CCLaboratoryDlg::itemOf(const std::string& name) const {
    Item item;
    const Model::ObjectConfigElement* config = configOf(name);
    if (!config)
        return item;
    item.level = player().characterLevel(name);
    item.maxLevel = config->maxLevel();
    // The laboratory requirement belongs to the level being aimed at, but the cost is stored under
    // the present level. An item at level 0 thus reads its requirement at index 1 and its cost at
    // index 0.
    item.requiredLaboratory = config->levelInt(LevelSpecifiedDataType::LaboratoryLevel, item.level + 1);
    item.cost = config->levelInt(LevelSpecifiedDataType::UpgradeCost, item.level);
    item.tid = config->tid();
    if (isCharacter(name)) {
        // The cast holds because configOf() chose the config by the same isCharacter() test.
        const auto* troop = static_cast<const Model::CharacterConfigElement*>(config);
        item.resource = troop->upgradeResource();
        // The config counts barrack levels from 1 and the player's figure counts from 0: a troop
        // that needs barrack level 4 is unlocked once the highest is 3.
        item.unlocked = player().highestLevelOfBarrack() >= troop->barrackLevel() - 1;
    } else {
        const auto* spell = static_cast<const Model::SpellsConfigElement*>(config);
        item.resource = spell->upgradeResource();
        item.unlocked = player().highestLevelOfSpellsForge() >= spell->spellForgeLevel() - 1;
    }
    return item;
}

// Runs its work once: clearing _itemsNode makes later redraws skip it, so drawCharBtn() can be
// called again without building a second list.
void CCLaboratoryDlg::drawCharTable() {
    if (!_itemsNode)
        return;
    listOver(_itemsNode, background(), /*takesTouches=*/true);
    _itemsNode->removeFromParent();
    _itemsNode = nullptr;
}

void CCLaboratoryDlg::drawCharBtn() {
    drawCharTable();
    for (const auto& [name, record] : _buttons)
        drawItem(name, record, !isCharacter(name));
}

// Brings one button up to date and can be repeated: labels are found by tag and created only when
// absent, and the grey picture is made only once. Visibility is set anew each time, since a
// finished research changes the level and the requirement.
void CCLaboratoryDlg::drawItem(const std::string& name, const LABORATORYBTN& record, bool isSpell) {
    MenuItem* button = record.button;
    if (!button)
        return;
    const Item item = itemOf(name);
    const int lab = laboratoryLevel();
    // This must come first, as the checks on isEnabled() further down depend on it.
    button->setEnabled(item.unlocked);
    const std::string lockText =
        filledText("TID_REQUIRED_LABORATORY_LEVEL", {{"<number>", std::to_string(item.requiredLaboratory)}});
    for (Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        if (!image)
            continue;
        Node* lock = image->getChildByTag(kLockTag);
        if (!lock)
            lock = isSpell ? makeLabel(*image, kLockTag, lockText, 24, 0.34f, engine::VAlign::Top, false, 1)
                           : makeLabel(*image, kLockTag, lockText, 22, 0.36f, engine::VAlign::Top, true,
                                       button->getScaleX());
        // A label kept from an earlier draw may still name the requirement of the previous level.
        setText(lock, lockText);
        lock->setColor(kLockColor);
        // With a requirement of 5, a laboratory at 3 shows the label because 3 < 4, and one at 4
        // hides it. An item at its top level has no next requirement to show.
        lock->setVisible(item.level < item.maxLevel && lab < item.requiredLaboratory - 1);

        Node* top = image->getChildByTag(kMaxTag);
        if (!top)
            top = makeLabel(*image, kMaxTag, Utilities::getStringByTID("TID_MAX_TROOP_LEVEL"), 24, 0.18f,
                            engine::VAlign::Center, false, 1);
        top->setVisible(item.level >= item.maxLevel);

        // The cost starts hidden on every redraw, so an item that has just reached its top level
        // loses the price it had; drawResValue() shows it again where it applies.
        for (const int tag : {kCostTag, kCostIconTag, kShownWithCostTag}) {
            if (Node* child = image->getChildByTag(tag))
                child->setVisible(false);
        }
    }
    if (Node* selected = button->getSelectedImage())
        selected->setScale(kPressedScale);

    Node* disabled = button->getDisabledImage();
    // The mark on the snapshot keeps a redraw from taking a grey picture of the grey picture. If
    // no snapshot can be made, the old image stays and the next redraw tries again.
    if (!button->isEnabled() && disabled && disabled->getUserData() != kSnapshotMark) {
        if (const auto snapshot = Utilities::SpriteSnapshot(disabled, /*gray=*/true)) {
            Utilities::setChildOpacity(snapshot, kLockedOpacity);
            snapshot->setUserData(kSnapshotMark);
            button->setDisabledImage(snapshot);
        }
    }
    // This is the same level test that OnBtnUpgrade() applies before it opens the information.
    EnableBtn(button, item.requiredLaboratory - 1 <= lab);
    if (button->isEnabled()) {
        if (item.level < item.maxLevel)
            drawResValue(name);
        drawCharRank(name);
    }
}

// Switches a button between its normal and grey look, with the user data recording which one it
// has. Repeated calls in the same direction therefore change nothing, and a disabled button is not
// greyed. The mark also covers buttons that drawItem() greys for a laboratory that is too low.
void CCLaboratoryDlg::EnableBtn(MenuItem* button, bool on) {
    if (!button)
        return;
    if (!on && button->getUserData() == 0 && button->isEnabled()) {
        Utilities::GrayBtn(button, true, 1);
        button->setUserData(kBusyMark);
        Utilities::setChildOpacity(button, kBusyOpacity);
    } else if (on && button->getUserData() == kBusyMark) {
        Utilities::GrayBtn(button, false, 1);
        button->setUserData(0);
        Utilities::setChildOpacity(button, 255);
    }
}

// The item under research is left out so that it keeps its colour; _researchName must therefore be
// set before this is called.
void CCLaboratoryDlg::EnableBtn(bool on) {
    for (const auto& [name, record] : _buttons) {
        if (name != _researchName)
            EnableBtn(record.button, on);
    }
}

// The name must be a key of _buttons, since at() throws otherwise.
void CCLaboratoryDlg::drawResValue(const std::string& name) {
    const MenuItem* button = _buttons.at(name).button;
    if (!button)
        return;
    const Item item = itemOf(name);
    const Model::Resources& owned = *player().resources();
    // Any resource other than gems is compared with the player's elixir.
    const int amount = item.resource == Model::ResourceType::Gems ? owned.gems() : owned.elixir();
    for (Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        drawCost(image, item.cost, amount < item.cost);
        if (Node* shown = image ? image->getChildByTag(kShownWithCostTag) : nullptr)
            shown->setVisible(true);
    }
}

void CCLaboratoryDlg::drawCharRank(const std::string& name) {
    const MenuItem* button = _buttons.at(name).button;
    const int level = player().characterLevel(name);
    for (Node* image : {button->getNormalImage(), button->getSelectedImage()})
        drawLevelPips(image, level);
}

// Compares the model's research with _researchName, so the photo, title and blinking are set up
// only when the item changes. The time and price are refreshed on each call while research runs.
void CCLaboratoryDlg::drawUpgradeArea() {
    std::string name;
    int level = 0;
    int remain = 0;
    const bool running = player().IsResearching(name, level, remain);
    setText(_title, Utilities::getStringByTID(running ? "TID_POPUP_UPGRADE_ALREADY_IN_PROGRESS"
                                                      : "TID_POPUP_UPGRADE_TROOP_TITLE"));
    for (Node* area : {_idleArea, _busyArea}) {
        if (area)
            area->setVisible(false);
    }

    if (!running) {
        if (_idleArea)
            _idleArea->setVisible(true);
        // A name left over means a research has ended since the last draw. Its marker may have
        // stopped half faded, so the opacity is put back to full. The name is cleared only
        // afterwards, because both markerOf() and EnableBtn() still need it.
        if (!_researchName.empty()) {
            if (Node* marker = markerOf(_researchName)) {
                marker->stopAllActions();
                marker->setOpacity(255);
            }
            EnableBtn(true);
        }
        _researchName.clear();
        return;
    }

    if (_busyArea)
        _busyArea->setVisible(true);
    if (name != _researchName) {
        _researchName = name;
        EnableBtn(false);
        if (_busyArea) {
            // The photo of an earlier research would otherwise remain under the new one.
            _busyArea->removeChildByTag(kPhotoTag);
            if (const auto photo = Utilities::getCharatersPhotoByName(name)) {
                const engine::Size area = _busyArea->getContentSize();
                photo->setPosition({area.width * 0.15f, area.height * 0.5f});
                if (photo->getContentSize().height > 0)
                    photo->setScale(area.height / photo->getContentSize().height);
                _busyArea->addChild(photo, 0, kPhotoTag);
            }
        }
        const Model::ObjectConfigElement* config = configOf(name);
        // Adding 2 turns the present level, counted from 0, into the next level as players count
        // it: an item at level 0 is titled as level 2.
        setText(_researchTitle,
                filledText("TID_ITEM_LEVEL", {{"<item>", Utilities::getStringByTID(config ? config->tid() : "")},
                                              {"<number>", std::to_string(level + 2)}}));
        if (Node* marker = markerOf(name))
            marker->runAction(
                repeatForever(sequence(fadeTo(kBlinkSeconds, kBlinkOpacity), fadeTo(kBlinkSeconds, 255))));
    }
    setText(_totalTime, Utilities::getTime4BySec(remain));
    UpdateFinishNowGem(remain);
}

// Gives null for an unknown name, a button that was not bound or an image without the marker, so
// callers must check.
Node* CCLaboratoryDlg::markerOf(const std::string& name) const {
    const auto found = _buttons.find(name);
    const Node* normal =
        found != _buttons.end() && found->second.button ? found->second.button->getNormalImage() : nullptr;
    return normal ? normal->getChildByTag(kMarkerTag) : nullptr;
}

// The price is worked out from the seconds left, so it has to be refreshed whenever the time is.
void CCLaboratoryDlg::UpdateFinishNowGem(int seconds) {
    setButtonText(_finishNowButton, kPriceTag, std::to_string(Model::GlobalsConfig::TimeToPrice(seconds)));
}

// One handler serves all item buttons and finds the item by comparing the sender with each record.
// An item that needs a higher laboratory gives no response beyond the click, as its label already
// states the requirement.
void CCLaboratoryDlg::OnBtnUpgrade(MenuItem* sender) {
    if (!sender || !_entity)
        return;
    playClick();
    for (const auto& [name, record] : _buttons) {
        if (record.button != sender)
            continue;
        std::string running;
        int level = 0;
        int remain = 0;
        const bool busy = player().IsResearching(running, level, remain);
        const Item item = itemOf(name);
        if (item.level >= item.maxLevel) {
            promptRefusal("TID_TROOP_ALREADY_AT_MAX_LEVEL");
        } else if (item.requiredLaboratory - 1 <= laboratoryLevel()) {
            // The type tells the information dialog whether a research is already running: 3 if
            // so, 2 if not. This dialog closes once the other has been opened.
            openDialog(isCharacter(name) ? kCharacterInfoDialog : kSpellsInfoDialog,
                       {{PARAMETER_CHARACTERINFO_NAME, name},
                        {PARAMETER_CHARACTERINFO_TYPE, busy ? 3 : 2},
                        {PARAMETER_CHARACTERINFO_CHARACTERTYPE, record.type},
                        {PARAMETER_ENTITYPTR, _entity}});
            closeDialog(nullptr);
        }
        return;
    }
}

// Nothing is redrawn here; the screen changes when the completion message arrives.
void CCLaboratoryDlg::OnBtnFinishNow() {
    playClick();
    GameModel::sharedInstance()->FinishNow(_laboratoryId);
}

// Updates only the figures that change with time, leaving the title, photo and blinking as
// drawUpgradeArea() set them.
void CCLaboratoryDlg::onResearching(const Core::Message& message) {
    if (!_totalTime)
        return;
    const int remain = message.get(Model::Data::PARAMETER_REMAINTIME);
    setText(_totalTime, Utilities::getTime4BySec(remain));
    UpdateFinishNowGem(remain);
}

}  // namespace kro::Game::UI
