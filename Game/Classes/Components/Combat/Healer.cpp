/*
 * Keeps the flags by which others see whether a healer is at work and whether its next search must
 * wait. Messages switch _healing on and off, and the rest is written from outside through the
 * registered properties. Attacker raises ENTITY_PROPERTY_DELAYFINDTARGET with the first blow of an
 * attack, and DelayedResetFlag lowers it again after a delay.
 */
#include "Components/Combat/Healer.h"

#include <algorithm>

#include "Engine/Base/Log.h"
#include "Model/Config/CharacterConfigElement.h"
#include "Model/Config/ConfigTables.h"
#include "Scene/Battle/BattleManager.h"

namespace kro::Game::Components {
namespace {

const Utilities::Creatable<Healer> kCreatable{"healer"};

}  // namespace

void Healer::onAttach() {
    registerMessageHandler(NOTIFICATION_ATTACKER_TARGET_SELECTED, &Healer::onTargetSelected);
    registerMessageHandler(REQUEST_ENTITY_PERFORM_ATTACK, [this] { _healing = true; });
    for (const Name end :
         {NOTIFICATION_ENTITY_DIE, NOTIFICATION_ATTACKER_NO_MORE_TARGET, NOTIFICATION_HEALER_TARGET_LIFE_FULL})
        registerMessageHandler(end, [this] { _healing = false; });

    registerWritableProperty(ENTITY_HEALER_HEALING, &Healer::_healing);
    registerWritableProperty(ENTITY_PROPERTY_HEALER_LAST_TARGET_POS, &Healer::_targetLastPosition);
    registerWritableProperty(ENTITY_BULLET_FLY_DURATION, &Healer::_bulletDuration);
    registerWritableProperty(ENTITY_PROPERTY_DELAYFINDTARGET, &Healer::_delayFindTarget);
}

// An empty selection does not clear the flag; that is left to the three ending messages registered
// in onAttach.
void Healer::onTargetSelected(const Core::Message& message) {
    if (!message.get(PARAMETER_TARGET).expired() && characterConfig())
        _healing = true;
}

void Healer::DelayedResetFlag() {
    if (!entity() || !Battle::BattleManager::sharedInstance()->isLive())
        return;
    const auto healer = Model::ConfigTables::currentTables().characterConfigOfName("Healer");
    if (!healer) {
        engine::log::error("Error! Get healer config Error");
        return;
    }
    // One timer at a time: repeated calls while it runs must not start a second, which could lower
    // a flag raised again in the meantime.
    if (!_delayFindTarget || _resetScheduled)
        return;
    _resetScheduled = true;
    // The flight has already used part of the loop, so only the rest is waited for: a loop of 3 s
    // and a flight of 1 s leave 2 s. A longer flight gives 0.
    runAfter(std::max(healer->attackDetial()->loopTime() - _bulletDuration, 0.f),
             [this] { _delayFindTarget = _resetScheduled = false; });
}

}  // namespace kro::Game::Components
