#pragma once

#include <string>

#include "Protocols/gameModel.pb.h"

namespace kro::Game::Model::Data {

/// Every unit takes an id in a list, so an amount from outside is cut to this, which no army comes near.
inline constexpr int kMaxUnitsOfOneType = 10'000;

/// An object id for a troop or a spell. The ids start at 1000001, and the process never repeats one.
int nextUnitId();

/// That many units of one type, each with a fresh id.
CharacterInfo makeUnits(const std::string& type, int level, int amount);

}  // namespace kro::Game::Model::Data
