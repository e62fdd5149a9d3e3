#pragma once

#include <list>

#include <gmock/gmock.h>

#include "Engine/Base/Clock.h"
#include "LocalServer/LocalServer.h"
#include "LocalServer/Rules/Tables.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ProtocolClient.h"

namespace kro::Testing {

using namespace std::chrono_literals;
using Server::kElixir;
using Server::kGems;
using Server::kGold;
using Server::PlayerEditor;

/// A bare client with shorthands for the requests that many tests send. Each gives the reply's result.
class Player : public ProtocolClient {
public:
    using ProtocolClient::ProtocolClient;

    template <class Request>
    int actOn(FrameType type, int objectId) {
        auto action = request<Request>();
        action.set_obj_id(objectId);
        return ask(type, action).code();
    }

    template <class Request, class Reply>
    Reply fetch(FrameType type) {
        return ask(type, request<Request>()).template as<Reply>();
    }

    int create(int type, int id, int x = 35, int y = 35);
    int upgrade(int id) { return actOn<ReqUpgrade>(FrameType::Upgrade, id); }
    int finishNow(int id) { return actOn<ReqFinishNow>(FrameType::FinishNow, id); }
    int train(int buildingId, int unit, int amount);
    int buy(int resource, int amount);
    ServerFrame claim(int kind, const std::string& ticket);
    ResUserInbox inbox() { return fetch<ReqUserInbox, ResUserInbox>(FrameType::UserInbox); }

    /// These ask the server.
    int amount(int resource);
    int units(int unit);
    /// The first of that type; throws without one.
    Building building(int type);
    /// The `extra` of that building.
    WebReply extra(int type) { return {building(type).extra()}; }
};

/// Servers with a new store and a frozen clock. A warning fails the test.
class ServerFixture : public testing::Test {
protected:
    ServerFixture();
    ~ServerFixture() override;

    /// Starts the servers, afresh when they run, on the fixture's store, content and seed.
    void startServers(Server::Options options = {});
    /// Logs in a player who has finished the guide.
    Player& join(const std::string& name, const Server::LocalServer::Setup& setup = {});
    void pass(std::chrono::seconds time) { engine::Clock::advance(time); }
    int now() const { return static_cast<int>(engine::Clock::calendarSeconds()); }
    const Server::BuildingRow& row(int type) const { return tables.buildings.at(type); }

    LogCapture log;
    TemporaryFolder folder;
    const Server::Tables tables = Server::Tables::load(contentFolder());
    std::optional<Server::LocalServer> server;

private:
    std::list<Player> _players;
};

}  // namespace kro::Testing
