/*
 * Works out a battle's destruction percentage, stars and trophies from what has been counted so
 * far.
 */
#include "Model/Snapshots/BattleData.h"

#include <utility>

#include "Model/Config/Arithmetic.h"

namespace kro::Game::Model {

int BattleData::add_result_destroyedbuilding() {
    ++buildingsDestroyed;
    // The divisor is at least the count just raised, so it is never zero: 7 of 30 gives 23.
    resultDestroyed = buildingsDestroyed * 100 / std::max(buildingTotal, buildingsDestroyed);
    return resultDestroyed;
}

void BattleData::giveStar(bool& given) {
    if (!std::exchange(given, true))
        ++resultStars;
}

void BattleData::calcTrophies() {
    constexpr float kMaxStars = 3;
    if (resultStars > 0)
        resultTrophies = truncated(static_cast<float>(resultStars) * (static_cast<float>(winTrophies) / kMaxStars));
    else
        resultTrophies = resultCharacters.empty() ? 0 : loseTrophies;
}

}  // namespace kro::Game::Model
