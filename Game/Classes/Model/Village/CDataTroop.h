#pragma once

#include "Model/Village/CDataEntity.h"

namespace kro::Game::Model::Data {

/// How many units of one troop or spell type there are.
class CDataTroop : public CDataEntity {
public:
    CDataTroop(int typeId, int level, int count) : typeId(typeId), level(level), count(count) {}

    void TriggerEvent_TroopInfo(const std::string& userId);

    /// The server's type id.
    int typeId;
    int level;
    int count;
};

/// The event parameters that name a troop or spell (its type id, type and name), and `more`.
CDataEvent::Parameters unitParameters(int typeId, CDataEvent::Parameters more = {});

}  // namespace kro::Game::Model::Data
