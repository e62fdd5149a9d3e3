/*
 * Creates the bullet for an attack and sends it the fire request. An attack request waits for the
 * configured hurt time and then fires with the boosted hit value, whereas a battle command fires
 * straight away with the plain damage of one cycle. From there on, the flight and the hit are the
 * bullet's work.
 */
#include "Components/Defence/RangedAttacker.h"

#include "Components/Combat/CombatRules.h"
#include "Engine/Base/Log.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleNames.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Components {
namespace {

const Utilities::Creatable<RangedAttacker> kCreatable{"rangedAttacker"};

int hitValueOf(const Core::Entity& shooter) {
    const int hit = boostedBySpells(shooter, damageOfOneCycle(shooter));
    if (shooter.property(ENTITY_PROPERTY_MAGIC_STONE_TYPE) != Model::MAGICSTONE_TYPE_BLUE_STR)
        return hit;
    // The value is a percentage: a hit of 50 with a value of 25 gives 62.5, cut to 62.
    return static_cast<int>(static_cast<float>(hit) * (shooter.property(ENTITY_PROPERTY_MAGIC_STONE_VALUE) / 100 + 1));
}

}  // namespace

void RangedAttacker::onAttach() {
    registerMessageHandler(REQUEST_ENTITY_PERFORM_ATTACK, &RangedAttacker::onPerformAttack);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_PERFORM_ATTACK,
                           &RangedAttacker::onNOTIFY_BATTLE_COMMAND_PERFORM_ATTACK);
}

void RangedAttacker::onPerformAttack(const Core::MessagePtr& message) {
    if (message->get(PARAMETER_TARGET).expired() || message->get(PARAMETER_NOREALDAMAGE))
        return;
    const auto config = this->config();
    if (!config) {
        engine::log::error("ERROR! RangeAttacker:", entityName(), " config can't get");
        return;
    }
    // The message is captured by its shared pointer, which keeps the parameters alive during the
    // delay. If the target goes in the meantime, Bullet finds it expired at launch and removes
    // itself.
    runAfter(config->attackDetial()->hurtTime(), [this, message] { fire(*message); });
}

std::shared_ptr<Core::Entity> RangedAttacker::createBullet() const {
    PlaygroundLayer* layer = currentPlayground();
    const auto self = sharedEntity();
    return layer && self ? layer->createBulletForEntity(self) : nullptr;
}

void RangedAttacker::fire(const Core::Message& request) const {
    const auto bullet = createBullet();
    if (!bullet)
        return;
    // An attacker inside a container shoots as that container, whose damage, spells and stone then
    // count.
    Core::Entity& shooter = containerOrSelf(*entity());

    const auto& target = request.get(PARAMETER_TARGET);
    Core::Parameters shot{{PARAMETER_SOURCE, shooter.weak_from_this()},
                          {PARAMETER_TARGET, target},
                          {PARAMETER_HIT_VALUE, hitValueOf(shooter)},
                          {PARAMETER_POSITION, bullet->getPosition()}};
    if (request.hasParameter(PARAMETER_SECONDARYTARGET))
        shot.set(PARAMETER_SECONDARYTARGET, request.get(PARAMETER_SECONDARYTARGET));
    // Must come before the fire request, because the launch points this same property at the
    // bullet itself.
    bullet->setProperty(ENTITY_EFFECT_PROPERTY_TARGET, target);
    bullet->sendMessage(REQUEST_BULLET_FIRE, std::move(shot));
}

void RangedAttacker::onNOTIFY_BATTLE_COMMAND_PERFORM_ATTACK(const Core::Message& message) {
    if (!isCommandOf(message, *entity()))
        return;
    const auto target = commandTarget(message);
    // No position is sent, so the bullet starts from the centre of its source, or of the container
    // around it.
    if (const auto bullet = target ? createBullet() : nullptr)
        bullet->sendMessage(REQUEST_BULLET_FIRE, {{PARAMETER_SOURCE, weakEntity()},
                                                  {PARAMETER_TARGET, target},
                                                  {PARAMETER_HIT_VALUE, damageOfOneCycle(*entity())}});
}

}  // namespace kro::Game::Components
