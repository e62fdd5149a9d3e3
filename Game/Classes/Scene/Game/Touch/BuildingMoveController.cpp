/*
 * Carries a group of buildings through rounds of change, each closed by finish or cancel. The
 * first offset or rotate of a round fires the begin handler through beginChange, and offsetEach
 * then moves the group as one or not at all. finish puts the group down if every spot is valid and
 * otherwise leaves it hanging for another round. The constructor and destructor bracket the whole
 * time with beginMove and endMove.
 */
#include "Scene/Game/Touch/BuildingMoveController.h"

#include <algorithm>

#include "Components/ComponentNames.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Core/Entity.h"

namespace kro::Game::Playground {

using namespace Components;

BuildingMoveController::BuildingMoveController(Map::BuildingList buildings) : _buildings(std::move(buildings)) {
    for (const auto& building : _buildings)
        building->beginMove();
}

BuildingMoveController::~BuildingMoveController() {
    for (const auto& building : _buildings)
        building->endMove();
}

void BuildingMoveController::offset(Cell cells) {
    beginChange();
    if (offsetEach([cells](const Map::BuildingInfo&) { return cells; }))
        _totalOffset += cells;
}

void BuildingMoveController::rotate() {
    beginChange();
    const Cell pivot = _buildings[_buildings.size() / 2]->cell();
    // The pivot's arm is zero, so it stays. For (10, 5), (11, 5), (12, 5) the first has arm (-1,
    // 0) and moves by (1, -1) to (11, 4), and the last ends on (11, 6).
    offsetEach([pivot](const Map::BuildingInfo& building) {
        const Cell arm = building.cell() - pivot;
        return Cell{arm.y, arm.x} - arm;
    });
    _hung = true;
}

bool BuildingMoveController::finish() {
    const bool placed = std::ranges::all_of(_buildings, &Map::BuildingInfo::isValidLocation);
    // Read before the reset below. It is a net shift, so 2 cells out and 2 back count as not
    // moved.
    const bool moved = _totalOffset != Cell{};
    if (placed) {
        for (const auto& building : _buildings) {
            building->place(/*revert=*/false);
            building->entity()->sendMessage(REQUEST_OBJECT_PLAY_EFFECT,
                                            {{PARAMETER_EFFECT_TYPE, Model::EffectType::Placing}});
        }
        _totalOffset = {};
        engine::log::debug("Move finish can place,set hung false");
    } else {
        engine::log::debug("Move finish can't place,set hung true");
        for (const auto& building : _buildings)
            building->entity()->sendMessage(REQUEST_PLAY_EFFECT_BY_NAME, {{PARAMETER_EFFECT_NAME, "Illegal Position"}});
    }
    // Settled before the handler runs, since the handler may let go of this controller.
    _hung = !placed;
    _firstChange = true;
    if (_onFinished)
        _onFinished(placed, moved, _buildings);
    return placed;
}

void BuildingMoveController::cancel() {
    for (const auto& building : _buildings)
        building->place(/*revert=*/true);
    _totalOffset = {};
    _firstChange = true;
    _hung = false;
    if (_onCanceled)
        _onCanceled(_buildings);
}

void BuildingMoveController::beginChange() {
    if (!std::exchange(_firstChange, false))
        return;
    _totalOffset = {};
    if (_onBegin)
        _onBegin(_buildings, _hung);
}

bool BuildingMoveController::offsetEach(const std::function<Cell(const Map::BuildingInfo&)>& offsetOf) {
    const auto staysOnMap = [&](const auto& building) { return building->canOffset(offsetOf(*building)); };
    // The whole group is tested before the first building moves, so a refusal leaves nothing to
    // undo.
    if (!std::ranges::all_of(_buildings, staysOnMap))
        return false;

    bool allValid = true;
    // The &= does not short-circuit, so buildings after an invalid one still move and the group
    // keeps its shape.
    for (const auto& building : _buildings)
        allValid &= building->offset(offsetOf(*building));
    if (!allValid) {
        for (const auto& building : _buildings)
            building->setBoxColor(/*invalid=*/true);
    }
    return true;
}

}  // namespace kro::Game::Playground
