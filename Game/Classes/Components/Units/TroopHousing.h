#pragma once

#include <vector>

#include "Components/Common/GameComponent.h"
#include "Scene/Game/Map/Coordinates.h"

namespace kro::Game::Components {

/// An army camp. It takes troops in and keeps them wandering between its free locations.
class TroopHousing : public GameComponent {
public:
    void onActive() override { reloadUsedBlockIndexies(); }

protected:
    void onAttach() override;

private:
    using Troop = std::shared_ptr<Core::Entity>;
    using Path = std::vector<engine::Point>;

    void onNOTIFICATION_TROOP_HOUSING_ADD_WARRIOR(const Core::Message& message);
    void onNOTIFICATION_BUILDING_RELOCATED(const Core::Message& message);
    void onNOTIFICATION_TROOP_HOUSING_CELEBRATE();

    void reloadUsedBlockIndexies();
    int remainingSpace() const;
    Location randomSpace() const;

    /// One turn of wandering: a pause, a walk and then the next turn.
    void randomMove(const Troop& troop);
    /// The same as a callback, which holds neither the camp nor the troop.
    std::function<void()> nextTurn(const Troop& troop);
    Path pathToCamp(const Troop& troop) const;
    Path pathToNearestSpace(Core::Entity& troop, Location from) const;
    /// The request to walk a path and then wander.
    Core::Parameters walk(const Troop& troop, Path path);

    std::vector<Troop> _warriors;
    std::vector<Location> _spaces;
};

}  // namespace kro::Game::Components
