#include <algorithm>

#include "Engine/Base/Clock.h"
#include "Model/CDataManager.h"

namespace kro::Game::Model::Data {
namespace {

// A queue this close to its end could run dry on the server while an order waits, so the order goes at once.
constexpr int kNearlyIdleSeconds = 14;
constexpr int kBatchRestSeconds = 5;

}  // namespace

bool CDataManager::CreateWeapon(const std::string& /*userId*/, int buildingId, int weaponId, int amount) {
    const int secondsLeft = _localVillage.TrainingRemainTime(buildingId);
    if (!_localVillage.CreateWeapon(buildingId, weaponId, amount))
        return false;

    TrainingBatch& batch = _trainingBatches[buildingId];
    const auto change = std::ranges::find(batch.changes, weaponId, &TrainingBatch::Change::weaponId);
    if (change == batch.changes.end())
        batch.changes.push_back({weaponId, amount});
    else
        change->amount += amount;
    batch.changedAt = engine::Clock::calendarSeconds();

    if (secondsLeft >= 0 && secondsLeft <= kNearlyIdleSeconds)
        FlushCreateWeapon(buildingId);
    return true;
}

bool CDataManager::SendMessage_CreateWeapon(const std::string& userId, int buildingId, int weaponId, int amount) {
    ReqCreateWeapon request;
    request.set_user_id(userId);
    request.set_obj_id(buildingId);
    request.set_weapon_id(weaponId);
    request.set_amount(amount);
    return send(FrameType::CreateWeapon, request);
}

bool CDataManager::FlushCreateWeapon(int buildingId) {
    // It is meant that a change which nets to nothing is sent too.
    if (const auto entry = _trainingBatches.extract(buildingId))
        for (const auto& [weaponId, amount] : entry.mapped().changes)
            SendMessage_CreateWeapon(_accountId, buildingId, weaponId, amount);
    return true;
}

bool CDataManager::CheckFlushCreateWeapon() {
    const std::int64_t now = engine::Clock::calendarSeconds();
    for (auto next = _trainingBatches.begin(); next != _trainingBatches.end();) {
        const auto& [buildingId, batch] = *next++;
        if (now - batch.changedAt >= kBatchRestSeconds)
            FlushCreateWeapon(buildingId);
    }
    return true;
}

}  // namespace kro::Game::Model::Data
