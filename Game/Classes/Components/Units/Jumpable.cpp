/*
 * Plays a hop by stretching and lifting the unit while it is drawn on top, then puts its place in
 * the drawing order back.
 */
#include "Components/Units/Jumpable.h"

#include "Components/Combat/CombatRules.h"
#include "Engine/Actions/Actions.h"
#include "Model/Config/CharacterConfigElement.h"
#include "Scene/Game/PlaygroundLayer.h"

namespace kro::Game::Components {
namespace {

const Utilities::Creatable<Jumpable> kCreatable{"jumpable"};

constexpr float kBlocksToTheTop = 2;
constexpr float kHeight = 25;
constexpr float kStretch = 1.5f;

using Redraw = void (PlaygroundLayer::*)(const Map::EntityInfoPtr&);

// The map and the record are looked up when the action runs, not when it is built, because either
// may be missing by then. The unit is held by reference, so the action must not outlive it.
engine::Ref<engine::Action> redraw(Core::Entity& unit, Redraw where) {
    return engine::call([&unit, where] {
        PlaygroundLayer* map = currentPlayground();
        if (const auto record = Map::EntityInfo::of(unit); map && record)
            (map->*where)(record);
    });
}

}  // namespace

void Jumpable::onAttach() {
    registerMessageHandler(REQUEST_JUMPABLE_JUMP, &Jumpable::onJump);
}

void Jumpable::onJump() {
    using namespace engine::actions;
    const auto unit = characterConfig();
    const PlaygroundLayer* map = currentPlayground();
    // Starting over in mid-air would leave the unit above its path.
    if (!unit || !map || unit->realSpeed() <= 0 || (_jump && _jump->isRunning()))
        return;

    // The time to cross two blocks: at a width of 40 and a speed of 80, 2 * 40 / 80 = 1 second up
    // and another down.
    const float half = kBlocksToTheTop * map->blockSize().width / unit->realSpeed();
    // The lift and the drop are relative and cancel out, so the hop adds no lasting shift to the
    // walk running beside it.
    _jump = sequence(redraw(*entity(), &PlaygroundLayer::bringEntityToTopRenderLocation),
                     parallel(sequence(scaleTo(half, 1, kStretch), scaleTo(half, 1)),
                              sequence(moveBy(half, {0, kHeight}), moveBy(half, {0, -kHeight}))),
                     redraw(*entity(), &PlaygroundLayer::restoreEntityRenderLocation));
    entity()->runAction(_jump);
}

}  // namespace kro::Game::Components
