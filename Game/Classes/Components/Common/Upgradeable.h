#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// Owns the level of a building, a trap or a unit, and dresses the entity for it.
class Upgradeable : public GameComponent {
private:
    void onAttach() override;
    void onUpgradeCompleted(const Core::Message& event);

    /// A level above the highest is ignored. Setting the same level again dresses the entity again.
    void setLevel(int level);

    int _level = 0;
    std::int64_t _experience = 0;
};

}  // namespace kro::Game::Components
