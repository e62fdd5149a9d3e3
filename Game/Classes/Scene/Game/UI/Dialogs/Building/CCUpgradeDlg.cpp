/*
 * Runs the upgrade dialog from its opening to the order for the upgrade. On opening it shows the
 * next level's number, model, building time and price, then lets drawFirstClaim add the comparison
 * for the building's kind, and closes if that fails. A press on the button passes a chain of
 * checks on price, storage, amount and workers, each of which can end it. Two of them take a
 * callback that continues after a confirmation, and these callbacks hold a reference to the
 * dialog. Both ways of starting meet in startUpgrade, which closes the dialog only when the model
 * accepts.
 */
#include "Scene/Game/UI/Dialogs/Building/CCUpgradeDlg.h"

#include <array>

#include "Components/ComponentNames.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/SpriteTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Models/Model.h"
#include "Model/GameModel.h"
#include "Model/Snapshots/PlayerData.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Common/Costs.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UIBridge/GuideState.h"

namespace kro::Game::UI {

using namespace Components;
using Model::LevelSpecifiedDataType;
using Model::ResourceType;
using Utilities::getStringByTID;

namespace {

const Utilities::Creatable<CCUpgradeDlg> kCreatable{"CCUpgradeDlg"};

/// The children of both images of the upgrade button.
enum ButtonTag { kGoldIconTag = 100, kElixirIconTag = 200, kGemIconTag = 110, kCostTag = 300 };

constexpr float kNameFontSize = 18;
constexpr float kNameHeight = 0.75f;
constexpr float kNameScale = 0.5f;

/// The resources in which the dialog knows how to show and ask for a price.
bool isPayable(ResourceType type) {
    return type == ResourceType::Gold || type == ResourceType::Elixir || type == ResourceType::Gems;
}

Model::PlayerData& player() {
    return *Model::GameModel::sharedInstance()->localUser();
}

}  // namespace

void CCUpgradeDlg::describe(Core::LayoutBindings& layout) {
    _stats.describe(layout, /*withNextLevel=*/true);
    layout.member("ItemsNode", _itemsNode);
    layout.member("dlgTitle", _title);
    layout.member("btnUpgrade", _upgradeButton);
    layout.member("light", _light);
    layout.member("upgradetime", _time);
    layout.member("needupgradeHT", _townHallNotice);
    layout.member("labelUnlock", _unlockCaption);
    layout.member("sp9UnlockBG", _unlockBox);
    layout.button("OnBtnUpgrade", &CCUpgradeDlg::OnBtnUpgrade);
    CCDialog::describe(layout);
}

void CCUpgradeDlg::onEnter() {
    CCDialog::onEnter();
    // Opening the dialog counts as a step of a running guide, and a successful upgrade without a
    // detour counts as another.
    if (GuideState::isRunning())
        GuideState::advance();

    _entity = parameters().get(PARAMETER_ENTITYPTR);
    if (!_entity) {
        setVisible(false);
        closeDialog(nullptr);
        return;
    }
    const BuildingFacts building(*_entity);

    // One is added for the next level and one because levels are stored from 0, so a building
    // stored at level 0 is offered level 2.
    setText(_title, filledText("TID_POPUP_UPGRADE_TITLE", {{"<number>", std::to_string(building.level + 2)}}));
    showPreview(building);
    DrawUpgradeBtn();
    // A building without a config has nothing to compare, so it goes straight to closing.
    if (building.config && drawFirstClaim(*this, _entity))
        return;
    setVisible(false);
    closeDialog(nullptr);
}

// Shows the building as it will look at the next level, with its name and building time. Without a
// model, a light or a config the layout is left as it is.
void CCUpgradeDlg::showPreview(const BuildingFacts& building) {
    if (!_entity->model() || !_light || !building.config)
        return;
    const int next = building.level + 1;
    addPreview(_light, *_entity, building, next, this);
    const engine::Size light = _light->getContentSize();
    const auto seconds = static_cast<int>(building.config->levelFloat(LevelSpecifiedDataType::BuildTime, next));
    // The cast has already dropped the fraction, so anything below one second, such as 0.9, reads
    // as instant.
    setText(_time, seconds < 1 ? getStringByTID("TID_BUILD_TIME_INSTANT") : Utilities::getTime2BySec(seconds));

    const auto name = outlinedLabel(getStringByTID(building.config->tid()), kNameFontSize);
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPosition({light.width / 2, light.height * kNameHeight});
    name->setScale(kNameScale);
    _light->addChild(name);
}

// Runs when the dialog opens and again after a confirmed checkAmount, so the icons and the colour
// of the price are set for both outcomes and not just switched on.
void CCUpgradeDlg::DrawUpgradeBtn() {
    if (!_upgradeButton || !_entity)
        return;
    const BuildingFacts building(*_entity);
    // Finds the same child in the normal and the selected image, with null where the image or the
    // child is missing.
    const auto children = [this](int tag) {
        return std::array{
            _upgradeButton->getNormalImage() ? _upgradeButton->getNormalImage()->getChildByTag(tag) : nullptr,
            _upgradeButton->getSelectedImage() ? _upgradeButton->getSelectedImage()->getChildByTag(tag) : nullptr};
    };
    const auto show = [&](int tag, bool shown) {
        for (engine::Node* child : children(tag))
            if (child)
                child->setVisible(shown);
    };

    // There is no next level to pay for, so the price and its icons disappear and the town hall is
    // not checked.
    if (building.level >= building.maxLevel || !building.config) {
        for (const int tag : {kGoldIconTag, kElixirIconTag, kGemIconTag, kCostTag})
            show(tag, false);
        return;
    }

    const ResourceType type = building.config->buildResource();
    const int next = building.level + 1;
    if (isPayable(type)) {
        show(kGemIconTag, type == ResourceType::Gems);
        show(kElixirIconTag, type == ResourceType::Elixir);
        show(kGoldIconTag, type == ResourceType::Gold);
    }
    // For a resource the dialog cannot handle the amount counts as 0, so a cost above 0 turns red.
    const int amount = isPayable(type) ? player().resources()->resources(type) : 0;
    const int cost = building.value(LevelSpecifiedDataType::BuildCost, next);
    if (engine::Node* label = children(kCostTag)[0])
        label->setVisible(true);
    for (engine::Node* label : children(kCostTag)) {
        setText(label, std::to_string(cost));
        // Having exactly the cost is enough and stays white.
        if (label)
            label->setColor(amount < cost ? engine::kRed : engine::kWhite);
    }

    const int required = building.value(LevelSpecifiedDataType::TownHallLevel, next);
    engine::Node* noticeBox = _townHallNotice ? _townHallNotice->getParent() : nullptr;
    // The requirement counts from 1 and the player's town hall from 0. A requirement of 5 is met
    // by a stored level of 4, while 3 is too low.
    if (player().townHallLevel() < required - 1) {
        if (_townHallNotice) {
            if (noticeBox)
                noticeBox->setVisible(true);
            setText(_townHallNotice,
                    filledText("TID_TOWN_HALL_LEVEL_TOO_LOW", {{"<number>", std::to_string(required)}}));
            _townHallTooLow = true;
        }
        Utilities::GrayBtn(_upgradeButton, true, 1);
    } else if (noticeBox) {
        noticeBox->setVisible(false);
    }
}

// The checks run in a fixed order: a payable resource, room to hold the price, the amount itself,
// and an idle worker. The upgrade starts at once only if all of them pass.
void CCUpgradeDlg::OnBtnUpgrade() {
    if (!_entity || _townHallTooLow || !GameScene::currentScene() || isClosing())
        return;
    playClick();

    const BuildingFacts building(*_entity);
    if (!building.config)
        return;
    const ResourceType type = building.config->buildResource();
    // Gold and elixir can be bought and gems are counted. Any other price can be neither, so the press does nothing
    // rather than offer gems for something else.
    if (!isPayable(type))
        return;

    const int cost = building.value(LevelSpecifiedDataType::BuildCost, building.level + 1);
    // The callbacks may run after this method has returned, and the reference keeps the dialog
    // alive until then.
    const engine::Ref<CCUpgradeDlg> self(this);
    // A resource that is not stored has no capacity to compare with.
    if (player().resourceStorageCapacity(type) >= 1 && !checkCapacity(type, cost))
        return;
    if (!checkAmount(
            type, cost,
            [self](int, const Core::Parameters& result) {
                // A confirmation here only redraws the price, and the upgrade needs another press.
                if (isConfirmed(result))
                    self->DrawUpgradeBtn();
            },
            building.objectId))
        return;
    if (!checkIdleWorker([self](int, const Core::Parameters& result) {
            // A confirmation here starts the upgrade directly, without moving the guide on.
            if (isConfirmed(result))
                self->startUpgrade(/*advancesGuide=*/false);
        }))
        return;
    startUpgrade(/*advancesGuide=*/true);
}

// If the model refuses, the dialog stays open, the guide does not move and no message is sent.
void CCUpgradeDlg::startUpgrade(bool advancesGuide) {
    if (!_entity || !Model::GameModel::sharedInstance()->Upgrade(_entity->property(ENTITY_PROPERTY_OBJECT_ID)))
        return;
    if (advancesGuide && GuideState::isRunning())
        GuideState::advance();
    if (GameScene* scene = GameScene::currentScene())
        scene->sendMessage(MESSAGE_UI_BUILDING_UPGRADE);
    closeDialog(nullptr);
}

}  // namespace kro::Game::UI
