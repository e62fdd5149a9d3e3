#include <chrono>
#include <memory>
#include <stdexcept>

#include "Around/AppGlobal.h"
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

/// The real model, logged in to the local servers with the sample content, made at the first input.
struct LoggedInModel {
    Testing::Stage stage;
    Testing::TemporaryFolder folder;
    Testing::FakeApp java;
    SilentFrontend frontend;
    Server::LocalServer server{{.dataFolder = folder.path() / "server", .contentFolder = contentFolder(), .seed = 1}};
    engine::Ref<AppGlobal> app;

    LoggedInModel() {
        app = Testing::startApp(java, contentFolder(), folder.path(), server.webUrl());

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

    // The model goes first, as in the host, so that its connection's thread is joined before the servers end.
    ~LoggedInModel() { GameModel::destroySharedInstance(); }

    static GameModel& model() { return *GameModel::sharedInstance(); }

    void runUntil(const std::function<bool()>& condition) { stage.runUntil(condition, kPatience, "the model sticks"); }

    static LoggedInModel& get() {
        static LoggedInModel client;
        return client;
    }
};

}  // namespace

void dispatchFrames(std::string_view bytes) {
    LoggedInModel& client = LoggedInModel::get();
    Net::FrameReader reader;
    reader.append(bytes);
    while (auto frame = reader.next())
        Wire::deliver(LoggedInModel::model(), *frame);
    client.runUntil([] { return !LoggedInModel::model().hasReceivedWaiting(); });
}

}  // namespace kro::Fuzz
