#pragma once

#include <string>
#include <vector>

#include "Engine/Graphics/SpriteFrame.h"
#include "KroFramework/Core/ObjectContrainer.h"
#include "KroFramework/Fptree/FptNode.h"

namespace kro::Game::Components {

/// A ring of pictures of a turret, one for each direction, with the rings of whatever turns along with it.
class BarrelFrames {
public:
    /// `nodeName` names the sprite that shows the ring, and `flips` the frames that it shows mirrored.
    BarrelFrames(const FptNode& node, std::string nodeName, int count, std::vector<int> flips);

    int count() const { return static_cast<int>(_frames.size()); }
    float angelPerFrame() const;

    /// Shows the frame that a turn has reached at `progress`, from 0 to 1.
    void update(const Core::ObjectContrainer& nodes, float progress, int from, int to) const;

    /// That frame in a ring of `count`. A turn goes the shorter way, and the direct way on a tie.
    static int frameOfTurn(int count, float progress, int from, int to);

    /// The frame of a ring of `count` that faces `angle`, where frame 0 faces `start` (both in radians).
    static int frameOfAngle(int count, float angle, float start);

private:
    std::vector<engine::Ref<engine::SpriteFrame>> _frames;
    std::vector<BarrelFrames> _subFrames;
    std::string _nodeName;
    std::vector<int> _flips;
};

}  // namespace kro::Game::Components
