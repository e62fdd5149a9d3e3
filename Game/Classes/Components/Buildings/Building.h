#pragma once

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// The main component of all that stands on the map's cells: buildings, traps and obstacles. It keeps the status and
/// the overlay, and turns the model's events into looks.
class Building : public GameComponent, public Core::DynamicCreationSupport {
public:
    void setProperty(const std::string& key, const FptNode& node) override;

private:
    // Building.cpp

    void onAttach() override;
    void describe(Core::LayoutBindings& layout) override;

    void setStatus(Model::BuildingStatus status);
    void runStatusAnimation(const Model::BuildingConfigElement& building, Model::BuildingStatus status);
    void setRangesVisible(bool visible);
    engine::Point center() const;
    engine::Point hitPosition() const;

    void onEntityDie(const Core::Message& message);
    void onEndMoveBuilding(const Core::Message& message);
    void makeSureUICreate();
    void eraseUI();
    void collect();

    // BuildingEvents.cpp

    void registerModelEvents();
    void onRemainTime(const Core::Message& event);
    void onUpgradeCompleted(const Core::Message& event);
    void onCanceled(const Core::Message& event);
    void startLight(const Core::Message& event);
    void endLight(const Core::Message& event);
    void onBeginBoost(const Core::Message& event);
    void onEndBoost(const Core::Message& event);
    void onNOTIFY_MAGICSTONE_EMBED(const Core::Message& event);
    void onNOTIFY_MAGICSTONE_REMOVE(const Core::Message& event);
    void announceMagicStone();
    void onUpdateMagicStoneEffect();

    Model::BuildingClass _class = Model::BuildingClass::None;
    Model::BuildingStatus _status = Model::BuildingStatus::Invalid;
    engine::Size _size;
    engine::Size _sizeInMap;
    float _remainTime = 0;
    bool _canWork = true;
    bool _lit = false;  ///< The animation of training or research runs.
    bool _recovering = false;
    bool _boosted = false;
    std::shared_ptr<Core::Entity> _overlay;
};

}  // namespace kro::Game::Components
