#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// The stone embedded in a building, if any. Red adds life, purple quickens the attack, and blue works only through
/// the value that the damage side reads.
class MagicStone : public GameComponent {
public:
    /// The table's effect for this colour and level; 0 without a stone.
    float magicStoneValue() const;

protected:
    void onAttach() override;

private:
    void onNOTIRICATION_MAGIC_STONE_TO_ATTACKER();

    std::string _stoneType;
    int _stoneLevel = 0;
};

}  // namespace kro::Game::Components
