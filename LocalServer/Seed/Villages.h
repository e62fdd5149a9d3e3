#pragma once

#include "LocalServer/Rules/Village.h"

namespace kro::Server {

/// A player with the village that the guide is played in.
Stored::Player& createPlayer(World& world);

/// Replaces the village with a walled one that has all that the town hall level allows, each building `levelsBehind`
/// below its best. The variant decides what stands where.
void develop(Village& village, int townHallLevel, int levelsBehind = 0, std::uint64_t variant = 0);

void fillStores(Village& village);

}  // namespace kro::Server
