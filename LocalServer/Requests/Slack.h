#pragma once

#include "LocalServer/Rules/Village.h"

namespace kro::Server {

/// A client's timers start before ours and can end early, so what is this close to done counts as done when the
/// client acts as if it were.
constexpr Time kSlack = 10;

inline void completeIfNearlyDone(Village& village, Stored::Building& building) {
    if (isUnderWork(building) && building.finish_time() <= village.world.now + kSlack)
        village.completeWork(building);
}

inline Stored::Building& buildingOf(Village& village, int id) {
    return found(village.findBuilding(id), "no such building");
}

/// Refuses the request unless the building is there and no worker is at it.
inline Stored::Building& idleBuildingOf(Village& village, int id) {
    Stored::Building& building = buildingOf(village, id);
    completeIfNearlyDone(village, building);
    require(!isUnderWork(building), Result::Busy, "the building is being worked on");
    return building;
}

}  // namespace kro::Server
