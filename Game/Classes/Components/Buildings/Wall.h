#pragma once

#include <vector>

#include "Components/Common/GameComponent.h"
#include "Scene/Game/Map/BuildingInfo.h"

namespace kro::Game::Components {

/// Joins a piece of wall to its neighbours. A piece shows its links to the cells behind it, at x - 1 and y - 1, so a
/// change on one cell concerns the piece there and the two in front.
class Wall : public GameComponent {
private:
    void onAttach() override;
    void onPlaced();
    void onBeginMove(const Core::Message& message);
    void onEndMove();
    void connLimitWall(const Core::Message& message);
    void updateComlpete(const Core::Message& event);
    void onDeselected();

    /// `_lastCell` for a piece that is not on the map.
    Cell cell() const;
    void enterGrid() const;
    /// Refreshes the pieces around the cells left behind and around the own one, where the piece now stays.
    void settle();

    /// The cells that the piece has left in the move or rotation under way.
    std::vector<Cell> _concernPositions;
    Cell _lastCell;
};

}  // namespace kro::Game::Components
