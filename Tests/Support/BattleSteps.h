#pragma once

#include <string>

#include "Scene/Battle/BattleManager.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/Map/Coordinates.h"
#include "Tests/Support/GameDriver.h"

namespace kro::Testing {

/// A raid played by touch: the search, the units that the battle HUD would offer, and their placement.
class BattleSteps {
public:
    explicit BattleSteps(GameDriver& game) : _game(game) {}

    static Game::GameScene& scene() { return *Game::GameScene::currentScene(); }
    static Game::Battle::BattleManager& battle() { return *Game::Battle::BattleManager::sharedInstance(); }

    /// Sends the message that the battle dialog would, and waits for the village it leads to.
    void travel(Name request, int battleId = 0);
    /// Finds that bot; its battle screen lets units be placed.
    void raid(const std::string& bot);

    /// Picks that kind in the battle screen's troop bar.
    void select(const std::string& name);
    /// Picks the kind and taps where it lands.
    void place(const std::string& name, Game::Cell cell);
    /// Places without a frame; false where nothing may land.
    bool drop(const std::string& name, Game::Cell cell);

    /// The nearest ground to the left of the village's middle where troops may land.
    static Game::Cell landingCell();
    /// The living troops.
    static int troopCount();

private:
    engine::Point pointOf(Game::Cell cell) const;

    GameDriver& _game;
};

}  // namespace kro::Testing
