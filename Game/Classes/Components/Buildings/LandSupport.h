#pragma once

#include "Components/Common/GameComponent.h"
#include "Engine/Nodes/Sprite.h"

namespace kro::Game::Components {

/// Makes the patch of ground under a building, which the map takes into its ground layer.
class LandSupport : public GameComponent {
public:
    /// False when no sprite can be made.
    bool initWithContainer(const std::shared_ptr<Core::ComponentContainer>& container, const FptNode& node) override;
    void setProperty(const std::string& key, const FptNode& node) override;

private:
    void dressForLevel();

    std::string _modelName;
    std::shared_ptr<engine::Sprite> _land;
};

}  // namespace kro::Game::Components
