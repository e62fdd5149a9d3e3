/*
 * Numbers units from one counter shared by the whole process.
 */
#include "Model/Village/UnitIds.h"

#include <algorithm>

namespace kro::Game::Model::Data {

int nextUnitId() {
    static int lastId = 1'000'000;
    return ++lastId;
}

CharacterInfo makeUnits(const std::string& type, int level, int amount) {
    CharacterInfo units;
    units.set_type(type);
    units.set_level(level);
    // The cap is applied here, and an amount of 0 or less gives an entry without ids.
    while (units.ids_size() < std::min(amount, kMaxUnitsOfOneType))
        units.add_ids(nextUnitId());
    return units;
}

}  // namespace kro::Game::Model::Data
