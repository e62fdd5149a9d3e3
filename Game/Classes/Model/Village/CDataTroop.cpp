/*
 * Reports a troop or spell count as an event, and adds to an event's parameters those that name a
 * unit.
 */
#include "Model/Village/CDataTroop.h"

#include "Model/ModelNames.h"

namespace kro::Game::Model::Data {

void CDataTroop::TriggerEvent_TroopInfo(const std::string& userId) {
    raise(NOTIFY_TROOPINFO,
          unitParameters(typeId, {{PARAMETER_USERID, userId}, {PARAMETER_LEVEL, level}, {PARAMETER_AMOUNT, count}}));
}

// Works on its own copy of the parameters and looks up type and name from the id at each call.
CDataEvent::Parameters unitParameters(int typeId, CDataEvent::Parameters more) {
    more.set(PARAMETER_CHARACTER_TYPEID, typeId);
    more.set(PARAMETER_CHARACTER_TYPE, gGetTroopType(typeId));
    more.set(PARAMETER_CHARACTER_NAME, gGetTroopName(typeId));
    return more;
}

}  // namespace kro::Game::Model::Data
