#pragma once

#include <string>
#include <vector>

#include "Components/Common/GameComponent.h"
#include "Scene/Game/Map/Coordinates.h"

namespace kro::Game::Components {

/// The people of the own village. A builder (type "worker") walks to a building site, hammers there and goes home; a
/// villager strolls about and now and then calls at the town hall.
class Worker : public GameComponent {
public:
    void setProperty(const std::string& key, const FptNode& node) override;

    Model::CharacterStatus characterStatus() const { return _status; }

protected:
    void onAttach() override;

private:
    using Path = std::vector<engine::Point>;

    bool isBuilder() const { return _type == "worker"; }
    Location currentLocation() const;
    void setCharacterStatus(Model::CharacterStatus status);

    void onREQUEST_WORKER_MOVE_TO_BUILDING(const Core::Message& message);
    void onNOTIFICATION_BUILDING_RELOCATED(const Core::Message& message);
    void requestMove(Core::Parameters parameters = {}) const;
    void walk(Path path, float speed, std::function<void()> onArrival) const;

    Path pathToTarget(const Core::Message& request) const;
    /// A step to a free location in front of the target.
    Path findFamerPath(const Core::Entity& target) const;
    Path strollingPath(bool stuck) const;

    void arrive(float speed);
    void work(float seconds);
    void rest(float seconds, float speed);
    void visitTownHall(float delay, float speed);
    void stayInTownHall(Location gate, float speed);

    std::string _type;
    float _strollSpeed = 0;
    bool _isGirl = false;
    Model::CharacterStatus _status = Model::CharacterStatus::Invalid;
    WeakEntity _target;
    bool _goingHome = false;
};

}  // namespace kro::Game::Components
