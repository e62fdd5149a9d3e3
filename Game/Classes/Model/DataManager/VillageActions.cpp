/*
 * Carries out what the player does in the village: building, upgrading, collecting, moving,
 * trading and buying shields. Apart from selling and the shield cooldown query, an action is first
 * applied to _localVillage and its request is sent only if that succeeds, so what the village
 * refuses does not reach the server. The && chains carry this order. The reply handlers have
 * little left to do: they check the body, report a refused construction or log, and the shield
 * cooldown alone brings new state.
 */
#include <limits>

#include "Model/CDataManager.h"
#include "Model/Net/DataLog.h"

namespace kro::Game::Model::Data {
namespace {

/// A request that places an object, with its position filled in.
template <class Request>
Request requestAt(int x, int y) {
    Request request;
    request.mutable_position()->set_posx(x);
    request.mutable_position()->set_posy(y);
    return request;
}

}  // namespace

// Takes a request that may already hold other fields, such as the position from requestAt, and
// adds the user and the object. The request is passed by value, so the caller's own copy is left
// alone.
template <class Request>
bool CDataManager::sendForObject(FrameType type, const std::string& userId, int objectId, Request request) {
    request.set_user_id(userId);
    request.set_obj_id(objectId);
    return send(type, request);
}

int CDataManager::NewBuildingID() {
    return _localVillage.NewBuildingID();
}

bool CDataManager::CreateBuilding(const std::string& userId, int typeId, int x, int y, int objectId) {
    auto request = requestAt<ReqCreateBuilding>(x, y);
    request.set_building_type(typeId);
    // The left side must come first: sending before the local village has agreed would announce a
    // building that it may refuse.
    return _localVillage.CreateBuilding(typeId, x, y, objectId) &&
           sendForObject(FrameType::CreateBuilding, userId, objectId, request);
}

bool CDataManager::CreateBuilding(const std::string& userId, const std::string& typeName, int x, int y, int objectId) {
    const int typeId = GetBuildingType(typeName);
    // A type id of 0 ends the call before anything is built or sent.
    return typeId != 0 && CreateBuilding(userId, typeId, x, y, objectId);
}

bool CDataManager::OnCreateBuilding(const Reply& reply) {
    return reply.succeeded() ? wellFormed<ResCreateBuilding>(reply) : reportExplainedRefusal(reply, "OnCreateBuilding");
}

bool CDataManager::Upgrade(const std::string& userId, int objectId) {
    return _localVillage.Upgrade(objectId) && sendForObject<ReqUpgrade>(FrameType::Upgrade, userId, objectId);
}

bool CDataManager::Upgrade(const std::string& userId, const std::vector<int>& objectIds) {
    ReqBatchUpgrade request;
    request.set_user_id(userId);
    request.mutable_obj_ids()->Assign(objectIds.begin(), objectIds.end());
    return _localVillage.Upgrade(objectIds) && send(FrameType::BatchUpgrade, request);
}

bool CDataManager::Research(const std::string& userId, int buildingId, int weaponId) {
    ReqResearch request;
    request.set_user_id(userId);
    request.set_weapon_id(weaponId);
    return _localVillage.Research(buildingId, weaponId) && send(FrameType::Research, request);
}

bool CDataManager::FinishNow(const std::string& userId, int objectId) {
    if (!_localVillage.FinishNow(objectId))
        return false;
    // It is meant that the server does not hear of this: it took the obstacle away when the clearing began.
    if (isObstacleId(objectId))
        return true;
    // Training orders for this building may still be waiting in its batch. They are sent first, so
    // that they go out ahead of the request to finish.
    FlushCreateWeapon(objectId);
    return sendForObject<ReqFinishNow>(FrameType::FinishNow, userId, objectId);
}

bool CDataManager::Collect(const std::string& userId, int objectId, int& collected) {
    // The caller's amount comes from the local village at once; OnCollect does not correct it
    // later.
    return _localVillage.Collect(objectId, collected) &&
           sendForObject<ReqCollect>(FrameType::Collect, userId, objectId);
}

// It is meant that a refused collection or sale is not reported.
bool CDataManager::OnCollect(const Reply& reply) {
    return wellFormed<ResCollect>(reply);
}

bool CDataManager::Sell(const std::string& userId, int objectId) {
    return sendForObject<ReqSell>(FrameType::Sell, userId, objectId);
}

bool CDataManager::OnSell(const Reply& reply) {
    return wellFormed<ResSell>(reply);
}

bool CDataManager::Boost(const std::string& userId, int objectId) {
    return _localVillage.Boost(objectId) && sendForObject<ReqBoost>(FrameType::Boost, userId, objectId);
}

bool CDataManager::Cancel(const std::string& userId, int objectId) {
    return _localVillage.Cancel(objectId) && sendForObject<ReqCancel>(FrameType::Cancel, userId, objectId);
}

bool CDataManager::Remove(const std::string& userId, int obstacleId) {
    // Obstacle ids are kObstacleIdBase higher here than in the request: the obstacle with id
    // kObstacleIdBase + 7 is sent as 7.
    return _localVillage.Remove(obstacleId) &&
           sendForObject<ReqRemove>(FrameType::Remove, userId, obstacleId - kObstacleIdBase);
}

bool CDataManager::Move(const std::string& userId, int objectId, int x, int y) {
    return _localVillage.Move(objectId, x, y) &&
           sendForObject(FrameType::Move, userId, objectId, requestAt<ReqMove>(x, y));
}

bool CDataManager::BatchMove(const std::string& userId, const std::vector<IdPos>& moves) {
    ReqBatchMove request;
    request.set_user_id(userId);
    for (const IdPos& move : moves) {
        if (!_localVillage.Move(move.obj_id(), move.position().posx(), move.position().posy()))
            return false;
        *request.add_buildings() = move;
    }
    return send(FrameType::BatchMove, request);
}

bool CDataManager::RepairTraps(const std::string& userId) {
    return _localVillage.RepairTraps() && sendForUser<ReqTrapRearm>(FrameType::TrapRearm, userId);
}

bool CDataManager::ReloadAmmo(int buildingId) {
    return _localVillage.ReloadAmmo(buildingId) &&
           sendForObject<ReqReloadAmmo>(FrameType::ReloadAmmo, _accountId, buildingId);
}

int CDataManager::ReloadAmmoCost(int buildingId) {
    return _localVillage.ReloadAmmoCost(buildingId);
}

// Expects the server's number for the resource, so Exchange converts its type first, while
// BuyShield passes a fixed number.
bool CDataManager::sendExchange(int serverResourceType, int amount) {
    ReqExchange request;
    request.mutable_target()->set_resource_type(serverResourceType);
    request.mutable_target()->set_resource_amount(amount);
    return send(FrameType::Exchange, request);
}

bool CDataManager::Exchange(Model::ResourceType type, int amount) {
    return _localVillage.Exchange(type, amount) && sendExchange(GetServerResourceType(type), amount);
}

bool CDataManager::ExchangeGold(int amount) {
    return Exchange(Model::ResourceType::Gold, amount);
}

bool CDataManager::ExchangeElixir(int amount) {
    return Exchange(Model::ResourceType::Elixir, amount);
}

bool CDataManager::BuyShield(int days, int gems) {
    constexpr int kShieldDaysResource = 5;
    constexpr int kSecondsPerDay = 86'400;
    // The most days whose seconds still fit an int. With 32 bits, 2,147,483,647 / 86,400 gives
    // 24,855, and one day more would overflow the product below.
    constexpr int kMostDays = std::numeric_limits<int>::max() / kSecondsPerDay;

    // The range checks stand before ChangeResource, so days out of range cost no gems. Without the
    // check on gems, a negative price would turn the charge into a gain.
    if (days < 0 || days > kMostDays || gems < 0 || !_localVillage.ChangeResource(Model::ResourceType::Gems, -gems))
        return false;
    _localVillage.AddShieldTime(days * kSecondsPerDay);
    // The request counts in days while the local village counts in seconds: 3 days adds 259,200
    // seconds here and sends 3.
    return sendExchange(kShieldDaysResource, days);
}

bool CDataManager::OnExchange(const Reply& reply) {
    // A log line is enough, since Exchange and BuyShield change the local village before the
    // request is sent.
    return whenAccepted<ResExchange>(reply, [](const ResExchange& exchange) {
        LOG("OnExchange type:%d,amount:%d", exchange.cost().resource_type(), exchange.cost().resource_amount());
    });
}

bool CDataManager::ShieldCoolDownTime(const std::string& userId) {
    return sendForUser<ReqShieldCoolDown>(FrameType::ShieldCoolDown, userId);
}

bool CDataManager::refleshShieldCoolTime() {
    return ShieldCoolDownTime(_accountId);
}

bool CDataManager::OnShieldCooldown(const Reply& reply) {
    // A refused reply and an unreadable body both leave this empty, so the former cooldown times
    // stay and the result is false.
    const auto ends = accepted(reply) ? reply.body<ResShieldCoolDown>() : std::nullopt;
    // It is meant that these stay on the server's clock.
    if (ends)
        _localVillage.setCoolTime({ends->cd1(), ends->cd2(), ends->cd3()});
    return ends.has_value();
}

}  // namespace kro::Game::Model::Data
