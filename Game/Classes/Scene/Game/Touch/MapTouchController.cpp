/*
 * Registers the controller for touches without swallowing them, so a touch it accepts still
 * reaches the delegates after it, until stopListening removes it.
 */
#include "Scene/Game/Touch/MapTouchController.h"

#include "Engine/Application/Director.h"

namespace kro::Game::Playground {

namespace {

constexpr int kTouchPriority = 0;

}  // namespace

void MapTouchController::startListening() {
    engine::Director::shared().touchDispatcher().addTargetedDelegate(this, kTouchPriority, /*swallowsTouches=*/false);
}

void MapTouchController::stopListening() {
    engine::Director::shared().touchDispatcher().removeDelegate(this);
}

}  // namespace kro::Game::Playground
