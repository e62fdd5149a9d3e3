/*
 * Lays coloured tiles over the cells that buildings take up and lets them pulse. resetOutsideBox
 * builds the tiles and the map from cell to building out of the current building list. A scheduled
 * makeEffectOutside then moves _outsidePulse up and down, and fadeTiles turns it into opacity. At
 * home the tiles go after one pulse; in a battle they pulse until a troop has been placed.
 */
#include <set>

#include "Scene/Battle/BattleManager.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/SceneOwner.h"

namespace kro::Game {

namespace {

constexpr std::string_view kPulseSelector = "makeEffectOutside";
constexpr int kPulseStep = 2;
constexpr int kPulsePeak = 46;

/// The user data of the overlay's sprites.
enum TileKind { kFill, kBorder };

struct BorderSide {
    Cell toward;
    std::string_view frame;
};

constexpr std::string_view kFillFrame = "land/buildings_1547_2";
constexpr std::array kBorderSides{
    BorderSide{{-1, 0}, "land/bian_1"},
    BorderSide{{0, -1}, "land/bian_2"},
    BorderSide{{1, 0}, "land/bian_3"},
    BorderSide{{0, 1}, "land/bian_4"},
};

void fadeTiles(const engine::Node& overlay, int pulse) {
    // In a battle the overlay stays for long, so its fill is fainter.
    constexpr int kBattleDimming = 3;
    // At 44, the highest pulse that gets drawn when counting from 0, a border has opacity 88 and
    // the fill 44 at home, or 44 / 3 = 14 in a battle.
    const int fill = isOwnerLocal() ? pulse : pulse / kBattleDimming;
    for (engine::Node* tile : overlay.getChildren())
        tile->setOpacity(static_cast<std::uint8_t>(tile->getUserData() == kBorder ? pulse * 2 : fill));
}

}  // namespace

void PlaygroundLayer::removeOutsideBox() {
    _outsideNode->removeAllChildren();
    _outsideBoxMap.clear();
}

void PlaygroundLayer::resetOutsideBox(bool red) {
    removeOutsideBox();
    // Being a set, it gives a cell shared by two buildings just one fill tile. In the map the
    // building listed last wins such a cell.
    std::set<Cell> covered;
    for (const auto& building : buildings()) {
        for (const Location location : building->boxBlockIndexies()) {
            covered.insert(cellOf(location));
            _outsideBoxMap[cellOf(location)] = building;
        }
        for (const Location location : building->usedBlockIndexies())
            covered.insert(cellOf(location));
    }

    const auto addTile = [&](Cell cell, std::string_view frame, TileKind kind) {
        if (engine::Sprite* tile = _outsideNode->addChild(engine::Sprite::createWithSpriteFrameName(frame))) {
            tile->setAnchorPoint({0.5F, 0});
            tile->setPosition(blockPositon(locationOf(cell)));
            tile->setUserData(kind);
            tile->setColor(red ? engine::kRed : engine::kWhite);
        }
    };
    for (const Cell cell : covered)
        addTile(cell, kFillFrame, kFill);
    for (const BorderSide& side : kBorderSides) {
        for (const Cell cell : covered) {
            // A border is drawn only towards an uncovered cell. If (5, 5) and (6, 5) are covered,
            // each gets three borders and none lies between them.
            if (!covered.contains(cell + side.toward))
                addTile(cell, side.frame, kBorder);
        }
    }
    fadeTiles(*_outsideNode, _outsidePulse);
}

// The rate is in ticks per second. Starting upwards from 0, a pulse takes 23 ticks to 46, 23 back
// to 0 and one more to end.
void PlaygroundLayer::showFadeOfOutside(bool red, float rate) {
    resetOutsideBox(red);
    unschedule(kPulseSelector);
    schedule(kPulseSelector, {.interval = 1 / rate}, [this](float) { makeEffectOutside(); });
    if (_outsidePulse > 0)
        _outsideRising = true;
}

void PlaygroundLayer::hideOutside(bool red) {
    if (_outsidePulse > 0) {
        _outsideRising = false;
        _outsidePulse = 0;
    }
    // With the pulse at 0 the new tiles are fully transparent, but the map from cell to building
    // is up to date.
    resetOutsideBox(red);
}

void PlaygroundLayer::makeEffectOutside() {
    _outsidePulse += _outsideRising ? kPulseStep : -kPulseStep;
    if (_outsidePulse < 0) {
        // Before the first troop of a battle it pulses on and on.
        if (isOwnerLocal() || Battle::BattleManager::sharedInstance()->isTroopPlaced()) {
            unschedule(kPulseSelector);
            _outsideNode->removeAllChildren();
        }
        _outsidePulse = 0;
        _outsideRising = true;
    } else if (_outsidePulse == 0 || _outsidePulse >= kPulsePeak) {
        _outsideRising = false;
    } else {
        fadeTiles(*_outsideNode, _outsidePulse);
    }
}

}  // namespace kro::Game
