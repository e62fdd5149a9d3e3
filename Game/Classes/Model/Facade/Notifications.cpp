/*
 * Brings the player data of the game model up to date with the events that arrive from the server
 * and the village. While a village loads, the user info comes first and sets up the player and the
 * scene owner; buildings, obstacles and troops are then added through playerBeingLoaded, and the
 * end of the troop list fires the callbacks that wait for it. Later events change single values,
 * mostly on the live player. The handlers are called by OnDataEvent before the scene hears of the
 * event, so the scene finds the data already changed.
 */
#include <algorithm>

#include "Engine/Application/Director.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "Model/GameModel.h"
#include "Model/Net/DataLog.h"
#include "Model/Village/UnitIds.h"

namespace kro::Game::Model {

using namespace Data;

namespace {

// Builds a fresh user record from one event. The record is marked as the local player even when it
// describes a village being visited, since that player takes the live place for the time of the
// visit.
std::shared_ptr<Data::UserData> userRecord(const CDataEvent& event) {
    auto record = std::make_shared<Data::UserData>();
    // The event carries the moment at which the shield ends, the record the time left. A shield
    // that ended 300 seconds ago gives -300, which is raised to 0.
    const std::int64_t shieldLeft = event.get(PARAMETER_SHIELDEXPIRE) - engine::Clock::calendarSeconds();
    record->set_shieldtime(static_cast<float>(std::max<std::int64_t>(shieldLeft, 0)));

    Data::PlayerData& player = *record->mutable_basicinfo();
    player.set_id(0);
    player.set_islocalplayer(true);
    player.set_username(event.get(PARAMETER_NICKNAME));
    player.set_level(event.get(PARAMETER_LEVEL));
    player.set_trophies(event.get(PARAMETER_TROPHY));
    player.set_exp(event.get(PARAMETER_EXP));
    // Each resource type is paired with the event parameter that holds its amount; an amount of
    // zero still gets an entry.
    for (const auto& [type, key] : {std::pair{ResourceType_Gold, PARAMETER_RESOURCE_GOLD},
                                    {ResourceType_Elixir, PARAMETER_RESOURCE_ELIXIR},
                                    {ResourceType_DarkElixir, PARAMETER_RESOURCE_DARKELIXIR},
                                    {ResourceType_Gems, PARAMETER_RESOURCE_GEM}}) {
        Data::Resource& resource = *player.add_resources();
        resource.set_type(type);
        resource.set_amount(event.get(key));
    }
    return record;
}

/// A `BuildingInfo` or an `ObstacleInfo`, with what the two have in common.
template <class Info>
Info placedObject(const CDataEvent& event) {
    // The caller fills in the fields that are special to its type.
    Info info;
    info.set_id(event.get(PARAMETER_ID));
    info.set_type_id(event.get(PARAMETER_TYPEID));
    info.set_type(event.get(PARAMETER_TYPEID_STR));
    *info.mutable_position() = event.get(PARAMETER_POSITION);
    return info;
}

}  // namespace

// Chooses whose village the loaded objects go to. During a visit even a stranger's data goes to
// the live player, which matches the record set by OnNotifyUserInfo. In other modes a stranger's
// data goes to the scene owner.
Model::PlayerData& GameModel::playerBeingLoaded(const CDataEvent& event) const {
    const bool live = IsLocalUser(event.get(PARAMETER_USERID)) || _scene.mode == SceneMode::Visit;
    return live ? *_players.live : *_players.sceneOwner;
}

void GameModel::OnNotifyUserInfo(const CDataEvent& event) {
    const std::string& userId = event.get(PARAMETER_USERID);
    // Remembered before the mode can change to Home further down.
    const bool visiting = _scene.mode == SceneMode::Visit;
    engine::log::debug("GameModel userinfo gem:", event.get(PARAMETER_RESOURCE_GEM),
                       " needupdategem:", event.get(PARAMETER_ISNESTEDINUSERDATA) ? "false" : "true");

    // Must come before the scene owner is set, so that the owner is the player just loaded and not
    // the previous one. A stranger outside a visit gets no new record here.
    if (IsLocalUser(userId) || visiting)
        setLocalUser(userRecord(event));
    setCurrentSceneOwner(_players.live);
    // The player's own data always leads back home, even out of a visit.
    if (IsLocalUser(userId))
        _scene.mode = SceneMode::Home;
    else if (visiting)
        _players.live->setVillageState(&otherVillage());

    LOG("ID:%s,Name:%s,Exp:%d,Trophy:%d,Gold:%d,Elixir:%d,DarkElixir:%d,Gem:%d,ShieldExpire:%d", userId.c_str(),
        event.get(PARAMETER_NICKNAME).c_str(), event.get(PARAMETER_EXP), event.get(PARAMETER_TROPHY),
        event.get(PARAMETER_RESOURCE_GOLD), event.get(PARAMETER_RESOURCE_ELIXIR),
        event.get(PARAMETER_RESOURCE_DARKELIXIR), event.get(PARAMETER_RESOURCE_GEM), event.get(PARAMETER_SHIELDEXPIRE));
}

void GameModel::OnNotifyBuildingInfo(const CDataEvent& event) {
    auto building = placedObject<BuildingInfo>(event);
    building.set_level(event.get(PARAMETER_LEVEL));
    building.set_status(event.get(PARAMETER_STATUS));
    building.set_currentpercent(0);
    building.set_hppercent(event.get(PARAMETER_CURRENT_HP));
    building.set_ammocur(event.get(PARAMETER_CURRENT_AMMO));
    // The building has to be complete by now, as nothing is filled in after it is handed over.
    playerBeingLoaded(event).addBuilding(building);
    LOG("Building id:%d,type:%d,level:%d,position:%d,%d,status:%d,ammo:%d", building.id(), building.type_id(),
        building.level(), building.position().x(), building.position().y(), building.status(), building.ammocur());
}

void GameModel::OnNotifyObstacleInfo(const CDataEvent& event) {
    auto obstacle = placedObject<ObstacleInfo>(event);
    obstacle.set_res_amount(event.get(PARAMETER_LOOTRESOURCEAMOUNT));
    playerBeingLoaded(event).addObstacle(obstacle);
    LOG("Obstacle id:%d,type:%d,position:%d,%d,loot_amount:%d", obstacle.id(), obstacle.type_id(),
        obstacle.position().x(), obstacle.position().y(), obstacle.res_amount());
}

void GameModel::OnNotifyTroopInfo(const CDataEvent& event) {
    const int amount = event.get(PARAMETER_AMOUNT);
    const CharacterInfo units = makeUnits(event.get(PARAMETER_CHARACTER_NAME), event.get(PARAMETER_LEVEL), amount);
    LOG("Troop name:%s,Level:%d,Amount:%d", units.type().c_str(), units.level(), amount);

    // Spells and troops arrive through the same event and are told apart by their type id alone.
    if (isSpellTypeId(event.get(PARAMETER_CHARACTER_TYPEID)))
        playerBeingLoaded(event).addSpells(units);
    else
        playerBeingLoaded(event).addCharacter(units);
}

// The end of the troops marks the end of a village's data, so whatever waited for the load is
// released here: the loading stage, the callback for leaving, or the one for a visit.
void GameModel::OnNotifyTroopInfoEnd(const CDataEvent& event) {
    const auto callOnce = [](std::function<void()>& slot) {
        // The slot is emptied before the call. The callback may then store a new one without
        // losing it, and a second event can't run the old one again. An empty slot is skipped.
        if (const auto callback = std::exchange(slot, nullptr))
            callback();
    };

    if (IsLocalUser(event.get(PARAMETER_USERID))) {
        if (const Progress stage = std::exchange(_session.loading, nullptr))
            stage->step(1);
        callOnce(_switch.onLeft);
        // Troops count as arrived only if someone was waiting for them, and the wait ends with
        // this first arrival.
        if (std::exchange(_switch.ownTroopsPending, false))
            _switch.ownTroopsArrived = true;
    } else if (_scene.mode == SceneMode::Visit) {
        callOnce(_switch.onVisit);
    }
}

void GameModel::OnNotifyResourceChanged(const CDataEvent& event) {
    const std::string& userId = event.get(PARAMETER_USERID);
    const auto type = event.get(PARAMETER_RESOURCE_TYPE);
    // This is the new total, which replaces the old one; the change itself comes in a parameter of
    // its own.
    const int amount = event.get(PARAMETER_RESOURCE_AMOUNT);

    if (IsLocalUser(userId)) {
        _players.live->setResource(type, amount);
        // It is meant that the fee for finding the next opponent counts against the loot.
        if (_scene.mode == SceneMode::ServerBattle)
            achievements().OnLootResource(type, event.get(PARAMETER_RESOURCE_CHANGED));
    } else {
        _players.sceneOwner->setResource(type, amount);
    }
    LOG("Resource changed:%s,%d,%d", userId.c_str(), static_cast<int>(type), amount);
}

void GameModel::OnNotifyTrophyChanged(const CDataEvent& event) {
    const int trophies = event.get(PARAMETER_TROPHY_AMOUNT);
    _players.live->setTrophies(trophies);
    achievements().OnTrophiesChanged(trophies);
    LOG("Trophies changed:%s,%d", event.get(PARAMETER_USERID).c_str(), trophies);
}

void GameModel::OnNotifyExperienceChanged(const CDataEvent& event) {
    localUser()->setExp(event.get(PARAMETER_EXPERIENCE_AMOUNT));
}

void GameModel::OnShieldRemainTime(const CDataEvent& event) {
    _players.live->setShieldTime(static_cast<float>(event.get(PARAMETER_REMAINTIME)));
}

void GameModel::OnSetUserNickResult(const CDataEvent& event) {
    // A refused name leaves the old one in place.
    if (event.get(PARAMETER_RESULT_INT) == 0)
        _players.live->setUserName(event.get(PARAMETER_NICKNAME));
}

void GameModel::OnNotifyBuildingUpgradeCompleted(const CDataEvent& event) {
    // A new town hall brings new tasks; by then the server's own timer has surely ended too.
    constexpr float kTaskRefreshDelay = 5;

    const int id = event.get(PARAMETER_ID);
    const int typeId = event.get(PARAMETER_TYPEID);
    const int level = event.get(PARAMETER_LEVEL);
    _players.live->setBuildingLevel(id, level);
    _players.live->setBuildingStatus(id, BuildingStatus_Normal);
    // Achievements get a level one higher than the stored one: a building stored at level 4 is
    // reported as 5.
    achievements().OnBuildingUpgradeCompleted(typeId, level + 1);
    // The tasks are asked for through the scheduler, and just for the town hall.
    if (typeId == BuildingTypeId::TownHall)
        engine::Director::shared().scheduler().scheduleOnce(this, "DelayGetCurrentTask", kTaskRefreshDelay,
                                                            [this](float) { DelayGetCurrentTask(); });
    LOG("Upgrade completed,id:%d,type:%d,level:%d", id, typeId, level);
}

void GameModel::DelayGetCurrentTask() {
    CurrentTask();
}

void GameModel::OnNotifyBuildingCanceled(const CDataEvent& event) {
    const int id = event.get(PARAMETER_ID);
    // A building that was still under construction disappears, while one that was being upgraded
    // stays and returns to normal.
    if (event.get(PARAMETER_STATUS) == BuildingStatus_Constructing)
        _players.live->removeBuilding(id);
    else
        _players.live->setBuildingStatus(id, BuildingStatus_Normal);
    LOG("Canceled,id:%d", id);
}

void GameModel::OnNotifyBuildingResourceProduce(const CDataEvent& event) {
    _players.live->setBuildingStorage(event.get(PARAMETER_ID), ToResourceType(event.get(PARAMETER_RESOURCE_TYPE)),
                                      event.get(PARAMETER_RESOURCE_AMOUNT));
}

void GameModel::OnNotifyBuildingStorageChanged(const CDataEvent& event) {
    // Both events carry the same parameters and set the stored amount; this one is also logged.
    OnNotifyBuildingResourceProduce(event);
    LOG("Storage changed:%d,%d,%d", event.get(PARAMETER_ID), static_cast<int>(event.get(PARAMETER_RESOURCE_TYPE)),
        event.get(PARAMETER_RESOURCE_AMOUNT));
}

void GameModel::OnNotifyBuildingInitialHp(const CDataEvent& event) {
    // The route keeps this event from the scene during a visit, but handlers run in every mode, so
    // the visit must be ruled out here too. From now on waitsForRecovery holds back other events
    // about this building.
    if (_scene.mode != SceneMode::Visit)
        _scene.recovering.insert(event.get(PARAMETER_ID));
}

void GameModel::OnNotifyBuildingRecoveringHpCompleted(const CDataEvent& event) {
    // Once the id is gone, OnDataEvent can send what was held for the building, starting with this
    // very event's pass.
    if (_scene.mode != SceneMode::Visit)
        _scene.recovering.erase(event.get(PARAMETER_ID));
}

void GameModel::OnNotifyLaboratoryResearchingCompleted(const CDataEvent& event) {
    const std::string& name = event.get(PARAMETER_CHARACTER_NAME);
    const int level = event.get(PARAMETER_CHARACTER_LEVEL);
    // Spells and troops keep their levels in separate lists, so the type id decides which one is
    // updated.
    if (isSpellTypeId(event.get(PARAMETER_CHARACTER_TYPEID)))
        _players.live->updateSpellsLevel(name, level);
    else
        _players.live->updateCharacterLevel(name, level);
}

void GameModel::OnNotifyObstacleClearCompleted(const CDataEvent& event) {
    _players.live->removeObstacle(event.get(PARAMETER_ID));
}

void GameModel::OnNotifyMagicStoneEmbed(const CDataEvent& event) {
    // The stone is stored as an item of the object with the given id; its level matters only here,
    // as removal finds it by object, item type and stone id.
    localUser()->addAddonItems(event.get(PARAMETER_ID), kMagicStoneItemType, event.get(PARAMETER_MAGICSTONE_ID),
                               event.get(PARAMETER_MAGICSTONE_LEVEL));
}

void GameModel::OnNotifyMagicStoneRemove(const CDataEvent& event) {
    localUser()->removeAddonItems(event.get(PARAMETER_ID), kMagicStoneItemType, event.get(PARAMETER_MAGICSTONE_ID));
}

}  // namespace kro::Game::Model
