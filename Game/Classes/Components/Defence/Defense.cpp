/*
 * Holds the target and pacing flags of a shooting building. Other components read and write the
 * flags as properties, while this one clears them as the battle goes on. When another entity's
 * death is reported during a live battle, the target is dropped and the next search is held back
 * until the rest of the attack loop has passed.
 */
#include "Components/Defence/Defense.h"

#include <algorithm>
#include <utility>

#include "Components/Combat/CombatRules.h"
#include "Engine/Base/Log.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Battle/BattleNames.h"

namespace kro::Game::Components {
namespace {

const Utilities::Creatable<Defense> kCreatable{"defense"};

}  // namespace

void Defense::onAttach() {
    registerMessageHandler(NOTIFICATION_DEFENSE_PREPARATION_FINISHED,
                           [this] { setEntityProperty(ENTITY_PROPERTY_PREPARINGATTACK, false); });
    registerMessageHandler(NOTIFICATION_ATTACKER_TARGET_SELECTED, &Defense::onTargetSelected);
    registerMessageHandler(NOTIFICATION_ENTITY_DIE, &Defense::onEntityDie);
    registerMessageHandler(Battle::NOTIFY_BATTLE_START_BATTLE,
                           [this] { sendMessage(REQUEST_ATTACKER_SELECT_TARGET, Core::Delivery::Deferred); });
    // A search that finds nothing leads to another request, so the building goes on looking.
    registerMessageHandler(NOTIFICATION_ATTACKER_NO_MORE_TARGET,
                           [this] { sendMessage(REQUEST_ATTACKER_SELECT_TARGET); });

    registerWritableProperty(ENTITY_BULLET_FLY_DURATION, &Defense::_bulletDuration);
    registerWritableProperty(ENTITY_PROPERTY_DELAYFINDTARGET, &Defense::_delayFindTarget);
    registerWritableProperty(ENTITY_PROPERTY_PREPARINGATTACK, &Defense::_preparingAttack);
    registerWritableProperty(ENTITY_PROPERTY_DELAYSTOPATTACK, &Defense::_delayStopAttack);
}

void Defense::onTargetSelected(const Core::Message& message) {
    // A target that has already gone leaves the former one in place.
    if (auto target = message.get(PARAMETER_TARGET).lock())
        _currentTarget = std::move(target);
}

void Defense::onEntityDie(const Core::Message& message) {
    const auto dead = message.get(PARAMETER_SOURCE).lock();
    if (!dead)
        return;
    // The building's own death needs no timer for a next search; it just lets go of the target.
    if (dead.get() != entity())
        DelayedResetFlag();
    _currentTarget.reset();
}

void Defense::DelayedResetFlag() {
    if (entity() && Battle::BattleManager::sharedInstance()->isLive()) {
        const auto config = buildingConfig();
        if (!config) {
            engine::log::error("Error! Get defBuilding config Error");
            return;
        }
        // The time that the last shot spent in the air counts towards the loop.
        const float wait = config->attackDetial()->loopTime() / purpleStoneFactor(*entity()) - _bulletDuration;
        // A loop of 2 s at a factor of 1.25 lasts 1.6 s, and a flight of 0.5 s leaves 1.1 s to
        // wait. A flight longer than the loop gives 0. While one timer is pending, further deaths
        // start no second one, so the first sets the moment of release.
        if (!std::exchange(_resetPending, true))
            runAfter(std::max(wait, 0.f), [this] { _delayFindTarget = _resetPending = false; });
        _preparingAttack = false;
    }
    _currentTarget.reset();
}

}  // namespace kro::Game::Components
