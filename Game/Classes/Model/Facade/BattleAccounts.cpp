/*
 * Keeps the score of a battle while it runs and settles it when a part ends. Hits come in through
 * hitBuilding, which turns damage into loot in _battle and, on a fatal hit, calls destroyBuilding
 * to count destruction and stars in the battle data. accountBattle then copies the loot into that
 * battle data, adds the units used and the trophies, and submits the result as a mission or a
 * raid, while a replay is counted but not sent. openAccounts clears the loot and the accounted
 * flag, so it has to run before the first hit of a new battle.
 */
#include <algorithm>

#include "Around/Bridge/CSysUtil.h"
#include "Engine/Base/Log.h"
#include "Model/Battle/BattleIds.h"
#include "Model/Battle/BattleRecord.h"
#include "Model/Battle/BattleReport.h"
#include "Model/Battle/BattleVillage.h"
#include "Model/Config/Arithmetic.h"
#include "Model/GameModel.h"
#include "Model/Net/DataLog.h"
#include "Protocols/battle.pb.h"

namespace kro::Game::Model {

using Around::Jni::CSysUtil;
using Data::LOG;

namespace {

// A hit of this share or less is accepted without touching damage or loot.
constexpr double kNegligibleHit = 0.0001;
// Damage is a sum of float fractions and may stop just short of 1, so a total this close already
// counts as destroyed.
constexpr double kFatalDamage = 0.9999;
constexpr int kHalfDestroyed = 50;
constexpr int kAllDestroyed = 100;

// The result falls to 0 while the share is below one whole unit: 50 stored at a fraction of 1/64
// is 0.78, hence 0.
int shareOf(const Data::Resource& stored, float fraction) {
    return truncated(static_cast<float>(stored.amount()) * fraction);
}

/// The units that have left an army. Only their number matters, so their ids simply count from 0.
PlayerData::Units unitsUsed(const PlayerData::Units& before, const PlayerData::Units& now) {
    PlayerData::Units used;
    for (const Data::CharacterInfo& units : before) {
        const auto left = std::ranges::find(now, units.type(), &Data::CharacterInfo::type);
        // A type that is gone from the current army was used up entirely. With 10 units before and
        // 4 now the count is 6; with no entry now it is 10.
        const int count = units.ids_size() - (left == now.end() ? 0 : left->ids_size());
        if (count <= 0)
            continue;
        Data::CharacterInfo& entry = used.emplace_back();
        entry.set_type(units.type());
        entry.set_level(units.level());
        for (int id = 0; id < count; ++id)
            entry.add_ids(id);
    }
    return used;
}

}  // namespace

// The accounted flag must drop here, since accountBattle refuses all work while it is set.
void GameModel::openAccounts(int battleId) {
    _battle.id = battleId;
    _battle.accounted = false;
    _battle.loot.clear();
    _battle.collectorLoot.clear();
}

void GameModel::setStakes(int battleId, int winTrophies, int loseTrophies, const Repeated<GameAward>& awards) {
    BattleData& battle = *_players.battle->battleData();
    battle.battleId = battleId;
    battle.winTrophies = winTrophies;
    battle.loseTrophies = loseTrophies;
    for (const GameAward& award : awards)
        battle.add_result_award(award.type(), award.id(), award.level(), award.amount());
}

// Returns false for a building that is not in hitBuildings or is already fully damaged, and true
// for a hit that was taken, even if it yielded no loot yet.
bool GameModel::hitBuilding(int objectId, float fraction) {
    // The negated comparison also turns away a fraction that is not a number, which would
    // otherwise poison the damage sum for good.
    if (!(fraction > kNegligibleHit))
        return true;
    const auto found = _battle.hitBuildings.find(objectId);
    if (found == _battle.hitBuildings.end() || found->second.damage >= 1)
        return false;

    HitBuilding& building = found->second;
    const auto& storage = building.info.storage();
    // Loot is capped by what is left of the stored amount: with 100 stored and 95 already looted,
    // a request for 10 takes 5. Thus a building can't pay out more than it held.
    const auto take = [&](const Data::Resource& stored, int amount) {
        int& looted = building.looted[stored.type()];
        amount = std::min(amount, stored.amount() - looted);
        looted += amount;
        HitBuildingResourceChange(building.info.type_id(), ToResourceType(stored.type()), amount);
    };

    building.damage += fraction;
    if (building.damage >= kFatalDamage) {
        // Set to exactly 1 so that the check at the top refuses later hits on this building.
        building.damage = 1;
        destroyBuilding(objectId);
        // Asking for the full amount takes just the rest, because of the cap in take. This also
        // makes up for the fractions that rounding dropped in earlier hits.
        for (const Data::Resource& stored : storage)
            take(stored, stored.amount());
        return true;
    }

    // Small hits add up until they shake at least one unit out of everything that the building holds.
    building.pendingDamage += fraction;
    // One resource that yields less than a unit holds back all the others. With 1000 gold and 50
    // elixir, a hit of 1/64 gives 0.78 elixir, so nothing is taken; a second one brings the
    // pending share to 1/32 and takes 31 gold and 1 elixir. Empty stores are left out, or they
    // would block the loot forever.
    const auto yieldsNothingYet = [&](const Data::Resource& stored) {
        return stored.amount() != 0 && shareOf(stored, building.pendingDamage) < 1;
    };
    if (std::ranges::any_of(storage, yieldsNothingYet))
        return true;
    for (const Data::Resource& stored : storage) {
        if (const int share = shareOf(stored, building.pendingDamage); share > 0)
            take(stored, share);
    }
    building.pendingDamage = 0;
    return true;
}

// The accounts take the whole amount, even where the attacker's storages have no room for it.
void GameModel::HitBuildingResourceChange(int buildingTypeId, ResourceType type, int amount) {
    _battle.loot[type] = saturatingAdd(_battle.loot[type], amount);
    // Collector loot is a part of the total above, not an addition to it.
    if (IsResourceCollector(buildingTypeId))
        _battle.collectorLoot[type] = saturatingAdd(_battle.collectorLoot[type], amount);
    localVillage().ChangeResource(type, amount);
    otherVillage().ChangeResource(type, -amount);
}

bool GameModel::destroyBuilding(int objectId) {
    const Data::BuildingInfo* building = _players.sceneOwner->findBuilding(objectId);
    if (!building)
        return false;
    // The type is read before the removal, after which the pointer to the building must not be
    // used.
    const int typeId = building->type_id();
    _players.sceneOwner->removeBuilding(objectId);

    if (countsForDestruction(typeId))
        countDestruction(typeId);
    if (_scene.mode == SceneMode::ServerBattle)
        achievements().OnDestroyedBuilding(typeId);
    return true;
}

// Adds one destroyed building to the percentage and gives the stars that follow from it. A single
// town hall can bring several stars at once, each with its own event.
void GameModel::countDestruction(int buildingTypeId) {
    BattleData& battle = *_players.battle->battleData();
    // The star functions are called again for each building past the threshold, so the event is
    // sent only when the number of stars really changed.
    const auto giveStar = [&](void (BattleData::*give)()) {
        const int before = battle.resultStars;
        (battle.*give)();
        if (battle.resultStars != before)
            TriggerEvent_BattleStars(battle.resultStars);
    };

    const int percent = battle.add_result_destroyedbuilding();
    // One building may jump over the mark, say from 48 to 53 percent, so this can't test for
    // equality.
    if (percent >= kHalfDestroyed)
        giveStar(&BattleData::add_result_star_destroyed50);
    if (percent == kAllDestroyed)
        giveStar(&BattleData::add_result_star_destroyed100);
    if (isTownHall(buildingTypeId))
        giveStar(&BattleData::add_result_star_townhall);
    TriggerEvent_BattleDestroyedRate(percent);
}

// Returns true once the part is settled. After a failed submission the accounted flag stays unset,
// so a later call is not refused. Missions are settled in one go, so their earlier parts are
// turned away.
bool GameModel::accountBattle(const std::string& serials, int part) {
    const bool isFinal = part == kFinalPart;
    const bool replay = _scene.mode == SceneMode::Replay;
    if (_battle.accounted || (isMission(_battle.id) && !isFinal))
        return false;

    BattleData& battle = *_players.battle->battleData();
    // The requests are built from the battle data, so the loot must be copied there before
    // anything is submitted.
    battle.resultGold = _battle.loot[ResourceType::Gold];
    battle.resultElixir = _battle.loot[ResourceType::Elixir];
    battle.resultDarkElixir = _battle.loot[ResourceType::DarkElixir];
    if (replay) {
        if (isFinal)
            battle.calcTrophies();
        _battle.accounted = isFinal;
        return true;
    }

    // Units leave the player's army with the final part; earlier parts merely report them.
    countUsedUnits(/*spend=*/isFinal);
    battle.calcTrophies();
    if (isMission(_battle.id) && !submitMission())
        return false;
    if (_scene.mode == SceneMode::ServerBattle && !submitRaid(serials, part))
        return false;

    if (isFinal) {
        _battle.accounted = true;
        // From here on OnDataEvent holds back events for the scene.
        _scene.ready = false;
    } else {
        // Each part counts the used units from the start of the battle. If 6 were used by the
        // first part and 9 by the second, keeping the old entries would report 15.
        battle.clear_result_characters();
    }
    return true;
}

// Compares the army the player set out with to the one left in the battle, for troops and spells
// alike. With spend set, the difference is also taken from the local village and the live player.
void GameModel::countUsedUnits(bool spend) {
    const auto count = [&](const PlayerData::Units& before, const PlayerData::Units& now, auto remove) {
        for (const Data::CharacterInfo& used : unitsUsed(before, now)) {
            _players.battle->battleData()->add_result_characters(used);
            if (spend) {
                localVillage().RemoveTroop(GetTroopTypeID(used.type()), used.ids_size());
                std::invoke(remove, *_players.live, used.type(), used.ids_size());
            }
        }
    };
    count(_players.self->characters(), _players.battle->characters(), &PlayerData::removeCharacters);
    count(_players.self->spells(), _players.battle->spells(), &PlayerData::removeSpells);
}

bool GameModel::submitMission() {
    const ReqNpcSubmit request = makeMissionSubmit(_battle.id, *_players.battle->battleData());
    LOG("%s", describe(request).c_str());
    // A mission in which no troops were used is not sent, yet counts as success.
    return request.used_troops().empty() || NpcMissionSubmit(request);
}

bool GameModel::submitRaid(const std::string& serials, int part) {
    BattleData& battle = *_players.battle->battleData();
    ReqSubmitBattle request;
    request.set_user_id(LocalUserID());
    request.set_battle_id(battle.battleId);
    request.set_snapshot_id(part);
    *request.mutable_battle_result() = makeBattleResult(battle, _battle.hitBuildings, _battle.shots);
    request.set_serials(makeRecordChunk(serials, part));
    LOG("%s", describe(request).c_str());

    // Cleared before sending, so that an answer to this request can't be wiped out afterwards.
    _switch.submitAnswered = false;
    if (!SubmitBattle(request))
        return false;
    // Revenge, awards, trophies and achievements below belong to the final part alone.
    if (part != kFinalPart)
        return true;

    CSysUtil::TCAgentEvent("G_Account", "Call");
    OnSubmitBattle(request);
    if (_battle.id >= kFirstLoggedBattleId && !battle.resultCharacters.empty())
        localVillage().DisableRevenge(_battle.id);
    // One star is enough to win; without it the awards noted by setStakes are dropped.
    const bool won = battle.resultStars > 0;
    if (!won)
        battle.clear_result_awards();
    localVillage().ChangeTrophies(battle.resultTrophies);
    achievements().OnBattleResult(won);
    return true;
}

// A damaged record is still replayed as far as it reads, since the player asked to see the battle.
bool GameModel::ParseBattleSerials(const std::string& record,
                                   const std::shared_ptr<Battle::CommandSequence>& sequence) {
    if (!sequence)
        return false;
    if (readBattleRecord(record, *sequence))
        return true;
    engine::log::warning("a battle record of ", record.size(), " bytes is damaged after its first ",
                         sequence->commands_size(), " commands");
    // The sequence keeps the commands that were read before the damage, so false does not mean
    // that it is empty.
    return false;
}

}  // namespace kro::Game::Model
