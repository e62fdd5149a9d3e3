/*
 * Loads a player's village from the server's data, for the local player or for one being visited.
 * The request methods ask by user id; the UserData reply clears what is held, then loadVillage
 * shifts times and ids to local terms and feeds the lists to the village in a fixed order.
 * villageOf picks the target by comparing the user id with _accountId. Loading the local player's
 * troops also sets off requests for the rest of that player's data.
 */
#include <algorithm>
#include <limits>

#include "Around/Bridge/CSysUtil.h"
#include "Engine/Base/Log.h"
#include "Model/CDataManager.h"
#include "Model/Net/DataLog.h"
#include "Model/Village/ServerTime.h"

namespace kro::Game::Model::Data {

using Around::Jni::CSysUtil;

namespace {

/// Moves the shield's end to the local clock, and the obstacles' ids clear of the buildings'.
void translateToClient(ResUserData& data, int serverTime) {
    const ServerTime clock(serverTime);
    UserInfo& profile = *data.mutable_user_info();
    // An expiry of 0 is left as it is, since converting it would turn it into a clock time. The
    // clamp keeps a converted time from falling below 0.
    if (profile.shield_expire() > 0)
        profile.set_shield_expire(std::max(0, clock.toLocal(profile.shield_expire())));

    // The cap keeps the addition from overflowing: an id up to it moves by kObstacleIdBase, and a
    // larger one ends at the highest int. Run this once per load, as a second pass would shift the
    // ids again.
    constexpr int kHighestServerId = std::numeric_limits<int>::max() - kObstacleIdBase;
    for (Obstacle& obstacle : *data.mutable_obstacles())
        obstacle.set_id(std::min(obstacle.id(), kHighestServerId) + kObstacleIdBase);
}

}  // namespace

bool CDataManager::GetUserData(const std::string& userId) {
    // Set before the request goes out, because requestRestOfPlayer reads it when the reply's
    // troops are loaded.
    _login.refreshing = true;
    CSysUtil::TCAgentEvent("G_UserData", "Call");
    return sendForUser<ReqUserData>(FrameType::UserData, userId);
}

bool CDataManager::UserPack(const std::string& userId) {
    return sendForUser<ReqUserPack>(FrameType::UserPack, userId);
}

bool CDataManager::GetUserBuildingInfo(const std::string& userId) {
    return sendForUser<ReqUserBuildings>(FrameType::UserBuildings, userId);
}

bool CDataManager::GetUserTroops(const std::string& userId) {
    return sendForUser<ReqUserTroops>(FrameType::UserTroops, userId);
}

bool CDataManager::GetWeaponLevel(const std::string& userId) {
    return sendForUser<ReqWeaponLevels>(FrameType::WeaponLevels, userId);
}

bool CDataManager::OnUserData(const Reply& reply) {
    CSysUtil::TCAgentEvent("G_UserData_R", std::to_string(reply.result()));
    std::optional<ResUserData> data = requiredBody<ResUserData>(reply);
    if (!data)
        return false;
    // The body has been parsed by now, so a reply without a usable one has returned above and left
    // the old data in place.
    ClearUserData();
    OnUserDataPrepare();
    return loadVillage(*data, reply.serverTime());
}

bool CDataManager::OnUserPack(const Reply& reply) {
    return whenAccepted<ResUserPack>(reply, [&](const ResUserPack& pack) { return OnUserPackItems(pack.items()); });
}

bool CDataManager::OnUserBuildings(const Reply& reply) {
    return withBody<ResUserBuildings>(reply, [&](const ResUserBuildings& list) {
        return OnUserBuildings(list.user_id(), list.buildings(), reply.serverTime());
    });
}

bool CDataManager::OnUserTroops(const Reply& reply) {
    return withBody<ResUserTroops>(
        reply, [&](const ResUserTroops& list) { return OnUserTroops(list.user_id(), list.troops()); });
}

// A failure part way returns false, with the lists loaded so far still in the village.
bool CDataManager::loadVillage(ResUserData& data, int serverTime) {
    translateToClient(data, serverTime);
    const std::string& userId = data.user_info().user_id();

    OnUserInfo(data.user_info(), true);
    if (!OnUserBuildings(userId, data.buildings(), serverTime) || !OnUserObstacle(userId, data.obstacles()))
        return false;
    OnWeaponLevels(userId, data.weapon_levels());
    // OnUserTroops tells the village that its data is ready, so the buildings, obstacles and
    // weapon levels have to be in before it.
    if (!OnUserTroops(userId, data.troops()) || !OnUserPackItems(data.packitems()))
        return false;
    // The reply to this leads on to a request for the local player's mileage. A failed send does
    // not fail the load.
    GemMileageConfig();
    return true;
}

// Every id other than _accountId shares the one _otherVillage, so it can hold only one visited
// player at a time.
CPlayerData_i& CDataManager::villageOf(const std::string& userId) {
    return userId == _accountId ? _localVillage : _otherVillage;
}

void CDataManager::OnUserInfo(const UserInfo& profile, bool set) {
    LOG("OnUserInfo id:%s,name:%s,exp:%d,trophy:%d,shield_expire:%d", profile.user_id().c_str(), profile.name().c_str(),
        profile.exp(), profile.trophy(), profile.shield_expire());
    engine::log::debug("CDataManager userinfo");

    const bool local = IsLocalUser(profile.user_id());
    if (local)
        _localVillage.setOwnVillage(true);
    (local ? _localVillage : _otherVillage).SetUserInfo(profile, set);
}

// The server counts the levels of buildings, research and troops from 1, and the village counts them from 0.

bool CDataManager::OnUserBuildings(const std::string& userId, const Repeated<Building>& buildings, int serverTime) {
    CPlayerData_i& village = villageOf(userId);
    // Each building is copied, so its level can be lowered without touching the reply. Level 1
    // becomes 0 and level 5 becomes 4; a level below 1 is skipped with a warning, and the rest
    // still load.
    for (Building building : buildings) {
        if (building.level() < 1) {
            engine::log::warning("!!! building(", building.id(), ") level < 1 !!!");
            continue;
        }
        building.set_level(building.level() - 1);
        if (!village.AddBuilding(building, serverTime)) {
            engine::log::warning("OnUserBuildings->AddBuilding fail");
            return false;
        }
        LOG("OnUserBuildings id:%d,typeid:%d,level:%d,status:%d,pos:%d,%d", building.id(), building.building_type_id(),
            building.level(), building.status(), building.position().posx(), building.position().posy());
    }
    // Runs once the last building is in. A building that the village refuses returns above, and
    // then neither this nor the end event happens.
    village.StoreResource();

    // The village announces its capacities on this event, and then passes it on.
    CDataEvent end(NOTIFY_BUILDINGINFO_END, {{PARAMETER_USERID, userId}});
    village.OnDataEvent(&end);
    return true;
}

bool CDataManager::OnUserObstacle(const std::string& userId, const Repeated<Obstacle>& obstacles) {
    for (const Obstacle& obstacle : obstacles) {
        if (!villageOf(userId).AddObstacle(obstacle)) {
            engine::log::warning("OnUserObstacle->AddObstacle fail");
            return false;
        }
    }
    return true;
}

void CDataManager::OnWeaponLevels(const std::string& userId, const Repeated<WeaponLevel>& levels) {
    for (WeaponLevel level : levels) {
        // Unlike a building or a troop, an entry below level 1 is kept: 0 and 1 both become 0, and
        // 3 becomes 2.
        level.set_weapon_level(std::max(level.weapon_level(), 1) - 1);
        villageOf(userId).AddWeaponLevel(level);
    }
    post(NOTIFY_WEAPONLEVEL_END, {{PARAMETER_USERID, userId}});
}

bool CDataManager::OnUserTroops(const std::string& userId, const Repeated<Troop>& troops) {
    CPlayerData_i& village = villageOf(userId);
    for (Troop troop : troops) {
        if (troop.weapon_level() < 1) {
            engine::log::warning("!!! weapon(", troop.weapon_id(), ") level < 1 !!!");
            continue;
        }
        troop.set_weapon_level(troop.weapon_level() - 1);
        if (!village.AddTroop(troop)) {
            engine::log::warning("OnUserTroops->AddTroop fail");
            return false;
        }
    }
    // Reached for an empty list too, but not after a troop that the village refused.
    village.OnDataReady();
    // Comparing addresses tells whether villageOf chose the local village; loading a visited one
    // sends none of these requests.
    if (&village == &_localVillage)
        requestRestOfPlayer();
    post(NOTIFY_TROOPINFO_END, {{PARAMETER_USERID, userId}});
    return true;
}

// It is meant that a visited player's pack stands in for the local one until the next load.
bool CDataManager::OnUserPackItems(const Repeated<PackItem>& items) {
    return _localVillage.OnUserPackItems(items);
}

void CDataManager::requestRestOfPlayer() {
    CurrentTask(_accountId);
    Achievement(_accountId);
    UserLeagueInfo(_accountId);
    // A refresh stops after the three requests above; a load without the flag sends the other six
    // as well.
    if (_login.refreshing)
        return;
    BattleLog(_accountId);
    NpcMission(_accountId);
    Union_RankInfo();
    UserInbox(_accountId);
    GlobalRank(_accountId);
    ShieldCoolDownTime(_accountId);
}

}  // namespace kro::Game::Model::Data
