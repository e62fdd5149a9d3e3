#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// A tree, stone or the like: it calls a builder when its clearing starts, and leaves the map when that is done.
class Obstacle : public GameComponent {
private:
    void onAttach() override;
    void onCleanStart(const Core::Message& event);
    void onClearCompleted(const Core::Message& event);
    void announceGems(int gems) const;
};

}  // namespace kro::Game::Components
