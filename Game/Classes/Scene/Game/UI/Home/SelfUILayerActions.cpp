/*
 * Turns taps on the action bar into calls to the model, messages to the scene, or dialogs. Where a
 * handler checks a cost, it compares it with a Purse and can offer missing gold or elixir for
 * gems; building and clearing also need an idle worker. Answers arrive later through callbacks,
 * which hold object ids by value but read _selection when they run. beginAction hides the bar and
 * keeps the selection, so such a callback can show the bar again. A failed placement from the
 * playground goes through the same checks and can be retried from their dialogs.
 */
#include <optional>

#include "Around/AppGlobal.h"
#include "Components/ComponentNames.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Utilities/NodeTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/Config/GlobalsConfig.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Model/Snapshots/PlayerData.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/Map/BuildingInfo.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Common/Costs.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Generic/CCUseGemsDlg.h"
#include "Scene/Game/UI/Guide/CCGuiderMgr.h"
#include "Scene/Game/UI/Home/SelfUILayer.h"

namespace kro::Game::UI {

using Model::BuildingStatus;
using Model::EntityType;
using Model::GameModel;
using Model::LevelSpecifiedDataType;
using Model::ResourceType;
using Utilities::getStringByTID;
using namespace Components;

namespace {

/// A boost that costs this many gems or fewer is paid without asking.
constexpr int kBoostWithoutAsking = 100;
/// What the cancel hints say is refunded, whatever the configuration refunds.
constexpr const char* kCancelRefund = "50";
// On the scale of 0 to 255, so 50 leaves about a fifth of the full opacity.
constexpr std::uint8_t kCollectedOpacity = 50;
// Used both as the button count of the message box and as the type value of the confirm dialog in
// OnBtnCancel, so a change here reaches both.
constexpr int kTwoButtons = 2;

GameModel& model() {
    return *GameModel::sharedInstance();
}

const Model::PlayerData& player() {
    return *model().localUser();
}

/// What a cost is paid from, for the resources that the checks know.
struct Purse {
    // A copy of what the player held when purseOf was called. It does not follow later changes, so
    // a callback must not rely on an old one.
    ResourceType type;
    int amount;
    std::string name;
    int capacity;  ///< Below 1 for no limit.
    // The refusal shown when a cost is above the capacity, and so could not be met by saving up.
    const char* capacityText;
};

// Returns nothing for any other resource, which callers use to leave such a cost alone.
std::optional<Purse> purseOf(ResourceType type) {
    const Model::Resources& held = *player().resources();
    switch (type) {
        case ResourceType::Gold:
            return Purse{type, held.gold(), getStringByTID("TID_GOLD"), player().resourceStorageCapacity(type),
                         "TID_RESOURCE_CAP_FULL_GOLD"};
        case ResourceType::Elixir:
            return Purse{type, held.elixir(), getStringByTID("TID_ELIXIR"), player().resourceStorageCapacity(type),
                         "TID_RESOURCE_CAP_FULL_ELIXIR"};
        case ResourceType::Gems:
            // Gems have no storage, so the capacity is 0. Callers that may meet gems have to test
            // for at least 1 before they compare, or every positive cost would look too large.
            return Purse{type, held.gems(), getStringByTID("TID_DIAMONDS"), 0, "TID_POPUP_NOT_ENOUGH_DIAMONDS_BUTTON"};
        default: return std::nullopt;
    }
}

/// Offers the missing gold or elixir for gems. Other resources cannot be bought, so nothing is offered for them.
void offerMissing(const Purse& purse, int cost, DialogCallback callback, std::optional<int> objectId = std::nullopt) {
    if (purse.type != ResourceType::Gold && purse.type != ResourceType::Elixir)
        return;
    // Callers come here only when the cost is above the amount. With a cost of 500 and 300 held,
    // 200 are missing; the hint names 200 and the gem price is worked out for 200, not for the
    // whole cost.
    const int missing = cost - purse.amount;
    Core::Parameters parameters{
        {PARAMETER_TITLE, filledText("TID_BUY_MISSING_RESOURCES_HEADER", {{"<resource>", purse.name}})},
        {PARAMETER_HINTTXT, filledText("TID_BUY_MISSING_RESOURCES_TEXT",
                                       {{"<count>", std::to_string(missing)}, {"<resource>", purse.name}})},
        {PARAMETER_USEGEMS_TYPE, purse.type == ResourceType::Gold ? kGemsBuyGold : kGemsBuyElixir},
        {PARAMETER_USEGEMS_GEMS, Model::GlobalsConfig::ResourceToPrice(missing)},
        {PARAMETER_USEGEMS_RES, missing}};
    // The object id is added only when the caller gives one; repairing traps and placing a
    // building do without it.
    if (objectId)
        parameters.set(PARAMETER_OBJECTID, *objectId);
    openDialog(kUseGemsDialog, std::move(parameters), std::move(callback));
}

int idleWorkers() {
    int idle = 0;
    // The returned total is not needed. The call is made for the idle count that it writes through
    // its argument.
    player().workerBuildingNum(idle);
    return idle;
}

// Obstacles and buildings are looked up by name in separate configurations, so the type decides
// which one to ask. The result can be null, and the callers test it.
const Model::ObjectConfigElement* configOf(const Core::Entity& entity) {
    const std::string name = entity.property(ENTITY_PROPERTY_NAME);
    if (entity.property(ENTITY_PROPERTY_TYPE) == EntityType::Obstacle)
        return model().obstacleConfigOfName(name).get();
    return model().buildingConfigOfName(name).get();
}

std::string itemName(const Core::Entity& entity) {
    const Model::ObjectConfigElement* config = configOf(entity);
    return config ? getStringByTID(config->tid()) : std::string();
}

int objectIdOf(const Core::Entity& entity) {
    return entity.property(ENTITY_PROPERTY_OBJECT_ID);
}

}  // namespace

// Plays the click even when the tap is then ignored. While the bar is busy nothing else happens;
// otherwise the bar is hidden. True promises a selection and a current scene, so callers use both
// without another test.
bool SelfUILayer::beginAction() {
    playClick();
    if (_barBusy)
        return false;
    HideBtn(false);
    return _selection && GameScene::currentScene();
}

// The whole handler for a button that only opens a dialog on the selected building. The callback
// from reshow() brings the bar back afterwards.
void SelfUILayer::openForSelection(const char* layout) {
    if (beginAction())
        openDialog(layout, {{PARAMETER_ENTITYPTR, _selection}}, reshow());
}

void SelfUILayer::OnBtnInfo() {
    openForSelection(kBuildingInfoDialog);
}

void SelfUILayer::OnBtnTraining() {
    openForSelection(kBarrackDialog);
}

void SelfUILayer::OnBtnResearch() {
    openForSelection(kLaboratoryDialog);
}

void SelfUILayer::OnBtnSpellForge() {
    openForSelection(kSpellForgeDialog);
}

void SelfUILayer::OnBtnUpgrade() {
    if (!beginAction())
        return;
    const Map::BuildingList& selected = GameScene::currentScene()->playground()->selectedBuildings();
    // With fewer than two buildings selected this is an ordinary upgrade, and the dialog for a
    // single building takes over.
    if (selected.size() < 2) {
        openDialog(kUpgradeDialog, {{PARAMETER_ENTITYPTR, _selection}}, reshow());
        return;
    }

    const int townHall = player().townHallLevel();
    std::vector<int> eligible;
    int total = 0;
    for (const auto& record : selected) {
        const auto& entity = record ? record->entity() : nullptr;
        if (!entity)
            continue;
        const int level = entity->property(ENTITY_PROPERTY_LEVEL);
        const auto config = model().buildingConfigOfName(entity->property(ENTITY_PROPERTY_NAME));
        // Leaves out a piece that has no configuration, is at its highest level or needs a higher
        // town hall. The town hall entry is lowered by 1 before the comparison: an entry of 5 for
        // the next level passes from town hall level 4 on.
        if (!config || level >= config->maxLevel() ||
            townHall < config->levelInt(LevelSpecifiedDataType::TownHallLevel, level + 1) - 1)
            continue;
        // Sums the price of the next level for eligible pieces only. Two at level 3 and one at
        // level 4 cost twice the entry for level 4 plus the entry for level 5.
        total += config->levelInt(LevelSpecifiedDataType::BuildCost, level + 1);
        eligible.push_back(objectIdOf(*entity));
    }
    // When no piece qualifies, the dialog for the selected one opens instead of a batch.
    if (eligible.empty())
        openDialog(kUpgradeDialog, {{PARAMETER_ENTITYPTR, _selection}}, reshow());
    else
        upgradeWallRow(eligible, total);
}

// Checks storage, then the amount held, then workers, and asks the player last. Each failed check
// ends the attempt, so the question appears only when the upgrade can be paid for.
void SelfUILayer::upgradeWallRow(const std::vector<int>& eligible, int total) {
    const Model::ObjectConfigElement* config = configOf(*_selection);
    const std::optional<Purse> purse = config ? purseOf(config->buildResource()) : std::nullopt;
    // A cost in a resource that cannot be bought or stored is left alone.
    if (!purse)
        return;
    // Comes before the check of the amount: a total above the storage limit can never be saved up,
    // so offering the difference for gems would not help.
    if (purse->capacity >= 1 && purse->capacity < total) {
        promptRefusal(purse->capacityText);
        ShowBtn(_selection);
        return;
    }
    if (purse->amount < total) {
        if (purse->type == ResourceType::Gems)
            promptRefusal("TID_POPUP_NOT_ENOUGH_DIAMONDS_BUTTON");
        else
            offerMissing(
                *purse, total,
                [this](int, const Core::Parameters& result) {
                    // Buying the missing amount does not start the upgrade. It brings the bar
                    // back, and the player taps again.
                    if (isConfirmed(result))
                        ShowBtn(_selection);
                },
                objectIdOf(*_selection));
        return;
    }
    // Copies the list of ids, because the callback can run after OnBtnUpgrade has returned and its
    // own list is gone.
    const auto upgradeOnce = [this, eligible](int, const Core::Parameters& result) {
        if (isConfirmed(result))
            batchUpdateWall(eligible);
    };
    // When this returns false the worker check has taken over. The upgrade then runs from
    // upgradeOnce if that is confirmed, without the question below.
    if (!checkIdleWorker(upgradeOnce))
        return;
    AppGlobal::s_inst->MessageBox(
        getStringByTID("TID_CHECK_UPGRATE_BATCH_WALL_TITLE"), getStringByTID("TID_CHECK_UPGRATE_BATCH_WALL"),
        [this, eligible](int answer) {
            // Only the answer 1 starts the upgrade; any other leaves the walls as they are.
            if (answer == 1)
                batchUpdateWall(eligible);
        },
        kTwoButtons);
}

// Takes the ids by value and moves them on, so the lists held by the callbacks stay whole.
void SelfUILayer::batchUpdateWall(std::vector<int> objectIds) {
    engine::log::info("will batch upgrate");
    model().Upgrade(std::move(objectIds));
}

void SelfUILayer::OnBtnCancel() {
    if (!beginAction())
        return;
    const EntityType type = _selection->property(ENTITY_PROPERTY_TYPE);
    const BuildingStatus status = _selection->property(ENTITY_PROPERTY_BUILDING_STATUS);
    const std::string item = itemName(*_selection);
    std::string title;
    std::string hint;
    // The type is tested before the status, because an obstacle has its own texts, and these name
    // no refund.
    if (type == EntityType::Obstacle) {
        title = getStringByTID("TID_POPUP_CANCEL_CLEAR_TITLE");
        hint = filledText("TID_POPUP_CANCEL_CLEAR", {{"<item>", item}});
    } else if (status == BuildingStatus::Constructing || status == BuildingStatus::Upgrading) {
        const bool building = status == BuildingStatus::Constructing;
        title = getStringByTID(building ? "TID_POPUP_CANCEL_CONSTRUCTION_TITLE" : "TID_POPUP_CANCEL_UPGRADE_TITLE");
        hint = filledText(building ? "TID_POPUP_CANCEL_CONSTRUCTION" : "TID_POPUP_CANCEL_UPGRADE",
                          {{"<item>", item}, {"<number>", kCancelRefund}});
    }
    // Taken now, so that a confirmed answer cancels this object even if the selection has changed
    // by then. The bar, in contrast, comes back for whatever is selected when the dialog answers,
    // confirmed or not.
    const int objectId = objectIdOf(*_selection);
    openDialog(kConfirmDialog,
               {{PARAMETER_TITLE, title}, {PARAMETER_HINTTXT, hint}, {PARAMETER_USEGEMS_TYPE, kTwoButtons}},
               [this, objectId](int, const Core::Parameters& result) {
                   if (isConfirmed(result))
                       model().Cancel(objectId);
                   ShowBtn(_selection);
               });
}

// Does not go through beginAction, so the bar stays up while the cost is worked out, and ShowBtn
// then rebuilds it on either path.
void SelfUILayer::OnBtnBoost() {
    playClick();
    if (_barBusy || !_selection || !GameScene::currentScene())
        return;
    const std::string name = _selection->property(ENTITY_PROPERTY_NAME);
    const int level = _selection->property(ENTITY_PROPERTY_LEVEL);
    const int objectId = objectIdOf(*_selection);
    const auto config = model().buildingConfigOfName(name);
    const int cost = config ? config->levelInt(LevelSpecifiedDataType::BoostCost, level) : 0;

    struct BoostText {
        const char* name;
        const char* tid;
        int (Model::GlobalsConfig::*minutes)() const;
        int (Model::GlobalsConfig::*multiplier)() const;
    };
    using G = Model::GlobalsConfig;
    // Pairs a building's configuration name with its hint and with the two settings that fill it.
    // The settings are pointers to members, read from the globals only for the entry that matches.
    static constexpr std::array kTexts{
        BoostText{"Barrack", "TID_POPUP_BOOST_BARRACKS", &G::BarracksBoostMins, &G::BarracksBoostMultiplier},
        BoostText{"Spell Forge", "TID_POPUP_BOOST_SPELL_FACTORY", &G::SpellFactoryBoostMins,
                  &G::SpellFactoryBoostMultiplier},
        BoostText{"Elixir Pump", "TID_POPUP_BOOST_ELIXIR_COLLECTOR", &G::ResourceProductionBoostMins,
                  &G::ResourceProductionBoostMultiplier},
        BoostText{"Gold Mine", "TID_POPUP_BOOST_GOLD_MINE", &G::ResourceProductionBoostMins,
                  &G::ResourceProductionBoostMultiplier},
    };
    std::string hint;
    // The configuration holds minutes and the time text wants seconds, so 30 minutes are passed as
    // 1800. A name outside the table leaves the hint empty.
    if (const auto text = std::ranges::find(kTexts, name, &BoostText::name); text != kTexts.end()) {
        const G& globals = model().globals();
        hint = filledText(text->tid, {{"<time>", Utilities::getTime2BySec((globals.*text->minutes)() * 60)},
                                      {"<multiplier>", std::to_string((globals.*text->multiplier)())}});
    }

    // A cost of exactly 100 is still paid at once; 101 opens the question.
    if (cost <= kBoostWithoutAsking) {
        // The scene hears of the boost only after the model has accepted it.
        if (model().Boost(objectId))
            GameScene::currentScene()->sendMessage(MESSAGE_UI_BUILDING_BOOST);
        ShowBtn(_selection);
        return;
    }
    // Held weakly, because the dialog can outlive the scene. Once the scene is gone, the boost
    // still reaches the model and only the message is left out.
    const engine::WeakRef<GameScene> scene = GameScene::currentScene();
    openDialog(kUseGemsDialog,
               {{PARAMETER_TITLE, getStringByTID("TID_POPUP_HEADER_ABOUT_TO_BOOST")},
                {PARAMETER_HINTTXT, hint},
                {PARAMETER_USEGEMS_TYPE, kGemsAskOnly},
                {PARAMETER_USEGEMS_GEMS, cost}},
               [this, objectId, scene](int, const Core::Parameters& result) {
                   ShowBtn(_selection);
                   if (isConfirmed(result) && model().Boost(objectId))
                       if (GameScene* boosted = scene.get())
                           boosted->sendMessage(MESSAGE_UI_BUILDING_BOOST);
               });
}

void SelfUILayer::OnBtnCollect(engine::Node* sender) {
    playClick();
    if (_barBusy || !_selection)
        return;
    int collected = 0;
    // Collect reports the amount through its second argument. A refusal or an amount of 0 leaves
    // the button undimmed and the scene uninformed.
    if (!model().Collect(objectIdOf(*_selection), collected) || collected <= 0)
        return;
    if (GameScene* scene = GameScene::currentScene())
        scene->sendMessage(MESSAGE_UI_BUILDING_COLLECTION);
    // Dims the tapped button through its sender, while the bar itself stays up.
    Utilities::setChildOpacity(sender, kCollectedOpacity);
}

// Hands the object to the model straight away; the bar is not hidden here.
void SelfUILayer::OnBtnSell() {
    playClick();
    if (!_barBusy && _selection)
        model().Sell(objectIdOf(*_selection));
}

void SelfUILayer::OnBtnSelectWall() {
    playClick();
    if (_barBusy)
        return;
    // Hidden with false, because the next line still needs the selection.
    HideBtn(false);
    if (GameScene* scene = GameScene::currentScene(); scene && _selection)
        scene->sendMessage(MESSAGE_UI_BUILDING_SELECTWALL);
}

// The bar stays up, so that the player can turn the row again with the next tap.
void SelfUILayer::OnBtnRotation() {
    playClick();
    if (GameScene* scene = GameScene::currentScene(); scene && !_barBusy && _selection)
        scene->sendMessage(MESSAGE_UI_ROTATEWALL);
}

void SelfUILayer::OnBtnImmediately() {
    if (!beginAction())
        return;
    const int objectId = objectIdOf(*_selection);
    // While the guide runs, the work is finished without the price check and without a question.
    if (CCGuiderMgr::sharedInstance()->isEnabled()) {
        model().FinishNow(objectId);
        return;
    }
    const int price = player().finishNowTimeToPrice(objectId);
    // Both sides are compared as unsigned, so a negative price counts as a huge one: -1 becomes
    // 4294967295 with 32-bit integers and leads to the dialog for buying gems.
    if (static_cast<unsigned>(player().resources()->gems()) < static_cast<unsigned>(price)) {
        openDialog(kBuyGemsDialog, {}, reshow());
        return;
    }
    const bool upgrading = _selection->property(ENTITY_PROPERTY_BUILDING_STATUS) == BuildingStatus::Upgrading;
    openDialog(
        kUseGemsDialog,
        {{PARAMETER_TITLE, getStringByTID("TID_POPUP_HEADER_ABOUT_TO_SPEED_UP")},
         {PARAMETER_HINTTXT, filledText(upgrading ? "TID_POPUP_SPEED_UP_UPGRADE" : "TID_POPUP_SPEED_UP_CONSTRUCTION",
                                        {{"<number>", std::to_string(price)}, {"<item>", itemName(*_selection)}})},
         {PARAMETER_OBJECTID, objectId},
         {PARAMETER_USEGEMS_TYPE, kGemsFinishNow}},
        [this](int, const Core::Parameters& result) {
            // A confirmed answer needs nothing here: the dialog was given the object id and the
            // mode for finishing. Only a refusal brings the old bar back.
            if (!isConfirmed(result))
                ShowBtn(_selection);
        });
}

// Keeps the bar until the model has accepted the removal or the offer for gems opens, so a refusal
// for lack of storage leaves the buttons in reach.
void SelfUILayer::OnBtnCleaning() {
    playClick();
    if (_barBusy || !_selection)
        return;
    const int objectId = objectIdOf(*_selection);
    const auto& obstacle = model().obstacleConfigOfName(_selection->property(ENTITY_PROPERTY_NAME));
    const int cost = obstacle ? obstacle->clearCost() : 0;
    const std::optional<Purse> purse = obstacle ? purseOf(obstacle->clearResource()) : std::nullopt;
    // Obstacles are cleared for gold or elixir; a cost in anything else finds no storage to compare with.
    if (!purse || purse->type == ResourceType::Gems)
        return;
    // Here the capacity needs no test for a limit, because gems, the one purse with capacity 0 by
    // design, have just been sorted out.
    if (purse->capacity < cost) {
        promptRefusal(purse->capacityText);
        return;
    }
    if (purse->amount < cost) {
        HideBtn(false);
        offerMissing(*purse, cost, reshow(), objectId);
        return;
    }
    // Held in one place because it runs either at once or later from the worker check. The object
    // id is fixed now, so a later run clears the obstacle that was tapped.
    const auto clear = [this, objectId] {
        if (model().Remove(objectId))
            HideBtn(false);
    };
    if (checkIdleWorker([clear](int, const Core::Parameters& result) {
            if (isConfirmed(result))
                clear();
        }))
        clear();
}

void SelfUILayer::OnBtnRepair() {
    playClick();
    if (_barBusy || !_selection)
        return;
    HideBtn(false);
    ResourceType type = ResourceType::None;
    // Returns the cost and writes the resource to pay with through its argument. If the type stays
    // None, purseOf finds no purse and the handler stops.
    const int cost = player().repairTrapsCost(type);
    const std::optional<Purse> purse = purseOf(type);
    if (!purse || purse->type == ResourceType::Gems)
        return;
    if (purse->amount < cost) {
        offerMissing(*purse, cost, [this](int, const Core::Parameters& result) {
            // Buying the missing amount does not repair anything by itself, so the repair is asked
            // for here, and the bar returns only if the model agrees.
            if (isConfirmed(result) && model().RepairTraps())
                ShowBtn(_selection);
        });
    } else if (model().RepairTraps()) {
        ShowBtn(_selection);
    }
}

void SelfUILayer::OnBtnRepairBow(engine::Object* sender) {
    // The sender has to be the button itself, so a call from anything else does nothing.
    if (!_btnRepairBow || sender != _btnRepairBow || !_selection)
        return;
    const int cost = model().ReloadAmmoCost(objectIdOf(*_selection));
    // The bow is always paid in elixir, whatever its configuration says.
    const std::optional<Purse> elixir = purseOf(ResourceType::Elixir);
    // purseOf has a case for elixir, so this purse is always there and is read without a test.
    if (elixir->amount < cost) {
        offerMissing(*elixir, cost, [this](int, const Core::Parameters& result) {
            // The selection may have been cleared while the dialog was open, so it is tested
            // again.
            if (isConfirmed(result) && _selection)
                reloadBow();
        });
        return;
    }
    reloadBow();
}

void SelfUILayer::reloadBow() {
    // A refused reload leaves the bow as it was, so it is shown loaded only once the model has agreed.
    if (_selection && model().ReloadAmmo(objectIdOf(*_selection)))
        _selection->sendMessage(NOTIFICATION_BOW_RELOAD);
}

void SelfUILayer::OnBtnEmbedStone() {
    playClick();
    if (_barBusy || !_selection || !GameScene::currentScene())
        return;
    // Passes the button along with the object id. The bar stays up behind the dialog and is hidden
    // when the callback runs, whatever the answer, with the selection kept.
    openDialog(
        kEmbedStoneDialog,
        {{PARAMETER_CCNODE, static_cast<engine::Node*>(_btnEmbedStone)}, {PARAMETER_OBJECTID, objectIdOf(*_selection)}},
        [this](int, const Core::Parameters&) { HideBtn(false); });
}

// Works out why the placement was refused by testing storage, amount and workers in that order,
// and answers the first cause it finds. If none applies, nothing is shown.
void SelfUILayer::OnSceneCreateBuildingFail(std::string name, const engine::Point& point) {
    if (!GameScene::currentScene())
        return;
    const int idle = idleWorkers();
    const auto config = model().buildingConfigOfName(name);
    if (!config)
        return;
    // Level 0 is the first entry of the cost table, the price of placing the building.
    const int cost = config->levelInt(LevelSpecifiedDataType::BuildCost, 0);
    const std::optional<Purse> purse = purseOf(config->buildResource());

    // Captures the name and the point by value and not the layer, and looks up the scene again
    // when it runs, so it depends on nothing that may be gone by then.
    const auto retry = [name, point](int, const Core::Parameters& result) {
        if (!isConfirmed(result))
            return;
        GameScene* scene = GameScene::currentScene();
        if (!scene)
            return;
        Model::Data::Point cell;
        // The conversion cuts off any fraction, so 12.0 and 12.9 both give cell 12.
        cell.set_x(static_cast<int>(point.x));
        cell.set_y(static_cast<int>(point.y));
        // Repeats the order that the shop would send. The position key is the model's own, which
        // carries a cell, while the failure message used the key of the same name in Components,
        // which carries a point.
        scene->sendMessage(MESSAGE_DIALOG_SHOPDLG_ITEM,
                           {{PARAMETER_SHOPITEMNAME, name}, {Model::Data::PARAMETER_POSITION, cell}});
    };
    if (purse && purse->capacity >= 1 && purse->capacity < cost) {
        promptRefusal(purse->capacityText);
        return;
    }
    // Without a purse the amount counts as 0, so any positive cost in another resource ends here
    // with no offer.
    const int amount = purse ? purse->amount : 0;
    if (amount < cost) {
        // Nothing can be offered for a resource that is not bought with gems.
        if (purse && purse->type == ResourceType::Gems)
            promptRefusal("TID_POPUP_NOT_ENOUGH_DIAMONDS_BUTTON");
        else if (purse)
            offerMissing(*purse, cost, retry);
        return;
    }
    // Reached only when storage and amount suffice. With no worker idle, the check gets retry, so
    // a confirmed answer places the building at the same cell.
    if (idle < 1)
        checkIdleWorker(retry);
}

}  // namespace kro::Game::UI
