#pragma once

#include <optional>
#include <vector>

#include "Components/Common/GameComponent.h"
#include "Engine/Base/Clock.h"
#include "Engine/Nodes/Sprite.h"

namespace kro::Game::Components {

/// What a producer or a storage holds. It shows how full the building is, asks the overlay for the collect button, and
/// plays the effects of collecting and looting. It follows the model and never changes it.
class Storage : public GameComponent {
public:
    /// False for a building without a configuration.
    bool initWithContainer(const std::shared_ptr<Core::ComponentContainer>& container, const FptNode& node) override;
    void setProperty(const std::string& key, const FptNode& node) override;
    void onActive() override;

private:
    void onResourceChanged(const Core::Message& event);
    void onShowResourceFull(const Core::Message& event);
    void onTotalMaxResourceChanged(const Core::Message& event);
    void onResourceCollected(const Core::Message& event);
    void onNOTIFICATION_ENTITY_LIFE_CHANGED(const Core::Message& message);

    /// The stored amount that an event is about; null when that is another building's, or of a type not held here.
    int* amountNamedBy(const Core::Message& event);
    int levelValue(Model::LevelSpecifiedDataType type) const;
    bool isProducer() const;
    int getMaxResources() const;

    /// Refreshes the look, and with it the collect button.
    void updateResource();
    /// False for a building whose look does not show its amount.
    bool showFillLevel();

    std::shared_ptr<Model::BuildingConfigElement> _config;
    StoredResources _resources;

    std::vector<engine::Ref<engine::Sprite>> _sprites;
    int _frameCount = 0;
    std::string _pattern;  ///< Makes a frame's name of the export name and a number from 1.

    int _initialAmount = 0;
    int _stolenSinceEffect = 0;
    std::optional<engine::Clock::Duration> _lastStealEffect;
};

}  // namespace kro::Game::Components
