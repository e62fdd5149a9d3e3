#pragma once

#include "Components/Common/GameComponent.h"

namespace engine {
class Node;
}

namespace kro::Game::Components {

/// Flies a projectile from its shooter to the hit point, and there asks its own entity's damage maker for the hit. The
/// entity lives for this one shot.
class Bullet : public GameComponent {
public:
    void setProperty(const std::string& key, const FptNode& node) override;

    /// In radians, clockwise from +x, above 0 and up to a full turn.
    static float flightAngle(engine::Point course);

protected:
    void onAttach() override;

private:
    enum class PathStyle { Straight, Arc };

    /// The shooter is held until the arrival, so a shot still hits after its shooter has died.
    struct Shot {
        std::shared_ptr<Core::Entity> shooter;
        std::weak_ptr<Core::Entity> target;
        int hitValue = 0;
        engine::Point hitOffset;
    };

    void onREQUEST_BULLET_FIRE(const Core::Message& message);
    void onWillMoveToPosition(const Core::Message& message);

    /// False when there is nothing to fly with or to.
    bool launch(Shot shot, engine::Node& sprite);
    void fly(engine::Node& sprite, engine::Point hitPoint, float seconds, Shot shot);
    void arrive(const Shot& shot, engine::Point place);

    PathStyle _pathStyle = PathStyle::Straight;
};

}  // namespace kro::Game::Components
