/*
 * Turns the server's record of a past battle into the log entry that the game shows, with its loot
 * and the troops that were used.
 */
#include "Model/Village/BattleLog.h"

#include "Model/Config/Arithmetic.h"
#include "Model/Config/ServerTypes.h"
#include "Model/Village/UnitIds.h"
#include "Protocols/kro.pb.h"

namespace kro::Game::Model::Data {

namespace {

// A record of up to this length holds no commands worth replaying.
constexpr int kEmptyPlaybackLength = 30;

CharacterInfo usedUnits(const kro::Troop& troop) {
    CharacterInfo units;
    units.set_type(gGetTroopName(troop.weapon_id()));
    // One less than the server's level: 3 becomes 2.
    units.set_level(saturatingSub(troop.weapon_level(), 1));
    // The cap bounds the list whatever amount the record claims. An amount of 0 gives an entry
    // without ids.
    for (int id = 1; id <= std::min(troop.amount(), kMaxUnitsOfOneType); ++id)
        units.add_ids(id);
    return units;
}

}  // namespace

BattleLog BattleLog::fromRecord(const kro::BattleLog& record) {
    const auto& result = record.result();
    // A length of 30 is not replayable and 31 is. Revenge needs the id to be present and 0: a
    // missing id also reads as 0, so the value alone would not do.
    BattleLog entry{
        .type = record.type(),
        .opponentId = record.user_id(),
        .opponentName = record.user_name(),
        .opponentTrophies = record.user_trophy(),
        .battleId = record.battle_id(),
        .battleTime = record.battle_time(),
        .replayable = record.playback_length() > kEmptyPlaybackLength,
        .revengeOpen = record.has_revenge_id() && record.revenge_id() == 0,
        .destruction = result.damage(),
        .stars = result.stars(),
        .trophyChange = result.trophy(),
    };
    Resources loot;
    // `setResource` ignores any type outside the four.
    for (const auto& resource : result.loot_resource())
        loot.setResource(gGetModelResourceType(resource.resource_type()), resource.resource_amount());
    entry.SetResultResources(loot);
    for (const auto& troop : result.used_troops())
        entry.AddResultCharacters(usedUnits(troop));
    return entry;
}

}  // namespace kro::Game::Model::Data
