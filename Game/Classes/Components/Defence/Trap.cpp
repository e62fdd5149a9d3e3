/*
 * Makes a trap visible for its attack and hides it again. A selected target, or the battle command
 * to select one, leads to the appear message, whose handler runs a timed sequence on the
 * playground. A selected target also leads to a request to begin the attack on it. A completed
 * repair puts the building status back to normal.
 */
#include "Components/Defence/Trap.h"

#include "Components/Combat/CombatRules.h"
#include "Engine/Actions/Actions.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleNames.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Components {
namespace {

using Model::EffectType;

const Utilities::Creatable<Trap> kCreatable{"trap"};

void playEffect(Core::Entity& trap, EffectType type) {
    trap.sendMessage(REQUEST_OBJECT_PLAY_EFFECT, {{PARAMETER_EFFECT_TYPE, type}});
}

}  // namespace

void Trap::onAttach() {
    registerMessageHandler(NOTIFICATION_TRAPS_HIDE, [this] { entity()->setVisible(false); });
    registerMessageHandler(NOTIFICATION_TRAPS_APPEAR, &Trap::onTrapAppear);
    registerMessageHandler(NOTIFICATION_ATTACKER_TARGET_SELECTED, &Trap::onNOTIFICATION_ATTACKER_TARGET_SELECTED);
    registerMessageHandler(Model::Data::NOTIFY_TRAP_REPAIR_COMPLETED, &Trap::onNOTIFY_TRAP_REPAIR_COMPLETED);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_SELECT_TARGET,
                           [this] { sendMessage(NOTIFICATION_TRAPS_APPEAR); });
    setEntityProperty(ENTITY_PROPERTY_TYPE, Model::EntityType::Trap);
}

void Trap::onNOTIFICATION_ATTACKER_TARGET_SELECTED(const Core::Message& message) {
    if (!message.hasParameter(PARAMETER_TARGET))
        return;
    sendMessage(NOTIFICATION_TRAPS_APPEAR);
    sendMessage(REQUEST_ENTITY_BEGIN_ATTACK, {{PARAMETER_TARGET, message.get(PARAMETER_TARGET)}},
                Core::Delivery::Deferred);
}

void Trap::onTrapAppear() {
    // The configuration gives the wait and the playground runs the sequence, so without either of
    // them the trap stays as it was.
    const auto& config = Model::GameModel::sharedInstance()->trapConfigOfName(entityName());
    PlaygroundLayer* layer = currentPlayground();
    if (!config || !layer)
        return;

    // Both lambdas hold this shared pointer, which keeps the entity alive until the sequence is
    // released.
    const auto trap = sharedEntity();
    const auto appear = [trap] {
        trap->setVisible(true);
        playEffect(*trap, EffectType::Appear);
    };
    // Runs once the configured wait after the appearance is over; both attack effects are
    // requested in the same step, just before the trap is hidden.
    const auto goOff = [trap] {
        playEffect(*trap, EffectType::Attack);
        playEffect(*trap, EffectType::Attack2);
        trap->setVisible(false);
    };
    // On the playground, so that it runs to its end whatever becomes of the trap.
    layer->runAction(
        engine::sequence(engine::call(appear), engine::callAfter(config->attackDetial()->waitForTime(), goOff)));
}

void Trap::onNOTIFY_TRAP_REPAIR_COMPLETED() {
    setEntityProperty(ENTITY_PROPERTY_BUILDING_STATUS, Model::BuildingStatus::Normal);
    sendMessage(REQUEST_PLAY_EFFECT_BY_NAME, {{PARAMETER_EFFECT_NAME, "Building Ready"}});
}

}  // namespace kro::Game::Components
