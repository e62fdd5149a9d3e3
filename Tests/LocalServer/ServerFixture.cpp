/*
 * Starts the test servers and gives players the requests and look-ups that tests repeat. The
 * look-ups fetch the whole village anew, so they show the server's state at the moment of the
 * call. The fixture freezes the clock before the servers start, and joining prepares the account
 * on the server before the client logs in to it.
 */
#include "Tests/LocalServer/ServerFixture.h"

namespace kro::Testing {

int Player::create(int type, int id, int x, int y) {
    auto action = request<ReqCreateBuilding>();
    action.set_building_type(type);
    action.set_obj_id(id);
    action.mutable_position()->set_posx(x);
    action.mutable_position()->set_posy(y);
    return ask(FrameType::CreateBuilding, action).code();
}

int Player::train(int buildingId, int unit, int amount) {
    auto action = request<ReqCreateWeapon>();
    action.set_obj_id(buildingId);
    action.set_weapon_id(unit);
    action.set_amount(amount);
    return ask(FrameType::CreateWeapon, action).code();
}

int Player::buy(int resource, int amount) {
    ReqExchange action;
    action.mutable_target()->set_resource_type(resource);
    action.mutable_target()->set_resource_amount(amount);
    return ask(FrameType::Exchange, action).code();
}

ServerFrame Player::claim(int kind, const std::string& ticket) {
    ReqReceiveAwards action;
    action.set_type(kind);
    action.set_ticket(ticket);
    return ask(FrameType::ReceiveAwards, action);
}

// Resource types count from 1 and the list from 0, so type 1 is read at index 0.
int Player::amount(int resource) {
    return village().user_info().resources(resource - 1).resource_amount();
}

int Player::units(int unit) {
    const ResUserData data = village();
    for (const Troop& troop : data.troops()) {
        if (troop.weapon_id() == unit)
            return troop.amount();
    }
    return 0;
}

Building Player::building(int type) {
    const ResUserData data = village();
    for (const Building& building : data.buildings()) {
        if (building.building_type_id() == type)
            return building;
    }
    throw std::runtime_error("the village has no building of type " + std::to_string(type));
}

ServerFixture::ServerFixture() {
    engine::Clock::freeze();
    startServers();
}

// The servers stop first, so that they never run on the unfrozen clock and the warnings they log
// while stopping are counted too.
ServerFixture::~ServerFixture() {
    server.reset();
    engine::Clock::unfreeze();
    EXPECT_THAT(log.takeWarnings(), testing::IsEmpty());
}

// Folders and seed are set here whatever the caller passed. The old servers are gone before new
// ones open the same data folder.
void ServerFixture::startServers(Server::Options options) {
    options.dataFolder = folder.path();
    options.contentFolder = contentFolder();
    options.seed = 1;
    server.reset();
    server.emplace(options);
}

// The setup runs last and may override the name. Players live in a list, so the reference stays
// valid as others join.
Player& ServerFixture::join(const std::string& name, const Server::LocalServer::Setup& setup) {
    server->edit(server->account(name), [&](PlayerEditor& player) {
        player.skipGuide().name(name);
        if (setup)
            setup(player);
    });
    Player& player = _players.emplace_back(server->webUrl());
    player.logIn(name);
    return player;
}

}  // namespace kro::Testing
