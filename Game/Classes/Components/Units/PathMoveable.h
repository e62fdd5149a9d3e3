#pragma once

#include <functional>
#include <vector>

#include "Components/Common/GameComponent.h"

namespace kro::Game::Components {

/// Walks its entity along a list of points, each segment a frame after the last. A repeated point marks a wall jump.
class PathMoveable : public GameComponent {
protected:
    void onAttach() override;

private:
    void onStartPath(const Core::Message& message);
    void onStop();
    void onBuildingRelocated(const Core::Message& message);
    void performNextPath(std::size_t index);
    void arrive();

    std::vector<engine::Point> _path;
    std::function<void()> _completion;
    WeakEntity _target;
    float _speed = 0;
    engine::Ref<engine::Action> _nextSegment;  ///< Set between two segments.

    // The behaviour trees keep track of their path requests with these.
    int _pathId = 0;
    bool _pathCalcing = false;
    bool _moving = false;
};

}  // namespace kro::Game::Components
