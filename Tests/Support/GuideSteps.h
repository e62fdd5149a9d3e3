#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "Tests/Support/GameDriver.h"

namespace engine {
class MenuItem;
}

namespace kro::Testing {

/// The newbie guide played by touch as a newcomer follows it: each step is checked to point at what it wants
/// touched, and touching that has to lead to the next step, with the owl, its bubble and the arrow clear of what the
/// screen below must show, and the arrow over none of the words of a dialog. Screenshots are named "guide-STEP"
/// followed by `suffix`.
class GuideSteps {
public:
    explicit GuideSteps(GameDriver& game, std::string suffix = {}) : _game(game), _suffix(std::move(suffix)) {}

    /// From the welcome through the town hall, the cannon, the barrack and the training to the battle dialog, where
    /// the guide asks the player for a name and `nickname` is given; the guide then points at the first mission.
    void followToTheRaid(const std::string& nickname);
    /// On from there through the mission's attack button to its battle screen.
    void followToTheMission(const std::string& nickname);
    /// Lands the trained barbarians, wins the mission, reads its result, comes home and takes the farewell, which
    /// ends the guide.
    void winTheMissionAndSayFarewell();

    /// From the launch of a new player to the end of the guide.
    void followThrough(const std::string& nickname) {
        followToTheMission(nickname);
        winTheMissionAndSayFarewell();
    }

    /// Behind the clouds to the next village, and until its screen is up.
    void travel();
    /// Until the home village is back on screen, the battle screen gone.
    void comeHome();

private:
    using Target = std::function<engine::MenuItem&()>;

    GameDriver& shot(const std::string& step) { return _game.screenshot("guide-" + step + _suffix); }
    void follow(const std::string& step, const Target& target, const std::string& next);
    Target button(std::string_view name) const;

    GameDriver& _game;
    std::string _suffix;
};

}  // namespace kro::Testing
