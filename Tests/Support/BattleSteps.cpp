#include "Tests/Support/BattleSteps.h"

#include "Model/ModelNames.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/View.h"
#include "Scene/Game/UIBridge/UINames.h"

namespace kro::Testing {

using Game::Cell;

void BattleSteps::travel(Name request, int battleId) {
    scene().sendMessage(request, {{Game::Model::Data::PARAMETER_BATTLE_ID, battleId}});
    _game.frames(5).waitForVillage();
}

void BattleSteps::raid(const std::string& bot) {
    _game.server.setNextOpponent(bot);
    travel(Game::UI::MESSAGE_DIALOG_BATTLEDLG_SEARCHENEMY);
    // What a battle HUD tells the map.
    battle().setPlacementEnabled(true);
    for (Game::UI::View* view : _game.findAll<Game::UI::View>()) {
        view->registerProperty(Game::UI::PROPERTY_CURRENT_SELECTED_CHARACTER_TYPE, [this] { return _selected; });
        view->registerProperty(Game::UI::PROPERTY_CURRENT_SELECTED_CHARACTER_REMAIN_COUNT, [] { return 1; });
    }
}

engine::Point BattleSteps::pointOf(Cell cell) const {
    const Game::PlaygroundLayer& map = *scene().playground();
    return map.convertToWorldSpace(map.blockPositon(Game::locationOf(cell)));
}

void BattleSteps::place(const std::string& name, Cell cell) {
    _selected = name;
    _game.tap(pointOf(cell));
}

bool BattleSteps::drop(const std::string& name, Cell cell) {
    const engine::Point point = pointOf(cell);
    if (!scene().playground()->canPlaceCharacterOnPosition(point))
        return false;
    _selected = name;
    _game.stage.tap(point);
    return true;
}

Cell BattleSteps::landingCell() {
    const Game::PlaygroundLayer& map = *scene().playground();
    Cell cell{32, 68};
    while (cell.x < 50 && map.canPlaceCharacterOnPosition(
                              map.convertToWorldSpace(map.blockPositon(Game::locationOf(cell + Cell{2, -2})))))
        cell += {1, -1};
    return cell;
}

int BattleSteps::troopCount() {
    int count = 0;
    for (const auto& [type, troops] : battle().enemiesByType())
        count += static_cast<int>(troops.size());
    return count;
}

}  // namespace kro::Testing
