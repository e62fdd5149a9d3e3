/*
 * Gives the rest of the game the player's actions without a user id: the methods add LocalUserID()
 * where it is needed and hand over to CDataManager, mostly to the method of the same name.
 * Creating and upgrading do more, since after a success they also mark the object's status in the
 * _players.live snapshot. Overloads that take a CharacterType convert it and go through the
 * overload that takes a type id. The calls name CDataManager explicitly because GameModel has
 * methods of the same names.
 */
#include "Model/GameModel.h"

namespace kro::Game::Model {
namespace {

// Mail awards and gift codes share ReceiveAwards, and this first argument tells them apart.
constexpr int kMailAwards = 1;
constexpr int kGiftCode = 2;

}  // namespace

// It is meant that the snapshot says "constructing" or "upgrading" even after work that takes no time.

bool GameModel::CreateBuilding(const std::string& typeName, int x, int y, int objectId) {
    if (!CDataManager::CreateBuilding(LocalUserID(), typeName, x, y, objectId))
        return false;
    // Reached only after a success, so a refused building does not show as under construction in
    // the snapshot.
    _players.live->setBuildingStatus(objectId, Data::BuildingStatus_Constructing);
    return true;
}

bool GameModel::Upgrade(int objectId) {
    if (!CDataManager::Upgrade(LocalUserID(), objectId))
        return false;
    _players.live->setBuildingStatus(objectId, Data::BuildingStatus_Upgrading);
    return true;
}

bool GameModel::Upgrade(std::vector<int> objectIds) {
    if (!CDataManager::Upgrade(LocalUserID(), objectIds))
        return false;
    // The batch call gives one result for the whole list, so either all the ids are marked or
    // none.
    for (const int id : objectIds)
        _players.live->setBuildingStatus(id, Data::BuildingStatus_Upgrading);
    return true;
}

bool GameModel::Research(int buildingId, int typeId) {
    return CDataManager::Research(LocalUserID(), buildingId, typeId);
}

bool GameModel::Research(int buildingId, CharacterType type) {
    return Research(buildingId, GetTroopType(type));
}

bool GameModel::CreateWeapon(int buildingId, int typeId, int count) {
    return CDataManager::CreateWeapon(LocalUserID(), buildingId, typeId, count);
}

bool GameModel::CreateWeapon(int buildingId, CharacterType type, int count) {
    return CreateWeapon(buildingId, GetTroopType(type), count);
}

bool GameModel::FinishNow(int objectId) {
    return CDataManager::FinishNow(LocalUserID(), objectId);
}

bool GameModel::Collect(int objectId, int& collected) {
    return CDataManager::Collect(LocalUserID(), objectId, collected);
}

bool GameModel::Boost(int objectId) {
    return CDataManager::Boost(LocalUserID(), objectId);
}

bool GameModel::Cancel(int objectId) {
    return CDataManager::Cancel(LocalUserID(), objectId);
}

bool GameModel::Sell(int objectId) {
    return CDataManager::Sell(LocalUserID(), objectId);
}

bool GameModel::Remove(int objectId) {
    return CDataManager::Remove(LocalUserID(), objectId);
}

bool GameModel::Move(int objectId, int x, int y) {
    return CDataManager::Move(LocalUserID(), objectId, x, y);
}

bool GameModel::BatchMove(const std::map<int, engine::Point>& moves) {
    std::vector<IdPos> list;
    // The map yields its entries by rising id, each id once, so the moves are applied and sent in
    // that order, not in the order in which they were made.
    for (const auto& [id, cell] : moves) {
        IdPos& move = list.emplace_back();
        move.set_obj_id(id);
        // The cast drops any fraction: 3.9 becomes 3, not 4.
        move.mutable_position()->set_posx(static_cast<int>(cell.x));
        move.mutable_position()->set_posy(static_cast<int>(cell.y));
    }
    return CDataManager::BatchMove(LocalUserID(), list);
}

bool GameModel::RepairTraps() {
    return CDataManager::RepairTraps(LocalUserID());
}

// The user id goes as the sender's name, and the server puts the nickname in its place.
bool GameModel::SendChatMsg(const std::string& text, int channel) {
    return CDataManager::SendChatMsg(LocalUserID(), text, channel);
}

bool GameModel::NewbieFinish() {
    return CDataManager::NewbieFinish(LocalUserID());
}

bool GameModel::CurrentTask() {
    return CDataManager::CurrentTask(LocalUserID());
}

bool GameModel::AcceptTask(int taskId) {
    return CDataManager::AcceptTask(LocalUserID(), taskId);
}

bool GameModel::ClaimTask(int taskId) {
    return CDataManager::ClaimTask(LocalUserID(), taskId);
}

bool GameModel::UserPack() {
    return CDataManager::UserPack(LocalUserID());
}

bool GameModel::ReceiveAwards(const std::string& ticket) {
    return CDataManager::ReceiveAwards(kMailAwards, ticket);
}

bool GameModel::ReceiveGifts(const std::string& code) {
    return CDataManager::ReceiveAwards(kGiftCode, code);
}

bool GameModel::gotUserGemMileage() {
    // The result of the request is not passed on, so true does not tell the caller that it was
    // sent.
    UserGemMileage(LocalUserID());
    return true;
}

bool GameModel::showClaimGemGot(const Repeated<GameAward>& awards) {
    // Awards are presented one at a time in list order. An empty list presents nothing and still
    // gives true.
    for (const GameAward& award : awards)
        PresentGameAward(award.type(), award.id(), award.level(), award.amount());
    return true;
}

bool GameModel::ammoShoot(int objectId) {
    // Shots are merely counted here, object by object; no request goes out.
    ++_battle.shots[objectId];
    return true;
}

}  // namespace kro::Game::Model
