/*
 * Turns the path of one finger into placements. The start of a touch looks for a placeable point
 * near the finger and sets a 0.2 second timer. When the timer runs out, repeated placing can begin
 * and lasts until the touch ends, while a drag past the threshold stops the timer and makes the
 * touch a pan. A short touch that neither held nor panned places once as it lifts. The steps share
 * _finger, which endTouch puts back to its defaults for the next touch.
 */
#include "Scene/Game/Touch/BattleMapTouchController.h"

#include <algorithm>
#include <array>
#include <optional>

#include "Engine/Actions/Actions.h"
#include "Engine/Base/Log.h"
#include "Model/GameModel.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Battle/BattleNames.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/Touch/DragThreshold.h"

namespace kro::Game::Playground {

namespace {

constexpr float kHoldDelay = 0.2F;
constexpr float kRepeatInterval = 0.125F;
constexpr float kTapReach = 30;

// Tried in order: the point itself wins if it is free, then the diagonals, then the straight
// steps.
constexpr std::array<engine::Point, 9> kNudges{
    {{0, 0}, {20, 28}, {-20, 28}, {-20, -28}, {20, -28}, {20, 0}, {-20, 0}, {0, 28}, {0, -28}}};

/// The cell on the map's edge for one in the band around it.
std::optional<Cell> edgeCellNear(Cell cell) {
    constexpr int kLowEdge = 28;
    constexpr int kHighEdge = 72;
    constexpr int kBand = 6;
    constexpr int kCorner = 2;
    const auto between = [](int low, int value, int high) { return low < value && value < high; };
    const auto edgeNear = [&](int value) -> std::optional<int> {
        // Both ends are excluded: 23 to 27 become 28, 73 to 77 become 72, and anything else has no
        // edge nearby.
        if (between(kLowEdge - kBand, value, kLowEdge))
            return kLowEdge;
        if (between(kHighEdge, value, kHighEdge + kBand))
            return kHighEdge;
        return std::nullopt;
    };

    // The x edge goes first and covers the corners too, where y is pulled 2 cells in: (25, 50)
    // becomes (28, 50), and (75, 75) becomes (72, 70).
    if (const auto x = edgeNear(cell.x); x && between(kLowEdge - kBand, cell.y, kHighEdge + kBand))
        return Cell{*x, std::clamp(cell.y, kLowEdge + kCorner, kHighEdge - kCorner)};
    // The corners were taken above, so x must lie strictly between the edges here: (50, 25)
    // becomes (50, 28).
    if (const auto y = edgeNear(cell.y); y && between(kLowEdge, cell.x, kHighEdge))
        return Cell{cell.x, *y};
    return std::nullopt;
}

}  // namespace

BattleMapTouchController::BattleMapTouchController(PlaygroundLayer& playground)
    : MapTouchController(playground),
      _holdAction(engine::callAfter(kHoldDelay, [this] { beginHoldPlacement(); })),
      _repeatPlaceAction(engine::repeatForever(
          engine::sequence(engine::call([this] { placeCharacterInBattle(); }), engine::delay(kRepeatInterval)))) {
    using Self = BattleMapTouchController;
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_START, &Self::onNOTIFY_BATTLE_START_BATTLE);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_END, &Self::onNOTIFY_BATTLE_END_BATTLE);
    registerMessageHandler(Battle::NOTIFY_BATTLE_COMMAND_PLACE_CHARACTER,
                           &Self::onNOTIFY_BATTLE_COMMAND_PLACE_CHARACTER);
    registerMessageHandler(Battle::NOTIFY_BATTLE_SIMULATE_PLACE_CHARACTER, &Self::placeCharacterInBattle);
}

bool BattleMapTouchController::ccTouchBegan(const engine::Touch& touch) {
    engine::log::debug("=========begin touch=========");
    // One finger at a time: a second is refused until endTouch clears the first, and a replay
    // takes none.
    if (_finger.down || Model::GameModel::sharedInstance()->sceneMode() == Model::SceneMode::Replay)
        return false;
    _playground.setTouchTaken(false);
    _finger.down = true;
    _finger.start = _finger.placePos = touch.getLocation();
    // Tests and may shift placePos, so it comes after placePos is set and before the hold timer
    // can use it.
    nudgePlacePoint();
    _playground.runAction(_holdAction);
    return true;
}

void BattleMapTouchController::ccTouchMoved(const engine::Touch& touch) {
    // Updated before the early return, so the point follows the finger during a hold too, at the
    // offset found when the touch began.
    _finger.placePos = touch.getLocation() + _finger.placeOffset;
    if (_finger.holding || !isPastDragThreshold(_finger.start, touch.getLocation()))
        return;
    _finger.panning = true;
    // A pan places nothing, so the warning due at the lift is dropped along with the hold timer.
    _finger.invalidPlacement = false;
    _holdAction->stop();
}

void BattleMapTouchController::ccTouchEnded(const engine::Touch& touch) {
    engine::log::debug("=========end touch=========");
    if (_finger.invalidPlacement && !isCurrentPlaceSpell())
        showInvalidPlacement();

    // Measured from the first contact, without the nudge: 29 on both axes still passes, 30 on
    // either does not.
    const engine::Point way = touch.getLocation() - _finger.start;
    if (!_finger.holding && !_finger.panning && std::abs(way.x) < kTapReach && std::abs(way.y) < kTapReach)
        placeCharacterInBattle();
    endTouch();
}

void BattleMapTouchController::endTouch() {
    // Lifted and cancelled touches both end here. The repeating action has no end of its own, so
    // it must be stopped.
    _holdAction->stop();
    _repeatPlaceAction->stop();
    _playground.setIsProcessingInput(false);
    _finger = {};
}

void BattleMapTouchController::nudgePlacePoint() {
    const auto nudge = std::ranges::find_if(kNudges, [this](engine::Point offset) {
        return _playground.canPlaceCharacterOnPosition(_finger.placePos + offset);
    });
    if (nudge != kNudges.end())
        shiftPlacePoint(*nudge);
    else if (!extendOutLine())
        _finger.invalidPlacement = true;
}

bool BattleMapTouchController::extendOutLine() {
    const Location touched = _playground.locationOnMap(_finger.placePos);
    const std::optional<Cell> edge = edgeCellNear(cellOf(touched));
    if (!edge)
        return false;
    const auto inWorld = [this](Location location) {
        return _playground.convertToWorldSpace(_playground.blockPositon(location));
    };
    // Both points go through the same conversion, so their difference is a world offset that also
    // fits later moves of this finger.
    shiftPlacePoint(inWorld(locationOf(*edge)) - inWorld(touched));
    return true;
}

void BattleMapTouchController::shiftPlacePoint(engine::Point offset) {
    _finger.placeOffset = offset;
    _finger.placePos += offset;
}

void BattleMapTouchController::beginHoldPlacement() {
    // With nothing left to place, the touch is not taken and holding stays false.
    if (remainingCount() == 0)
        return;
    _playground.setTouchTaken(true);
    if (!_playground.canPlaceCharacterOnPosition(_finger.placePos) && !isCurrentPlaceSpell()) {
        showInvalidPlacement();
        return;
    }
    _finger.holding = true;
    _playground.setIsProcessingInput(true);
    // The sequence calls first and waits after, so placements come about 0.2, 0.325 and 0.45
    // seconds after the touch began.
    _playground.runAction(_repeatPlaceAction);
}

void BattleMapTouchController::showInvalidPlacement() {
    engine::log::debug("You can't place warrior here");
    const bool fighting = Battle::BattleManager::sharedInstance()->isLive();
    _playground.showFadeOfOutside(/*red=*/true, fighting ? PlaygroundLayer::kSlowPulse : PlaygroundLayer::kFastPulse);
    showWarning("TID_INVALID_PLACEMENT");
}

}  // namespace kro::Game::Playground
