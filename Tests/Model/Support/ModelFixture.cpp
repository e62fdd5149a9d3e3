/*
 * Runs the real model against a local server and steers it frame by frame. A login creates a new
 * shared model, connects it, loads it and declares the scene ready. All waiting goes through
 * `runUntil`, on which `settle`, `roundTrip`, `push` and `advance` build. The model and several
 * helpers are process-wide, so the destructor takes them down before the next test.
 */
#include "Tests/Model/Support/ModelFixture.h"

#include <stdexcept>

#include "Around/Bridge/CSysUtil.h"
#include "Around/Web/WebDelegate.h"
#include "Engine/Platform/HttpClient.h"
#include "KroFramework/Resources/ResourceManager.h"

namespace kro::Testing {

using namespace std::chrono_literals;
using Game::Model::GameModel;

namespace {

// Real time; only a test that is about to fail waits this long.
constexpr auto kPatience = 60s;

Server::Options serverOptions(const TemporaryFolder& folder) {
    Server::Options options;
    options.dataFolder = folder.path() / "server";
    options.contentFolder = contentFolder();
    // A fixed seed makes the server's random choices repeat from run to run.
    options.seed = 1;
    // Tests count the requests that the server has received, which needs them kept.
    options.keepRequests = true;
    return options;
}

}  // namespace

std::vector<Core::Parameters> RecordingFrontend::take(Name name) {
    std::vector<Core::Parameters> taken;
    // The predicate also collects: it copies the parameters of each match before the message is
    // erased.
    std::erase_if(messages, [&](const Message& message) {
        if (message.name == name)
            taken.push_back(message.parameters);
        return message.name == name;
    });
    return taken;
}

ModelFixture::ModelFixture()
    : server(serverOptions(folder)), app(startApp(java, contentFolder(), folder.path(), server.webUrl())) {}

ModelFixture::~ModelFixture() {
    GameModel::destroySharedInstance();
    engine::HttpClient::shared().shutDown();
    Game::Around::Web::WebDelegate::getInstance()->abandonRequests();
    Game::Around::Jni::CSysUtil::clearCallbacks();
    Core::ResourceManager::destroyInstance();

    // Checked after the teardown, so that warnings logged while it runs count as well.
    EXPECT_THAT(takeDialogs(), testing::IsEmpty());
    EXPECT_THAT(log.takeWarnings(), testing::IsEmpty());
}

ModelFixture::Building& ModelFixture::building(const std::string& name) {
    for (const auto& candidate : village().buildings())
        if (candidate->typeName() == name)
            return *candidate;
    throw std::runtime_error("the village has no " + name);
}

void ModelFixture::beginLogin() {
    // Each login needs new indicators. One left at 1 by an earlier login would end the wait in
    // `logIn` at once.
    connecting = std::make_shared<Utilities::ProgressIndicator>();
    loading = std::make_shared<Utilities::ProgressIndicator>();
    if (!GameModel::newSharedInstance()->initializePrepare(connecting))
        throw std::runtime_error("the model does not start");
}

void ModelFixture::logIn() {
    beginLogin();
    model().initialize(loading);
    runUntil([&] { return loading->progress() == 1; });
    model().SetSceneReady(true);
    settle();
}

void ModelFixture::logInWith(const Server::LocalServer::Setup& setup) {
    server.prepareNewPlayers([setup](Server::PlayerEditor& player) { setup(player.skipGuide()); });
    logIn();
    // Puts back an empty setup, so that players created later in the test are not prepared like
    // the first.
    server.prepareNewPlayers([](Server::PlayerEditor&) {});
}

void ModelFixture::runUntil(const std::function<bool()>& condition) {
    stage.runUntil(condition, kPatience, "what the test waits for does not happen");
}

void ModelFixture::settle() {
    // A frame first, for the requests that the model's update makes by itself.
    stage.frameOf(0);
    runUntil([] { return !model().hasTrafficInFlight(); });
}

void ModelFixture::roundTrip() {
    // The heartbeat's reply follows what the server has already pushed, so once it is in, the
    // pushes are too.
    model().HeartBeat();
    settle();
}

void ModelFixture::push(FrameType type, const google::protobuf::MessageLite& body) {
    server.push(uid(), type, body);
    roundTrip();
}

void ModelFixture::advance(std::chrono::seconds time) {
    constexpr auto kFrame = 500ms;
    for (auto passed = 0ms; passed < time; passed += kFrame) {
        // Waits before each half-second frame, so that replies are handled at the time of their
        // request. A second takes two frames.
        runUntil([] { return !model().hasTrafficInFlight(); });
        stage.frameOf(std::chrono::duration<double>(kFrame).count());
    }
    settle();
}

}  // namespace kro::Testing
