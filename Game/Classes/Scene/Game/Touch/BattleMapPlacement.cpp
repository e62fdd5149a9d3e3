/*
 * Puts troops and spells on the battle map, either from the player's finger or from a placement
 * command. The finger's path starts in placeCharacterInBattle, which checks that a unit may be
 * placed and is left, then goes to deployTroop or deploySpell; these count the unit off in the UI,
 * take it from the attacker's data and record a command. A received command already carries its
 * object ID, so its path places the unit without spending or recording anything. Both paths meet
 * in placeCharacter for troops and placeSpell for spells.
 */
#include <algorithm>

#include "Components/ComponentNames.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Random.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleComputer.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Battle/BattleTrees.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/Touch/BattleMapTouchController.h"
#include "Scene/Game/UIBridge/UIManager.h"

namespace kro::Game::Playground {

using namespace Components;

namespace {

constexpr float kWarningSeconds = 5;
// A troop shows once its deploy effect has opened.
constexpr float kAppearDelay = 0.25F;

Battle::BattleManager& battle() {
    return *Battle::BattleManager::sharedInstance();
}

UI::UIManager* hud() {
    return GameScene::currentScene()->uiManager().get();
}

std::string selectedUnit() {
    return hud() ? hud()->property(UI::PROPERTY_CURRENT_SELECTED_CHARACTER_TYPE) : std::string();
}

/// Keeps the units of a held finger from standing on one spot.
engine::Point jitter() {
    // The two axes are drawn separately between -15 and 14, so a finger at (100, 200) may give
    // (88, 207).
    constexpr int kReach = 15;
    const auto draw = [] { return static_cast<float>(engine::Random::shared().between(-kReach, kReach - 1)); };
    return {draw(), draw()};
}

/// Counts a unit off, and with the first one begins the battle.
void spendSelectedUnit() {
    // The count is read before the battle begins and written afterwards, so the result is one less
    // than the player saw, 5 becoming 4, whatever beginning the battle does to the property.
    const int remaining = hud()->property(UI::PROPERTY_CURRENT_SELECTED_CHARACTER_REMAIN_COUNT);
    if (!battle().isLive())
        battle().beginBattle();
    hud()->setProperty(UI::PROPERTY_CURRENT_SELECTED_CHARACTER_REMAIN_COUNT, remaining - 1);
}

Model::UserData& attacker() {
    return *Model::GameModel::sharedInstance()->localUser();
}

}  // namespace

void BattleMapTouchController::onNOTIFY_BATTLE_START_BATTLE() {
    // Touches are listened for only in a live battle. The character record is cleared in either
    // case, so that IDs from an earlier battle do not linger.
    if (battle().isLive())
        startListening();
    _playground.removeCharactersInRecord();
}

void BattleMapTouchController::onNOTIFY_BATTLE_END_BATTLE() {
    stopListening();
    // A finger still down when the battle ends has its touch closed here, as its release will no
    // longer be heard.
    endTouch();
    _playground.removeCharactersInRecord();
}

void BattleMapTouchController::onNOTIFY_BATTLE_COMMAND_PLACE_CHARACTER(const Core::Message& message) {
    // A command lacking its position, type or object ID is ignored as a whole.
    if (!message.hasParameter(Battle::PARAMETER_POSITION) || !message.hasParameter(Battle::PARAMETER_CHARACTER_TYPE) ||
        !message.hasParameter(Battle::PARAMETER_OBJECT_ID))
        return;
    const engine::Point world = _playground.convertToWorldSpace(message.get(Battle::PARAMETER_POSITION));
    const std::string& name = message.get(Battle::PARAMETER_CHARACTER_TYPE);
    const int id = message.get(Battle::PARAMETER_OBJECT_ID);

    if (Model::Data::isSpellTypeId(Model::Data::gGetTroopTypeID(name))) {
        placeSpell(world, name, id);
    } else if (const Map::CharacterInfoPtr troop = placeCharacter(world, name)) {
        // The troop takes the ID given in the command and is filed under it in the playground's
        // record, rather than drawing a new one from the attacker.
        troop->entity()->setProperty(ENTITY_PROPERTY_OBJECT_ID, id);
        _playground.addCharacterInRecord(id, troop->entity());
    }
}

// Without a UI the count is 0, which stops placeCharacterInBattle before spendSelectedUnit uses
// the UI unchecked.
int BattleMapTouchController::remainingCount() {
    return hud() ? hud()->property(UI::PROPERTY_CURRENT_SELECTED_CHARACTER_REMAIN_COUNT) : 0;
}

// The selected name is looked up among the types of the attacker's spells; a name not found there
// is treated as a troop.
bool BattleMapTouchController::isCurrentPlaceSpell() {
    return std::ranges::count(attacker().spells(), selectedUnit(), &Model::Data::CharacterInfo::type) > 0;
}

void BattleMapTouchController::showWarning(std::string_view textId) {
    GameScene::currentScene()->showPrompt(Utilities::getStringByTID(textId), engine::kRed, kWarningSeconds);
}

void BattleMapTouchController::placeCharacterInBattle() {
    if (!battle().isPlacementEnabled())
        return;
    if (remainingCount() == 0) {
        showWarning("TID_OTHER_TROOP_LEFT");
        return;
    }
    const engine::Point world = _finger.placePos + jitter();
    if (isCurrentPlaceSpell())
        deploySpell(world, selectedUnit());
    else
        deployTroop(world, selectedUnit());
}

void BattleMapTouchController::deployTroop(engine::Point world, const std::string& name) {
    // Tested before anything is spent, so a blocked spot costs no unit. placeCharacter tests again
    // because commands reach it without passing through here.
    if (!_playground.canPlaceCharacterOnPosition(world))
        return;
    spendSelectedUnit();
    const std::optional<int> id = attacker().takeUnit(name);
    const Map::CharacterInfoPtr troop = id ? placeCharacter(world, name) : nullptr;
    if (!troop)
        return;

    const std::shared_ptr<Core::Entity>& entity = troop->entity();
    // The object ID is set before the entity goes to the battle manager, the battle computer and
    // its behavior tree, so each receives a troop that already carries it.
    entity->setProperty(ENTITY_PROPERTY_OBJECT_ID, *id);
    troop->markNewlyPlaced();
    entity->sendMessage(REQUEST_OBJECT_PLAY_EFFECT, {{PARAMETER_EFFECT_TYPE, Model::EffectType::Deploy}});
    battle().addEnemy(entity);
    GameScene::currentScene()->computer().SendMessage(CT_REQ_ADDENEMY, {{CT_PARAMETER_TARGET, entity}});
    recordPlacement(world, name, *id);
    entity->setBehaviorTree(createCharacterBehaviorTree(name, entity));
}

void BattleMapTouchController::deploySpell(engine::Point world, const std::string& name) {
    // A spell only has to land inside the playground area; the stricter test for troops does not
    // apply. The result is stored on the finger each time, so a valid spot also clears an earlier
    // refusal.
    _finger.invalidPlacement = !_playground.playgroundArea().contains(_playground.locationOnMap(world).toPoint());
    if (_finger.invalidPlacement)
        return;
    spendSelectedUnit();
    if (const std::optional<int> id = attacker().takeUnit(name)) {
        placeSpell(world, name, *id);
        recordPlacement(world, name, *id);
    }
}

void BattleMapTouchController::recordPlacement(engine::Point world, const std::string& name, int objectId) {
    Battle::PlaceCharacterCommand command;
    // The position is stored in the playground's own coordinates, which do not depend on how the
    // map is scrolled or zoomed. The command handler converts it back to world coordinates.
    Battle::setPoint(*command.mutable_position(), _playground.convertToNodeSpace(world));
    command.set_characterid(objectId);
    command.set_type(name);
    battle().addCommand(Battle::Command_PlaceCharacter, command);
    battle().setTroopPlaced(true);
    // Troops and spells both raise this count; checkNobodyLeft lowers it when a spell has run out.
    battle().setPlacedCount(battle().placedCount() + 1);
}

Map::CharacterInfoPtr BattleMapTouchController::placeCharacter(engine::Point world, const std::string& name) {
    if (!_playground.canPlaceCharacterOnPosition(world))
        return nullptr;
    // The troop is created hidden and the action shows it after a quarter of a second. The result
    // is null if the spot is refused or the playground creates nothing.
    Map::CharacterInfoPtr troop = _playground.placeCharacter(world, name, /*visible=*/false);
    if (troop)
        troop->entity()->runAction(engine::sequence(engine::delay(kAppearDelay), engine::show()));
    return troop;
}

}  // namespace kro::Game::Playground
