/*
 * Chooses targets on the copied battlefield: structures for troops, troops for defenders, and
 * wounded troops for healers. A troop's search narrows from its preference to the None group, with
 * flyers measured in a straight line and the rest through a distance map. assignTargets serves
 * defenders first and healers second, and records each one served in _waitList, so that nobody
 * gets another target while its key is listed.
 */
#include <algorithm>

#include "Engine/Base/Log.h"
#include "Scene/Battle/Closest.h"
#include "Scene/Battle/Computer/Battlefield.h"

namespace kro::Game::Battle {

using Model::BuildingClass;
using Model::CharacterType;

// A Wall preference first seeks a wall that blocks a path, then the nearest wall, then the None
// group. A troop that prefers None goes straight to the last search, so it is not run twice.
const Structure* Battlefield::findFavouriteBuilding(const Troop& troop) {
    const Structure* target = troop.preferredClass == BuildingClass::Wall ? findWallBreakerTarget(troop) : nullptr;
    if (!target && troop.preferredClass != BuildingClass::None)
        target = findNearestBuilding(troop, troop.preferredClass);
    return target ? target : findNearestBuilding(troop, BuildingClass::None);
}

const Structure* Battlefield::findNearestBuilding(const Troop& troop, BuildingClass buildingClass) {
    const auto candidates = _buildingsByClass.find(buildingClass);
    // A group can be present and yet empty, because findWallBreakerTarget reads the None group
    // with operator[], which adds a missing entry.
    if (candidates == _buildingsByClass.end() || candidates->second.empty())
        return nullptr;

    const Location from = locationOnMap(troop.center);
    if (troop.flying) {
        const Structure* nearest = building(nearestBuilding(candidates->second, from, _grid, RingCenter::OneCell));
        if (nearest && candidates->second.size() <= kMostComparedBuildings)
            engine::log::debug("in fnb computer ans: ", nearest->renderLocation.x, " ", nearest->renderLocation.y);
        return nearest;
    }

    // The distance map for this key must be prepared before the searcher uses the same key.
    const Key key = keyOf(buildingClass, troop);
    prepareDistanceMap(key);
    const int id = _searcher.findTargetBuildingId(from, key);
    // An id outside the wanted group counts as no target, which lets the caller fall back to the
    // next group.
    return candidates->second.contains(id) ? building(id) : nullptr;
}

/// The wall in front of the nearest building that has one in front of it.
const Structure* Battlefield::findWallBreakerTarget(const Troop& troop) {
    const Location from = locationOnMap(troop.center);
    std::vector<std::pair<float, int>> byDistance;
    for (const auto& [id, place] : _buildingsByClass[BuildingClass::None])
        byDistance.emplace_back(squaredDistance(from, place), id);
    // Pairs sort by distance and then by id, so buildings 7 and 4 at equal distance are tried as
    // 4, then 7.
    std::ranges::sort(byDistance);

    // Makes one path per building, nearest first, and stops at the first path that reports a
    // structure in the way. If that structure is not of class Wall, the answer is null and farther
    // buildings are not tried.
    for (const auto& [distance, id] : byDistance) {
        if (const Structure* wall = makePath(troop, {{Model::EntityType::Building, id}, _buildings.at(id).center}).wall)
            return wall->shape.buildingClass == BuildingClass::Wall ? wall : nullptr;
    }
    return nullptr;
}

const Troop* Battlefield::findFavouriteCharacter(const Defender& defender) const {
    Closest<const Troop*> closest;
    const auto consider = [&](const Troop& troop) {
        // Troops out of range are never offered, so the result can be null although enemies live.
        if (defender.attack.isPosAvaliable(troop.center, defender.center))
            closest.offer(&troop, defender.attack.getTransformDis(troop.center, defender.center));
    };

    // It is meant that nobody else is shot at while a troop of the preferred type lives, however far away.
    const auto preferred = _enemiesByType.find(defender.preferredType);
    if (defender.preferredType != CharacterType::None && preferred != _enemiesByType.end() &&
        !preferred->second.empty()) {
        engine::log::debug("find Prefer Emeny ");
        for (const auto& [id, troop] : preferred->second)
            consider(troop);
    } else {
        for (const auto& [type, troops] : _enemiesByType)
            for (const auto& [id, troop] : troops)
                if (defender.targetType & (troop.flying ? Model::kTargetsAir : Model::kTargetsGround))
                    consider(troop);
    }
    return closest.best().value_or(nullptr);
}

// No attack range is tested here, unlike for defenders: the nearest wounded ground troop wins
// however far off it is.
const Troop* Battlefield::findPatient(const Troop& healer) const {
    Closest<const Troop*> closest;
    for (const auto& [type, troops] : _enemiesByType)
        for (const auto& [id, troop] : troops)
            if (troop.wounded && !troop.flying)
                closest.offer(&troop, engine::distance(troop.center, healer.center));
    return closest.best().value_or(nullptr);
}

std::vector<Battlefield::Assignment> Battlefield::assignTargets(const std::vector<Defender>& defenders) {
    std::vector<Assignment> assignments;
    const auto serve = [&](EntityKey key, const Components::WeakEntity& attacker, const auto& findTarget) {
        // A listed key skips the search altogether. A key is added only once a target is found, so
        // whoever found none is searched for again on the next call, and a defender passed twice
        // gets one assignment.
        if (const Troop* target = _waitList.contains(key) ? nullptr : findTarget()) {
            _waitList.insert(key);
            assignments.push_back({attacker, target->entity});
        }
    };

    for (const Defender& defender : defenders)
        serve(defender.key, defender.entity, [&] { return findFavouriteCharacter(defender); });
    for (const auto& entry : _enemiesByType[CharacterType::Healer]) {
        const Enemy& healer = entry.second;
        if (healer.readyToHeal)
            serve({Model::EntityType::Character, healer.id}, healer.entity, [&] { return findPatient(healer); });
    }
    return assignments;
}

}  // namespace kro::Game::Battle
