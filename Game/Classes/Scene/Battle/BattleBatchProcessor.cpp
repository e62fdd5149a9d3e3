/*
 * Collects damage requests in a map by target and empties the map on a timer. Init must register
 * the handler before requests can arrive; update, called regularly, decides when Flush delivers.
 */
#include "Scene/Battle/BattleBatchProcessor.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

#include "Components/ComponentNames.h"
#include "KroFramework/Core/Entity.h"

namespace kro::Game::Battle {

using namespace Components;

namespace {

constexpr std::chrono::milliseconds kFlushInterval{250};

auto rankOf(const Core::Entity& entity) {
    // The address keeps apart two entities with equal type and id, whose damage the map would
    // otherwise add together.
    return std::tuple(entity.property(ENTITY_PROPERTY_TYPE), entity.property(ENTITY_PROPERTY_OBJECT_ID), &entity);
}

}  // namespace

bool EntityLess::operator()(const std::shared_ptr<Core::Entity>& a, const std::shared_ptr<Core::Entity>& b) const {
    return rankOf(*a) < rankOf(*b);
}

void BattleBatchProcessor::Init() {
    registerMessageHandler(REQUEST_ENTITY_MAKE_DAMAGE, &BattleBatchProcessor::onMakeDamage);
}

void BattleBatchProcessor::open() {
    _open = true;
    // Without a last delivery, the next update flushes at once instead of waiting out the
    // interval.
    _lastFlush.reset();
}

void BattleBatchProcessor::close() {
    _open = false;
    _pending.clear();
}

void BattleBatchProcessor::onMakeDamage(const Core::Message& message) {
    const std::shared_ptr<Core::Entity> target = message.get(PARAMETER_TARGET).lock();
    if (!_open || !target || !message.hasParameter(PARAMETER_HIT_VALUE))
        return;

    // The sum is formed in 64 bits and then clamped: 2147483000 plus 1000 stays at 2147483647
    // rather than overflowing.
    constexpr std::int64_t kLimit = std::numeric_limits<int>::max();
    int& sum = _pending[target];
    sum = static_cast<int>(std::clamp(std::int64_t{sum} + message.get(PARAMETER_HIT_VALUE), -kLimit, kLimit));
}

void BattleBatchProcessor::update() {
    if (!_lastFlush || engine::Clock::monotonic() - *_lastFlush > kFlushInterval)
        Flush();
}

void BattleBatchProcessor::Flush() {
    // A hit may cause further damage, which waits for the next delivery.
    for (const auto& [target, damage] : std::exchange(_pending, {}))
        target->sendMessage(NOTIFICATION_ENTITY_BEING_ATTACKED, {{PARAMETER_HIT_VALUE, damage}});
    // Set even when nothing was pending, so the interval runs from the last attempt.
    _lastFlush = engine::Clock::monotonic();
}

}  // namespace kro::Game::Battle
