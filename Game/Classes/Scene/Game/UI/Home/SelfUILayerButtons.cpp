/*
 * Fills and animates the row of action buttons for the selected building, trap or obstacle.
 * ShowBtn hands an entity to chooseButtons, which picks the buttons and prepares the name label;
 * calcBtnPoints then lays the row out off screen and ActionShowBtn slides it up. During the slide
 * OnShowBtnBefore writes prices and captions, and OnShowBtnAfter sets opacities once the fade-in
 * is over. Both read _selection, not the entity passed in, so _selection must already be set when
 * the slide starts. HideBtn reverses the slide; both sequences run on _background, so starting one
 * stops the other.
 */
#include "Components/ComponentNames.h"
#include "Engine/Actions/Actions.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/NodeTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Config/MagicStoneConfig.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Model/Snapshots/PlayerData.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/Map/BuildingInfo.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/Progress/ProgressWidgets.h"
#include "Scene/Game/UI/Guide/CCGuiderMgr.h"
#include "Scene/Game/UI/Home/SelfUILayer.h"

namespace kro::Game::UI {

using engine::MenuItem;
using engine::Node;
using Model::BuildingStatus;
using Model::EntityType;
using Model::GameModel;
using Model::LevelSpecifiedDataType;
using Model::ResourceType;
using Utilities::getStringByTID;
using namespace Components;
namespace Data = Model::Data;

namespace {

// Child tags looked up inside button images, except kStoneTag, which marks a child of the button
// itself. A tag does not fix the kind of child: kGoldIconTag also finds the caption of the embed
// and research buttons, and kGemIconTag finds a text label on _btnImmediately.
enum ButtonTag : int {
    kGoldIconTag = 100,
    kGemIconTag = 110,
    kStoneTag = 120,
    kElixirIconTag = 200,
    kPriceTag = 300,
    kDurationTag = 400,
};

constexpr float kOffScreenY = -100;
// Added to the unscaled button width, so the gap shrinks or grows with the button's scale.
constexpr float kButtonGap = 14;
constexpr float kBarSeconds = 0.3f;
// How far above _barRestY a button rises before it settles back.
constexpr float kOvershoot = 40;
constexpr float kNameFadeSeconds = 0.1f;
// The largest price drawn at the label's normal scale; 1000000 is the first one shrunk.
constexpr int kLargestPlainPrice = 999999;
constexpr float kLargePriceScale = 0.65f;
constexpr std::uint8_t kFaded = 50;
constexpr std::uint8_t kResearchCaption = 100;
constexpr float kStoneScale = 1.3f;
// Fractions of the button's size: on a 100 by 100 button the stone sits at (50, 59).
constexpr engine::Point kStonePlace{0.5f, 0.59f};

GameModel& model() {
    return *GameModel::sharedInstance();
}

// Dereferences without a check, so a local user must exist before any button is chosen or
// decorated.
const Model::PlayerData& player() {
    return *model().localUser();
}

// Matches the whole name, case included. "Bow" is not in the list because chooseButtons gives it a
// branch of its own with the ammunition button.
bool isDefence(const std::string& name) {
    static constexpr std::array kDefences{"Cannon",      "Archer Tower", "Mortar",
                                          "Air Defense", "Wizard Tower", "Tesla Tower"};
    return std::ranges::find(kDefences, name) != kDefences.end();
}

/// The first shown, the last shown soonest: the rightmost button arrives first.
float durationOf(std::size_t index, std::size_t count) {
    // With three buttons the times are 0.225, 0.15 and 0.075 seconds. Dividing by count + 1 keeps
    // the last one above zero, so even a single button takes 0.15 seconds.
    return kBarSeconds - kBarSeconds * static_cast<float>(index + 1) / static_cast<float>(count + 1);
}

// Applies a change to the child with this tag in the normal and the selected image, so the two
// states stay alike. A missing image or child is skipped, which lets callers use one set of tags
// for buttons that lack some of them.
void forBothImages(MenuItem* button, int tag, const std::function<void(Node&)>& change) {
    for (const Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        if (Node* child = image ? image->getChildByTag(tag) : nullptr)
            change(*child);
    }
}

void showOnBoth(MenuItem* button, int tag, bool visible) {
    forBothImages(button, tag, [visible](Node& child) { child.setVisible(visible); });
}

/// Every sprite and nine-slice sprite of the tree.
void setPicturesOpacity(Node* node, std::uint8_t opacity) {
    if (!node)
        return;
    if (auto* picture = dynamic_cast<engine::Sprite*>(node))
        picture->setOpacity(opacity);
    else if (auto* slices = dynamic_cast<engine::NineSliceSprite*>(node))
        slices->setOpacity(opacity);
    // Children are visited whatever the node itself is, so pictures nested under plain nodes are
    // reached too.
    for (const auto& child : node->getChildren())
        setPicturesOpacity(child, opacity);
}

// The pointer carries no ownership: it relies on the model keeping the config alive, so use it at
// once and do not store it. The caller checks it for null.
const Model::ObjectConfigElement* configOf(const std::string& name, EntityType type) {
    if (type == EntityType::Obstacle)
        return model().obstacleConfigOfName(name).get();
    return model().buildingConfigOfName(name).get();
}

int amountOf(ResourceType type) {
    return player().resources()->resources(type);
}

}  // namespace

void SelfUILayer::ShowBtn(const std::shared_ptr<Core::Entity>& entity) {
    if (entity)
        chooseButtons(entity);
}

// Turns the entity's state into an ordered list of buttons, left to right, and hands it to the
// other ShowBtn. The branches are tested from the most general state to the single name, so a
// building under construction or upgrade never reaches the branch for its name.
void SelfUILayer::chooseButtons(const std::shared_ptr<Core::Entity>& entity) {
    const std::string name = entity->property(ENTITY_PROPERTY_NAME);
    const BuildingStatus status = entity->property(ENTITY_PROPERTY_BUILDING_STATUS);
    const EntityType type = entity->property(ENTITY_PROPERTY_TYPE);
    const int level = entity->property(ENTITY_PROPERTY_LEVEL);
    const auto building = model().buildingConfigOfName(name);
    // Levels count from zero, as the label's level + 1 shows. Without a building config, as for an
    // unknown name, max is 0 and no upgrade is offered.
    const int max = building ? building->maxLevel() : 0;

    CCGuiderMgr& guide = *CCGuiderMgr::sharedInstance();
    // During this guide step a tap on anything but the town hall returns early and leaves the
    // present row and label untouched.
    if (guide.isEnabled() && guide.stepName() == "townhall") {
        if (name != "Town Hall")
            return;
        guide.ShowGuider();
    }

    std::vector<MenuItem*> buttons;
    // Skips buttons that are null, so the row closes up without a hole.
    const auto add = [&](MenuItem* button, bool when = true) {
        if (button && when)
            buttons.push_back(button);
    };
    // With a top level of 5, an entity at level 4 still gets the button and one at level 5 does
    // not. This keeps the later cost lookup at level + 1 within the config.
    const auto upgrade = [&](bool when = true) { add(_btnUpgrade, level < max && when); };

    // Tested first so that a visitor gets information at most, whatever the state of the building;
    // an obstacle then yields an empty row.
    if (model().sceneMode() == Model::SceneMode::Visit) {
        add(_btnInfo, type != EntityType::Obstacle);
    } else if (type == EntityType::Obstacle) {
        add(_btnCleaning, status != BuildingStatus::Clearing);
    } else if (status == BuildingStatus::Invalid) {
    } else if (status == BuildingStatus::Constructing) {
        add(_btnCancel);
        add(_btnImmediately);
    } else if (status == BuildingStatus::Upgrading) {
        add(_btnInfo);
        add(_btnCancel);
        add(_btnImmediately);
    } else if (type == EntityType::Trap) {
        ResourceType rearm = ResourceType::None;
        add(_btnInfo);
        // Only the cost matters here; the resource type in rearm is used later, when
        // OnShowBtnBefore asks again to draw the price.
        add(_btnRepair, player().repairTrapsCost(rearm) > 0);
        upgrade(status != BuildingStatus::Destroyed);
    } else if (name == "Troop Housing" || name == "Elixir Storage" || name == "Gold Storage" || name == "Town Hall") {
        add(_btnInfo);
        upgrade();
    } else if (name == "Barrack") {
        add(_btnInfo);
        // Zero-based, so boosting starts at the level shown to the player as 4. For the pump and
        // the mine below, the test level > 3 means shown level 5.
        add(_btnBoost, level > 2);
        upgrade();
        add(_btnTraining);
    } else if (name == "Laboratory") {
        add(_btnInfo);
        upgrade();
        add(_btnResearch);
    } else if (name == "Spell Forge") {
        add(_btnInfo);
        add(_btnBoost);
        upgrade();
        add(_btnSpell);
    } else if (name == "Elixir Pump" || name == "Gold Mine") {
        add(_btnInfo);
        add(_btnBoost, level > 3);
        upgrade();
        add(_btnCollect);
    } else if (name == "Worker Building") {
        add(_btnInfo);
    } else if (isDefence(name)) {
        add(_btnInfo);
        add(_btnEmbedStone);
        upgrade();
    } else if (name == "Wall") {
        // With several walls selected, rotation takes the place of information and row selection;
        // the upgrade button then shows the price of the whole row.
        if (_selectionCount > 1) {
            add(_btnRotation);
        } else {
            add(_btnInfo);
            add(_btnSelectWall);
        }
        upgrade();
    } else if (name == "Bow") {
        add(_btnInfo);
        add(_btnRepairBow, building && entity->property(ENTITY_PROPERTY_BOW_BULLET) < building->ammoCount());
        add(_btnEmbedStone);
        upgrade(status != BuildingStatus::Destroyed);
    }

    if (_buildingNameLabel) {
        const Model::ObjectConfigElement* element = configOf(name, type);
        const std::string item = element ? getStringByTID(element->tid()) : std::string();
        const bool plain = name == "Worker Building" || type == EntityType::Obstacle;
        setText(
            _buildingNameLabel,
            plain ? item : filledText("TID_ITEM_LEVEL", {{"<item>", item}, {"<number>", std::to_string(level + 1)}}));
        // Visible but fully transparent: ActionShowBtn fades it in together with the buttons, and
        // with an empty row it returns before that, so the name stays unseen.
        _buildingNameLabel->setOpacity(0);
        _buildingNameLabel->setVisible(true);
    }
    ShowBtn(std::vector<engine::Ref<MenuItem>>(buttons.begin(), buttons.end()));
}

// Replaces the list before animating, because calcBtnPoints and ActionShowBtn work from
// _shownButtons. An empty list is valid and simply sends the old row off screen.
void SelfUILayer::ShowBtn(const std::vector<engine::Ref<MenuItem>>& buttons) {
    _shownButtons = buttons;
    ActionShowBtn();
}

void SelfUILayer::calcBtnPoints() {
    // Moves every button down, not just the chosen ones, so those left from the previous selection
    // disappear.
    for (const auto& button : _allButtons)
        button->setPosition({button->getPosition().x, kOffScreenY});
    const std::size_t count = _shownButtons.size();
    if (count == 0)
        return;
    // The info button's size stands for all of them, so the buttons are expected to share its
    // width and scale.
    const float step = _btnInfo ? (_btnInfo->getContentSize().width + kButtonGap) * _btnInfo->getScale() : 0;
    const float width = _background ? _background->getContentSize().width : 0;
    // On a background 1000 wide, three buttons 100 wide at scale 1 give a step of 114 and x0 =
    // (1000 - 342) / 2 = 329, so their left edges are at 329, 443 and 557.
    const float x0 = (width - static_cast<float>(count) * step) * 0.5f;
    for (std::size_t i = 0; i < count; ++i) {
        MenuItem& button = *_shownButtons[i];
        // Anchoring at the left edge makes x0 + i * step the edge of the button rather than its
        // middle.
        button.setAnchorPoint({0, 0.5f});
        button.setPosition({x0 + static_cast<float>(i) * step, kOffScreenY});
        // The fade-in of ActionShowBtn starts from here; without it the images would already be
        // opaque while sliding.
        Utilities::setChildOpacity(button.getNormalImage(), 0);
    }
}

void SelfUILayer::ActionShowBtn() {
    if (!_background)
        return;
    // Stops a running slide before the buttons are repositioned, or it would go on moving them. A
    // hide cut short here also never reaches its last step, so it cannot clear the new selection.
    _background->stopAllActions();
    calcBtnPoints();

    engine::ActionList actions;
    const std::size_t count = _shownButtons.size();
    for (std::size_t i = 0; i < count; ++i) {
        MenuItem* button = _shownButtons[i];
        const float seconds = durationOf(i, count);
        const float x = button->getPosition().x;
        Utilities::ActChildOpacity(button->getNormalImage(), 255, actions, seconds);
        // The button is decorated as its slide begins, rises past its resting place in 70% of its
        // time and settles in the other 30%: for 0.225 seconds, about 0.158 and 0.068. show() runs
        // in parallel, so the button is visible from the start.
        actions.push_back(engine::targeted(
            button, engine::parallel(engine::sequence(engine::call([this, button] { OnShowBtnBefore(button); }),
                                                      engine::moveTo(seconds * 0.7f, {x, _barRestY + kOvershoot}),
                                                      engine::moveTo(seconds * 0.3f, {x, _barRestY}),
                                                      engine::call([this, button] { OnShowBtnAfter(button); })),
                                     engine::show())));
    }
    if (actions.empty())
        return;
    if (_buildingNameLabel)
        actions.push_back(engine::targeted(_buildingNameLabel, engine::fadeTo(kNameFadeSeconds, 255)));
    _background->runAction(engine::sequence(engine::call([this] { ActBegin(); }), engine::parallel(std::move(actions)),
                                            engine::call([this] { ActEnd(); })));
}

// Leaves _shownButtons filled, since the running actions still concern those buttons. Each one
// keeps its x and fades out in half the time of its slide, so it is transparent before it is fully
// down.
void SelfUILayer::HideBtn(bool clearSelection) {
    if (_shownButtons.empty() || !_background)
        return;
    engine::ActionList actions;
    const std::size_t count = _shownButtons.size();
    for (std::size_t i = 0; i < count; ++i) {
        MenuItem* button = _shownButtons[i];
        const float seconds = durationOf(i, count);
        actions.push_back(engine::targeted(button, engine::moveTo(seconds, {button->getPosition().x, kOffScreenY})));
        Utilities::ActChildOpacity(button->getNormalImage(), 0, actions, seconds * 0.5f);
    }
    if (_buildingNameLabel && _buildingNameLabel->getOpacity() != 0)
        actions.push_back(engine::targeted(_buildingNameLabel, engine::fadeTo(kNameFadeSeconds, 0)));

    engine::ActionList steps{engine::call([this] { ActBegin(); }), engine::parallel(std::move(actions)),
                             engine::call([this] { ActEnd(); })};
    // Added as the last step, so _selection stays valid for callbacks and message handlers until
    // the row is down.
    if (clearSelection)
        steps.push_back(engine::call([this] {
            _selection.reset();
            _selectionCount = 0;
        }));
    _background->stopAllActions();
    _background->runAction(engine::sequence(std::move(steps)));
}

// Shows the icon of the paying resource, writes the price in both images and colours it red when
// the player holds less than the price. A player with exactly the price sees white. withGems is
// for buttons that also carry a gem icon to switch.
void SelfUILayer::decoratePrice(MenuItem* button, ResourceType type, int price, bool withGems) {
    const bool gold = type == ResourceType::Gold;
    const bool elixir = type == ResourceType::Elixir;
    const bool gems = withGems && type == ResourceType::Gems;
    if (gold || elixir || gems) {
        showOnBoth(button, kGoldIconTag, gold);
        showOnBoth(button, kElixirIconTag, elixir);
        if (withGems)
            showOnBoth(button, kGemIconTag, gems);
    }
    const int amount = gold || elixir || gems ? amountOf(type) : 0;
    if (Node* label = button->getNormalImage() ? button->getNormalImage()->getChildByTag(kPriceTag) : nullptr)
        label->setVisible(true);
    forBothImages(button, kPriceTag, [&](Node& label) {
        setText(&label, std::to_string(price));
        if (price > kLargestPlainPrice)
            label.setScale(kLargePriceScale);
        if (auto* colored = dynamic_cast<engine::Label*>(&label))
            colored->setColor(amount < price ? engine::kRed : engine::kWhite);
    });
}

// Adds up the next-level cost of each selected wall at its own level, so a row of mixed levels is
// priced correctly. Without a scene or playground the sum is 0.
int SelfUILayer::wallRowPrice() const {
    const GameScene* scene = GameScene::currentScene();
    if (!scene || !scene->playground())
        return 0;
    const int townHall = player().townHallLevel();
    int total = 0;
    for (const auto& record : scene->playground()->selectedBuildings()) {
        const auto& entity = record ? record->entity() : nullptr;
        if (!entity)
            continue;
        const int level = entity->property(ENTITY_PROPERTY_LEVEL);
        const auto config = model().buildingConfigOfName(entity->property(ENTITY_PROPERTY_NAME));
        // Only what the upgrade of the row would take: walls below the top, and allowed at this town hall.
        if (config && level < config->maxLevel() &&
            config->levelInt(LevelSpecifiedDataType::TownHallLevel, level + 1) - 1 <= townHall)
            total += config->levelInt(LevelSpecifiedDataType::BuildCost, level + 1);
    }
    return total;
}

// First step of a button's slide. Prices are worked out here rather than in chooseButtons, so they
// reflect the player's resources at the moment the button appears.
void SelfUILayer::OnShowBtnBefore(Node* node) {
    auto* button = dynamic_cast<MenuItem*>(node);
    if (!button || !_selection)
        return;
    const std::string name = _selection->property(ENTITY_PROPERTY_NAME);
    const int level = _selection->property(ENTITY_PROPERTY_LEVEL);
    const int objectId = _selection->property(ENTITY_PROPERTY_OBJECT_ID);
    const auto building = model().buildingConfigOfName(name);
    const int max = building ? building->maxLevel() : 0;
    const auto hidePrice = [&] {
        for (const int tag : {kGoldIconTag, kElixirIconTag, kGemIconTag, kPriceTag})
            showOnBoth(button, tag, false);
    };

    if (button == _btnUpgrade) {
        if (!building || level >= max)
            return hidePrice();
        const GameScene* scene = GameScene::currentScene();
        // More than one selected building means a row, priced by wallRowPrice; a single one takes
        // its cost straight from its config at level + 1.
        const bool row = scene && scene->playground() && scene->playground()->selectedBuildings().size() > 1;
        const int price = row ? wallRowPrice() : building->levelInt(LevelSpecifiedDataType::BuildCost, level + 1);
        decoratePrice(button, building->buildResource(), price, /*withGems=*/true);
    } else if (button == _btnRepairBow) {
        if (!building || level >= max)
            return hidePrice();
        decoratePrice(button, building->ammoResource(), model().ReloadAmmoCost(objectId), false);
    } else if (button == _btnImmediately) {
        // The text under this tag is the gem price of finishing now, so no resource icon has to be
        // switched.
        forBothImages(button, kGemIconTag,
                      [&](Node& label) { setText(&label, std::to_string(player().finishNowTimeToPrice(objectId))); });
    } else if (button == _btnCleaning) {
        if (const auto& obstacle = model().obstacleConfigOfName(name))
            decoratePrice(button, obstacle->clearResource(), obstacle->clearCost(), false);
    } else if (button == _btnRepair) {
        // Passed to repairTrapsCost to receive the resource that pays, which then selects the
        // icon.
        ResourceType type = ResourceType::None;
        const int cost = player().repairTrapsCost(type);
        decoratePrice(button, type, cost, false);
    } else if (button == _btnEmbedStone) {
        decorateEmbedStone(button);
    } else if (button == _btnBoost) {
        decorateBoost(button);
    }
}

void SelfUILayer::decorateEmbedStone(MenuItem* button) {
    const int objectId = _selection->property(ENTITY_PROPERTY_OBJECT_ID);
    int itemType = 0;
    int kind = 0;
    int level = 0;
    const bool embedded = player().haveAddonItems(objectId, itemType, kind, level);
    setButtonText(button, kGoldIconTag, getStringByTID(embedded ? "TID_KRO_STONE_REPLACE" : "TID_KRO_STONE_EMBED"));
    // Removed before the early return, so a stone drawn for the previous selection neither stays
    // on a building without one nor piles up under the new icon.
    button->removeChildByTag(kStoneTag);
    if (!embedded)
        return;
    // A stone's colour is the add-on's id; its type only says that it is a stone.
    const std::string& colour = Model::MagicStoneTypeToString(kind);
    const engine::Ref<Graphics::Sprite> icon = Utilities::getMagicStoneIcon(colour, level);
    if (!icon)
        return;
    const engine::Size size = button->getContentSize();
    icon->setPosition({size.width * kStonePlace.x, size.height * kStonePlace.y});
    icon->setScale(kStoneScale);
    // Colour and level travel with the icon, so code that finds it by kStoneTag can tell which
    // stone it shows.
    icon->setUserObject(engine::make<StoneColour>(colour));
    icon->setUserData(level);
    button->addChild(icon, 0, kStoneTag);
}

// Has two faces: while a boost runs, the button is disabled and its disabled image counts down;
// otherwise it is enabled and shows the cost and length of a boost.
void SelfUILayer::decorateBoost(MenuItem* button) {
    const std::string name = _selection->property(ENTITY_PROPERTY_NAME);
    const int objectId = _selection->property(ENTITY_PROPERTY_OBJECT_ID);
    const int remaining = player().boostRemainTime(objectId);
    if (remaining > 0) {
        button->setEnabled(false);
        if (Node* image = button->getDisabledImage())
            setText(image->getChildByTag(kDurationTag), Utilities::getTime2BySec(remaining));
        // The handler outlives this call, so it looks up _selection and _btnBoost afresh and drops
        // messages about other objects; otherwise another building's countdown would appear on
        // this button.
        registerMessageHandler(Data::NOTIFY_BOOST_REMAINTIME, [this](const Core::MessagePtr& message) {
            const int left = message->get(Data::PARAMETER_REMAINTIME);
            if (!_selection || !_btnBoost || left <= 0 ||
                message->get(Data::PARAMETER_ID) != _selection->property(ENTITY_PROPERTY_OBJECT_ID))
                return;
            if (Node* image = _btnBoost->getDisabledImage())
                setText(image->getChildByTag(kDurationTag), Utilities::getTime2BySec(left));
        });
        return;
    }
    button->setEnabled(true);
    const auto building = model().buildingConfigOfName(name);
    const int level = _selection->property(ENTITY_PROPERTY_LEVEL);
    // The boost is priced at the current level, unlike an upgrade, which reads level + 1.
    setButtonText(button, kPriceTag,
                  std::to_string(building ? building->levelInt(LevelSpecifiedDataType::BoostCost, level) : 0));
    const Model::GlobalsConfig& globals = model().globals();
    // The config holds minutes and the formatter takes seconds, so 90 minutes are passed as 5400.
    // chooseButtons offers the boost only for the names listed here, so 0 is just a fallback.
    const int minutes = name == "Barrack"                              ? globals.BarracksBoostMins()
                        : name == "Spell Forge"                        ? globals.SpellFactoryBoostMins()
                        : name == "Elixir Pump" || name == "Gold Mine" ? globals.ResourceProductionBoostMins()
                                                                       : 0;
    setButtonText(button, kDurationTag, Utilities::getTime2BySec(minutes * 60));
}

// Last step of a button's slide. Opacity is set here because the fade-in raises the image's
// children to 255 over the same time and would overwrite a value set in OnShowBtnBefore.
void SelfUILayer::OnShowBtnAfter(Node* node) {
    auto* button = dynamic_cast<MenuItem*>(node);
    if (!button || !_selection)
        return;
    if (button == _btnResearch) {
        if (Node* image = button->getNormalImage())
            Utilities::setChildOpacity(image->getChildByTag(kGoldIconTag), kResearchCaption);
    } else if (button == _btnCollect) {
        decorateCollect(button);
    }
}

void SelfUILayer::decorateCollect(MenuItem* button) {
    // The button is offered only for the pump and the mine, so whatever is not the pump counts as
    // gold.
    const bool elixir = _selection->property(ENTITY_PROPERTY_NAME) == "Elixir Pump";
    showOnBoth(button, kElixirIconTag, elixir);
    showOnBoth(button, kGoldIconTag, !elixir);
    const StoredResources& stored = _selection->property(ENTITY_PROPERTY_STORAGE_RESOUCES);
    const auto entry = stored.find(elixir ? ResourceType::Elixir : ResourceType::Gold);
    // A resource with no entry in the store counts as 0, which fades the pictures to show that
    // there is nothing to collect.
    const int amount = entry != stored.end() ? entry->second : 0;
    setPicturesOpacity(button, amount > 0 ? 255 : kFaded);
    // Brings the faded button back to full opacity once the selected building reports at least one
    // unit. Messages about other buildings are ignored, and the selection is checked on arrival
    // because it may have changed or been cleared since.
    registerMessageHandler(Data::NOTIFY_BUILDING_RESOURCE_PRODUCE, [this](const Core::MessagePtr& message) {
        if (_selection && _btnCollect && message->get(Data::PARAMETER_RESOURCE_AMOUNT) >= 1 &&
            message->get(Data::PARAMETER_ID) == _selection->property(ENTITY_PROPERTY_OBJECT_ID))
            setPicturesOpacity(_btnCollect, 255);
    });
}

}  // namespace kro::Game::UI
