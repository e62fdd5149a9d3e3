#include <tuple>

#include "Engine/Base/Random.h"
#include "KroFramework/Core/Entity.h"
#include "Model/Battle/BattleIds.h"
#include "Model/ModelNames.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/View.h"
#include "Scene/Game/UIBridge/UINames.h"
#include "Tests/Support/GameDriver.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using namespace Game;
using namespace Game::Components;

const std::map<std::string, int> kArmy{{"Barbarian", 8}, {"Archer", 6}, {"Giant", 6},  {"Wall Breaker", 3},
                                       {"Balloon", 1},   {"Healer", 1}, {"Dragon", 1}, {"Wizard", 1}};
const std::vector<std::string> kSpells{"LighningStorm", "HealingWave", "Haste", "Jump", "Freeze"};

class Raid : public Scenario {
protected:
    static GameScene& scene() { return *GameScene::currentScene(); }
    static Battle::BattleManager& battle() { return *Battle::BattleManager::sharedInstance(); }
    const Model::BattleData& accounts() const { return *game.model().localUser()->battleData(); }
    auto outcome() const {
        return std::tuple(accounts().resultDestroyed, accounts().resultStars, accounts().resultGold,
                          accounts().resultElixir);
    }

    void travel(Name request, int battleId = 0) {
        scene().sendMessage(request, {{Model::Data::PARAMETER_BATTLE_ID, battleId}});
        game.frames(5).waitForVillage();
    }

    void findOpponent() {
        game.start([](Server::PlayerEditor& player) {
            player.develop(4).fillStores();
            for (const auto& [name, count] : kArmy)
                player.troops(name, count);
            for (const std::string& name : kSpells)
                player.troops(name, 1);
        });
        game.server.setNextOpponent(game.server.bots().front());
        travel(UI::MESSAGE_DIALOG_BATTLEDLG_SEARCHENEMY);
        engine::Random::shared().seed(1);

        // What a battle HUD tells the map.
        battle().setPlacementEnabled(true);
        for (UI::View* view : game.findAll<UI::View>()) {
            view->registerProperty(UI::PROPERTY_CURRENT_SELECTED_CHARACTER_TYPE, [this] { return _selected; });
            view->registerProperty(UI::PROPERTY_CURRENT_SELECTED_CHARACTER_REMAIN_COUNT, [] { return 1; });
        }
    }

    void place(const std::string& name, Cell cell) {
        _selected = name;
        const PlaygroundLayer& map = *scene().playground();
        game.tap(map.convertToWorldSpace(map.blockPositon(locationOf(cell))));
    }

    /// The nearest ground to the left of the village's middle where troops may land.
    static Cell landingCell() {
        const PlaygroundLayer& map = *scene().playground();
        Cell cell{32, 68};
        while (cell.x < 50 && map.canPlaceCharacterOnPosition(
                                  map.convertToWorldSpace(map.blockPositon(locationOf(cell + Cell{2, -2})))))
            cell += {1, -1};
        return cell;
    }

    static int destroyed(Model::BuildingClass buildingClass) {
        return static_cast<int>(std::ranges::count_if(scene().playground()->buildings(), [&](const auto& building) {
            return building->buildingClass() == buildingClass && building->status() == Model::BuildingStatus::Destroyed;
        }));
    }

    static bool isAnyTroopHurt() {
        for (const auto& [type, troops] : battle().enemiesByType())
            for (const auto& [id, troop] : troops)
                if (troop->entity()->property(ENTITY_PROPERTY_LIFEPAR) < 100)
                    return true;
        return false;
    }

private:
    std::string _selected;
};

TEST_F(Raid, TroopsBreakInUnderFireAndTheReplayEndsTheSame) {
    findOpponent();
    const Cell landing = landingCell();
    for (const auto& [name, count] : kArmy)
        for (int i = 0; i < count; ++i)
            place(name, landing);
    ASSERT_TRUE(battle().isLive());

    game.runUntil(isAnyTroopHurt, 30s).screenshot("battle-under-fire");
    for (const std::string& name : kSpells)
        place(name, landing + Cell{4, -4});
    game.runUntil([&] { return destroyed(Model::BuildingClass::Wall) > 0 && accounts().resultDestroyed > 0; });
    game.advance(5s).screenshot("battle-inside");

    battle().endBattle();
    const auto fought = outcome();
    game.advance(1s);
    travel(UI::MESSAGE_UI_BATTLE_BACKTOSELF);

    travel(UI::MESSAGE_DIALOG_BATTLEDLG_PLAYBACK, Model::kFirstLoggedBattleId);
    ASSERT_TRUE(battle().isReplay());
    game.advance(3s).screenshot("battle-replay");
    game.runUntil([] { return !battle().isReplay(); }, 2min);
    battle().endBattle();
    EXPECT_EQ(outcome(), fought);
}

}  // namespace
}  // namespace kro::Testing
