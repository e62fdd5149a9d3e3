/*
 * Draws one delay of 1 to 5 seconds on attaching and runs it once the entity is active. Each time
 * it runs out, the message goes out and the same action runs again, so the period never changes
 * for one entity.
 */
#include "Components/Units/RandomAction.h"

#include "Engine/Actions/Actions.h"
#include "KroFramework/Utilities/RandomRange.h"

namespace kro::Game::Components {
namespace {

const Utilities::Creatable<RandomAction> kCreatable{"randomAction"};

constexpr float kShortestPeriod = 1;
constexpr float kLongestPeriod = 5;

}  // namespace

void RandomAction::onAttach() {
    _timer = engine::callAfter(Utilities::random(kShortestPeriod, kLongestPeriod), [this] { onTimer(); });
}

void RandomAction::onActive() {
    entity()->runAction(_timer);
}

void RandomAction::onDeactive() {
    entity()->stopAction(_timer);
    _timer = nullptr;
}

void RandomAction::onTimer() {
    if (const auto self = sharedEntity()) {
        self->sendMessage(NOTIFICATION_RANDOM_ACTION_FIRED);
        self->runAction(_timer);
    }
}

}  // namespace kro::Game::Components
