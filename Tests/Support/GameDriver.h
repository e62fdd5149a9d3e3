#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "Desktop/Host/Host.h"
#include "LocalServer/LocalServer.h"
#include "Model/GameModel.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Stage.h"

namespace engine {
class MenuItem;
}

namespace kro::Core {
class Entity;
}

namespace kro::Testing {

/// Plays the real game: off screen, with the sample content, against local servers in a temporary folder. The clock
/// moves only with the frames, and between two frames the servers have answered. What cannot be found or does not
/// happen throws, which fails the test; so does a warning or a native dialog that is still untaken at the end.
///
///     TEST_F(Scenario, AnUpgradeSurvivesLoggingInAgain) {
///         game.start([](auto& player) { player.develop(2).level("Gold Mine", 0).fillStores(); });
///         game.tapBuilding("Gold Mine").tapButton("OnBtnUpgrade").advance(2min).restart();
///         EXPECT_EQ(game.building("Gold Mine").level(), 1);
///     }
class GameDriver {
public:
    using Seconds = std::chrono::duration<double>;
    using Condition = std::function<bool()>;
    using Building = Game::Model::Data::CDataBuilding;

    static constexpr Seconds kFrame{1.0 / Stage::kFramesPerSecond};
    static constexpr Seconds kDefaultLimit{60};

    /// `content` is the built sample content: the test build's own unless another build's is named. Without
    /// `keepRequests` the servers keep no list of what they were sent, as in `kro`: for measurements.
    explicit GameDriver(const std::filesystem::path& content = contentFolder(), bool keepRequests = true);
    ~GameDriver();

    /// From the launch to the village on screen, as a player past the guide whom `setup` has prepared.
    GameDriver& start(const Server::LocalServer::Setup& setup = {});
    /// The same as a new player, with the guide on.
    GameDriver& startAsNewcomer() { return launch().waitForVillage(); }
    /// Only launches the application, with `options`.
    GameDriver& launch();
    /// Takes the reload road: a new model logs in and a new scene is built.
    GameDriver& restart();
    /// Until the game scene runs, with its content loaded and its clouds gone.
    GameDriver& waitForVillage();
    bool isInGame() const;
    /// Whether the clouds of a change of village cover the screen; they take every touch.
    bool behindClouds() const;

    /// Plays for that long. Long waits are cheaper with long frames: `advance(2h, 10s)`.
    GameDriver& advance(Seconds time, Seconds frameLength = kFrame);
    GameDriver& frames(int count) { return advance(count * kFrame); }
    /// Plays until the condition holds, for at most `limit` of game time.
    GameDriver& runUntil(const Condition& condition, Seconds limit = kDefaultLimit, Seconds frameLength = kFrame);
    /// Runs frames in which no time passes until the condition holds: for what another thread brings about.
    GameDriver& waitFor(const Condition& condition);
    /// Until every request has had its reply; `roundTrip` also waits for what the server has pushed so far.
    GameDriver& settle();
    GameDriver& roundTrip();
    /// The server deals with the next request of that type but keeps its answer until `releaseAnswers`: an answer
    /// that comes late. Until then the frames wait for no server.
    GameDriver& holdAnswers(FrameType type);
    /// Lets the answers come, and plays until they have been handled.
    GameDriver& releaseAnswers(FrameType type);
    /// Puts the application into the background for that long, and brings it back.
    GameDriver& stayAway(Seconds time);
    /// Lets the battle computer answer on its own thread when it is done, as in the game, rather than at once. A
    /// device's frames give it time to keep up, and these are far shorter: every so many frames the next one waits
    /// until it has answered all it was asked.
    GameDriver& freeComputer(int frames);

    /// Real touches at world points (y up), each followed by a few frames. `stage` has the single fingers.
    GameDriver& tap(engine::Point point);
    GameDriver& tap(const engine::Node& node);
    GameDriver& drag(engine::Point from, engine::Point to);
    GameDriver& pressBack();
    /// In the middle of the first building of that name in the local village, or of that one.
    GameDriver& tapBuilding(const std::string& name);
    GameDriver& tapBuilding(const Building& building);
    /// Waits for the button to show and come to rest, and taps it.
    GameDriver& tapButton(std::string_view name);

    /// The topmost shown button with that handler in its layout ("OnBtnBuy") or that text on it; else null.
    engine::MenuItem* findButton(std::string_view name) const;
    /// What the counter badge on that button reads; empty while it is hidden.
    std::string badgeOn(std::string_view button) const;
    /// What a player can press: the shown and enabled buttons of the topmost dialog while one is open, else all; none
    /// that its list has scrolled out of sight, and none at all behind the clouds.
    std::vector<engine::MenuItem*> pressableButtons() const;
    /// The topmost open dialog of the game, or null.
    engine::Node* topDialog() const;
    /// The texts of all shown labels, in drawing order: on the screen, or under that node.
    std::vector<std::string> texts() const;
    std::vector<std::string> texts(engine::Node& root) const;
    bool showsText(std::string_view part) const;

    /// Every node of that class in the running scene, shown or not, in drawing order.
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> found;
        for (engine::Node* node : nodes())
            if (auto* match = dynamic_cast<T*>(node))
                found.push_back(match);
        return found;
    }
    /// The topmost of them, or null.
    template <class T>
    T* find() const {
        const std::vector<T*> found = findAll<T>();
        return found.empty() ? nullptr : found.back();
    }

    Game::Model::GameModel& model() const { return *Game::Model::GameModel::sharedInstance(); }
    Game::Model::Data::CPlayerData_i& village() const { return model().localVillage(); }
    const std::string& uid() const { return model().LocalUserID(); }
    /// The first of that name in the local village, as data and on the map.
    Building& building(const std::string& name) const;
    Core::Entity& entity(const std::string& name) const;
    Core::Entity& entity(const Building& building) const;
    /// Where on the screen the middle of that building's footprint is, and where the middle of a cell is.
    engine::Point positionOf(const std::string& name) const;
    engine::Point positionOf(const Building& building) const;
    engine::Point positionOfCell(engine::Point cell) const;

    /// The id of the native dialog on top, such as "reload"; empty when none is open.
    std::string nativeDialog() const;
    /// Waits for the native dialog of that id and presses its button.
    GameDriver& answerNativeDialog(std::string_view id, int button = 1);

    std::vector<std::string> takeWarnings() { return log.takeWarnings(); }
    /// Saves NAME.png into the folder that the environment variable KRO_SCREENSHOTS names; nothing without it.
    GameDriver& screenshot(std::string_view name);

    Desktop::Host& host() const { return *_host; }

    Stage stage{Stage::kDefaultSize, Stage::Launch::ByTest};
    LogCapture log;
    TemporaryFolder folder;
    Server::LocalServer server;
    /// Change them before the launch.
    Desktop::Host::Options options;
    /// Switch it off while the server is told to leave a request unanswered.
    bool waitsForServers = true;

private:
    void playFrame(Seconds length);
    void waitForServers();
    void waitForComputer();
    bool hasTrafficInFlight() const;
    std::vector<engine::Node*> nodes() const;

    std::unique_ptr<Desktop::Host> _host;
    int _computerWindow = 0;
    int _framesAfterComputer = 0;
};

/// The fixture of every scenario. A process holds one game, so CTest runs each scenario in its own.
class Scenario : public testing::Test {
protected:
    GameDriver game;
};

}  // namespace kro::Testing
