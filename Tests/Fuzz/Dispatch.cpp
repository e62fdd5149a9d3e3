#include <chrono>
#include <memory>
#include <stdexcept>

#include "Around/AppGlobal.h"
#include "Around/Web/WebDelegate.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "LocalServer/LocalServer.h"
#include "Model/GameModel.h"
#include "Model/ModelFrontend.h"
#include "Model/Net/FrameCodec.h"
#include "Tests/Fuzz/ContentFolder.h"
#include "Tests/Fuzz/Targets.h"
#include "Tests/Support/FakeApp.h"
#include "Tests/Support/Stage.h"

namespace kro::Fuzz {
namespace {

using namespace std::chrono_literals;
using Game::Model::GameModel;

// Real time; only a model that has stuck waits this long.
constexpr auto kPatience = 60s;

/// A scene that is always there, and takes every message without a word.
class SilentFrontend : public Game::Model::ModelFrontend {
public:
    SilentFrontend() { install(this); }
    ~SilentFrontend() override { install(nullptr); }
    bool hasScene() const override { return true; }
};

/// Hands a frame to the model as its connection would, straight from the wire.
struct Wire : Game::Model::Data::CNetwork {
    static void deliver(Game::Model::Data::CNetwork& network, const Net::Frame& frame) {
        constexpr auto received = &Wire::OnMsgData;
        (network.*received)(frame.type, frame.payload);
    }
};

/// Local servers on a store of their own.
struct Servers {
    Testing::TemporaryFolder folder;
    Server::LocalServer server{{.dataFolder = folder.path() / "server", .contentFolder = contentFolder(), .seed = 1}};
};

/// The real model, logged in to the local servers with the sample content. The application is made at the first
/// input; the model and the servers afresh for each, and they end with it, so that every input meets a player who has
/// just logged in for the first time, a fault on the way out shows in the input that caused it, and an input that fails
/// once fails again alone, whatever came before it.
struct LoggedInModel {
    Testing::Stage stage;
    Testing::TemporaryFolder folder;
    Testing::FakeApp java;
    SilentFrontend frontend;
    std::unique_ptr<Servers> servers = std::make_unique<Servers>();
    engine::Ref<AppGlobal> app = Testing::startApp(java, contentFolder(), folder.path(), servers->server.webUrl());

    // The model goes first, as in the host, so that its connection's thread is joined before the servers end.
    ~LoggedInModel() { GameModel::destroySharedInstance(); }

    static GameModel& model() { return *GameModel::sharedInstance(); }

    void runUntil(const std::function<bool()>& condition) { stage.runUntil(condition, kPatience, "the model sticks"); }

    void logIn() {
        // What an input that threw left behind.
        if (loggedIn)
            logOut();
        loggedIn = true;
        if (!servers) {
            servers = std::make_unique<Servers>();
            app->webBaseUrl = servers->server.webUrl();
            Game::Around::Web::WebDelegate::getInstance()->Init(app->webBaseUrl);
        }

        const auto connecting = std::make_shared<Utilities::ProgressIndicator>();
        const auto loading = std::make_shared<Utilities::ProgressIndicator>();
        if (!GameModel::newSharedInstance()->initializePrepare(connecting))
            throw std::runtime_error("the model does not start");
        model().initialize(loading);
        runUntil([&] { return loading->progress() == 1; });
        model().SetSceneReady(true);
        stage.frameOf(0);
        runUntil([&] { return !model().hasTrafficInFlight(); });
    }

    void logOut() {
        // What the model asked of the web is dropped with it, as when the game reloads.
        Game::Around::Web::WebDelegate::getInstance()->abandonRequests();
        GameModel::destroySharedInstance();
        java.takeCalls();
        // The application outlives its model here, and an offer to reload that stands keeps it from offering another,
        // so the offer goes unanswered with the model, as if the game had been reloaded.
        app->reloadDialogShown = false;
        servers.reset();
        loggedIn = false;
    }

    bool loggedIn = false;

    static LoggedInModel& get() {
        static LoggedInModel client;
        return client;
    }
};

}  // namespace

void dispatchFrames(std::string_view bytes, const std::function<void()>& look) {
    LoggedInModel& client = LoggedInModel::get();
    client.logIn();
    Net::FrameReader reader;
    reader.append(bytes);
    while (auto frame = reader.next())
        Wire::deliver(LoggedInModel::model(), *frame);
    client.runUntil([] { return !LoggedInModel::model().hasReceivedWaiting(); });
    if (look)
        look();
    client.logOut();
}

void dispatchFrames(std::string_view bytes) {
    dispatchFrames(bytes, {});
}

}  // namespace kro::Fuzz
