#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "Around/AppGlobal.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "LocalServer/LocalServer.h"
#include "Model/GameModel.h"
#include "Model/ModelFrontend.h"
#include "Tests/Support/FakeApp.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Stage.h"

namespace kro::Testing {

/// Stands in for the scene, the loading screen and the guide, and remembers what the model tells them.
class RecordingFrontend : public Game::Model::ModelFrontend {
public:
    struct Message {
        Name name;
        Core::Parameters parameters;
        Core::Delivery delivery;
        bool toUiOnly;
    };

    RecordingFrontend() { install(this); }
    ~RecordingFrontend() override { install(nullptr); }

    /// The parameters of the messages of that name since the last take, oldest first.
    std::vector<Core::Parameters> take(Name name);

    bool hasScene() const override { return sceneExists; }
    void sendMessageToObj(Name name, const Core::Parameters& parameters, Core::Delivery delivery) override {
        messages.push_back({name, parameters, delivery, false});
    }
    void sendMessageToUi(Name name, const Core::Parameters& parameters, Core::Delivery delivery) override {
        messages.push_back({name, parameters, delivery, true});
    }
    void showPrompt(const std::string& text, engine::Color3, float) override { prompts.push_back(text); }
    bool showLoadingDialog(const std::string&, std::function<void()> onClosed) override {
        loadingDialogs.push_back(std::move(onClosed));
        return true;
    }
    void enableGuide() override { guideEnabled = true; }

    bool sceneExists = true;
    bool guideEnabled = false;
    std::vector<Message> messages;
    std::vector<std::string> prompts;
    std::vector<std::function<void()>> loadingDialogs;  ///< Each closes its dialog.
};

/// The real model without a scene, against the local servers and the sample content. The clock stands still unless the
/// test moves it. A test fails if it leaves a warning or a native dialog untaken; a refusal by the server opens one.
class ModelFixture : public testing::Test {
protected:
    using Village = Game::Model::Data::CPlayerData_i;
    using Building = Game::Model::Data::CDataBuilding;

    ModelFixture();
    ~ModelFixture() override;

    static Game::Model::GameModel& model() { return *Game::Model::GameModel::sharedInstance(); }
    static Village& village() { return model().localVillage(); }
    static const std::string& uid() { return model().LocalUserID(); }
    /// The first of that name in the local village; throws if there is none.
    static Building& building(const std::string& name);

    /// Replaces the model with a new one and logs it in, up to a ready scene and with every reply dealt with.
    void logIn();
    /// The first login, with a village that `setup` has prepared for a player past the guide.
    void logInWith(const Server::LocalServer::Setup& setup);
    /// Only starts a new model on its way in.
    void beginLogin();

    /// These run frames in which no time passes: until the condition holds, or until every request has had its reply.
    void runUntil(const std::function<bool()>& condition);
    void settle();
    /// Also waits for whatever the server has pushed so far.
    void roundTrip();
    /// Has the server send a frame with result 0, and waits until the model has dealt with it.
    void push(FrameType type, const google::protobuf::MessageLite& body);

    /// Plays for that long, with the server answering at once.
    void advance(std::chrono::seconds time);

    /// The native dialogs opened since the last take, each as "showDialog(title|text|buttons...|id|cancelable)".
    std::vector<std::string> takeDialogs() { return java.takeCalls("showDialog"); }

    Stage stage;
    LogCapture log{engine::log::Level::Warning};
    TemporaryFolder folder;
    FakeApp java;
    RecordingFrontend frontend;
    Server::LocalServer server;
    engine::Ref<AppGlobal> app;

    /// What `beginLogin` gives to `initializePrepare`, and `logIn` to `initialize`.
    std::shared_ptr<Utilities::ProgressIndicator> connecting;
    std::shared_ptr<Utilities::ProgressIndicator> loading;
};

}  // namespace kro::Testing
