/*
 * Plays a raid through the running game: messages lead to the opponent's village, buttons in the
 * troop bar pick a kind, and map cells are turned into world points to tap. Both ways of placing a
 * unit go through select, which throws if the kind can't be picked. The helpers work on the
 * current scene and the shared battle manager, so the game has to be started first.
 */
#include "Tests/Support/BattleSteps.h"

#include "Model/ModelNames.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Battle/BattleUILayer.h"
#include "Scene/Game/UI/control/CShopTableView.h"
#include "Scene/Game/UIBridge/UINames.h"

namespace kro::Testing {

using Game::Cell;

void BattleSteps::travel(Name request, int battleId) {
    scene().sendMessage(request, {{Game::Model::Data::PARAMETER_BATTLE_ID, battleId}});
    // The village being left still counts as arrived until the message takes effect, so a few
    // frames pass before the wait.
    _game.frames(5).waitForVillage();
}

void BattleSteps::raid(const std::string& bot) {
    // The opponent has to be set before the message that starts the search.
    _game.server.setNextOpponent(bot);
    travel(Game::UI::MESSAGE_DIALOG_BATTLEDLG_SEARCHENEMY);
}

void BattleSteps::select(const std::string& name) {
    auto* screen = _game.find<Game::UI::BattleUILayer>();
    if (!screen)
        throw std::runtime_error("no battle screen");
    const auto& buttons = screen->troopButtons();
    const auto found = std::ranges::find(buttons, name, &Game::UI::BattleUILayer::TroopButton::type);
    if (found == buttons.end())
        throw std::runtime_error("no " + name + " in the troop bar");
    const auto index = static_cast<int>(found - buttons.begin());
    if (index == screen->selectedIndex())
        return;
    // A kind beyond the bar's right end is dragged into it.
    const engine::MenuItem& item = *found->item;
    // Looks for the list that holds the button. Without one there is nothing to scroll, and the
    // button is tapped where it is.
    const engine::Node* bar = item.getParent();
    while (bar && !dynamic_cast<const Game::UI::CShopTableView*>(bar))
        bar = bar->getParent();
    if (bar) {
        const engine::Point end =
            bar->convertToWorldSpace({bar->getContentSize().width, bar->getContentSize().height / 2});
        // Measures how far the button's middle plus one button width passes the bar's right end.
        // With the end at 800, a middle at 850 and a width of 100 this is 150; the drag then runs
        // from 640 to 490 and brings the middle to 700, one width inside.
        const float beyond =
            item.convertToWorldSpace(item.getContentSize().center()).x + item.getContentSize().width - end.x;
        if (beyond > 0)
            _game.drag({end.x - beyond - 10, end.y}, {end.x - 2 * beyond - 10, end.y}).advance(std::chrono::seconds(1));
    }
    _game.stage.tap(item);
    if (screen->selectedIndex() != index)
        throw std::runtime_error("the troop bar does not pick " + name);
}

engine::Point BattleSteps::pointOf(Cell cell) const {
    const Game::PlaygroundLayer& map = *scene().playground();
    return map.convertToWorldSpace(map.blockPositon(Game::locationOf(cell)));
}

void BattleSteps::place(const std::string& name, Cell cell) {
    select(name);
    _game.tap(pointOf(cell));
}

// The ground is checked before the kind is picked, so a refusal leaves the selection alone. The
// tap itself plays no frame, but select does when it has to scroll the bar.
bool BattleSteps::drop(const std::string& name, Cell cell) {
    const engine::Point point = pointOf(cell);
    if (!scene().playground()->canPlaceCharacterOnPosition(point))
        return false;
    select(name);
    _game.stage.tap(point);
    return true;
}

Cell BattleSteps::landingCell() {
    const Game::PlaygroundLayer& map = *scene().playground();
    Cell cell{32, 68};
    // Looks two steps ahead on the diagonal, so the result keeps a step's distance from the first
    // cell that refuses. If {40, 60} refuses, the walk stops at {38, 62}. The starting cell itself
    // is not checked, and x never passes 50.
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
