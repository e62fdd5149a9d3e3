/*
 * Answers each blow from Attacker with a single hit that lands after the configured hurt time.
 * onPerformAttack books the hit, and hit works out the damage and sends it to its own entity,
 * where the damage makers pass it on.
 */
#include "Components/Combat/MeleeAttacker.h"

#include "Components/Combat/CombatRules.h"
#include "Engine/Base/Log.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleManager.h"

namespace kro::Game::Components {
namespace {

const Utilities::Creatable<MeleeAttacker> kCreatable{"meleeAttacker"};

}  // namespace

void MeleeAttacker::onAttach() {
    registerMessageHandler(REQUEST_ENTITY_PERFORM_ATTACK, &MeleeAttacker::onPerformAttack);
}

void MeleeAttacker::onPerformAttack(const Core::Message& message) {
    const WeakEntity& target = message.get(PARAMETER_TARGET);
    if (!Battle::BattleManager::sharedInstance()->isLive() || target.expired())
        return;
    // The lambda copies the weak reference, because the message may be gone when the hit lands.
    // The copy does not keep the target alive.
    if (const auto element = config())
        runAfter(element->attackDetial()->hurtTime(), [this, target] { hit(target); });
    else
        engine::log::error("ERROR! MelleAttacker:", entityName(), " config can't get");
}

void MeleeAttacker::hit(const WeakEntity& target) {
    // Worked out on landing, not at the start of the blow, so a change of level or spell in
    // between counts.
    const int damage = boostedBySpells(*entity(), damageOfOneCycle(*entity()));
    sendMessage(REQUEST_ENTITY_MAKE_DAMAGE,
                {{PARAMETER_TARGET, target}, {PARAMETER_SOURCE, weakEntity()}, {PARAMETER_HIT_VALUE, damage}});

    // These two go off once. The stop ends the attack cycle, which could otherwise book another
    // blow for a trap already used up.
    if (const std::string name = entityName(); name == "Mine" || name == "Superbomb") {
        sendMessage(NOTIFICATION_ATTACKER_STOP_ATTACK);
        Model::GameModel::sharedInstance()->hitBuilding(objectId(), 1);  // The trap is used up.
    }
    // Locked afresh, since the target may have vanished during the delay; then only the effect is
    // left out here.
    if (const auto victim = target.lock())
        victim->sendMessage(REQUEST_PLAY_EFFECT_CAUSED_BY_OTHER,
                            {{PARAMETER_EFFECT_TYPE, Model::EffectType::Hit}, {PARAMETER_SOURCE, weakEntity()}});
}

}  // namespace kro::Game::Components
