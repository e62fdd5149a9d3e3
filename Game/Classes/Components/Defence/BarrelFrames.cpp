/*
 * Turns an angle or the progress of a turn into a picture on a turret's sprite. A ring loads its
 * pictures on construction and builds the rings below it with the same count and flips, so one
 * pair of frame numbers drives them all. The static functions work on plain numbers and touch no
 * sprite; update asks frameOfTurn for the frame and then hands the same turn down.
 */
#include "Components/Defence/BarrelFrames.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <boost/format.hpp>

#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Nodes/Sprite.h"
#include "KroFramework/Utilities/ValueConversions.h"

namespace kro::Game::Components {

BarrelFrames::BarrelFrames(const FptNode& node, std::string nodeName, int count, std::vector<int> flips)
    : _nodeName(std::move(nodeName)), _flips(std::move(flips)) {
    if (const auto pattern = node.get_optional<std::string>("template")) {
        // With the error bits off, a pattern without a placeholder does not throw. Pictures are
        // numbered from 1 but stored from 0, so picture 1 is frame 0.
        boost::format name;
        name.exceptions(boost::io::no_error_bits);
        name.parse(*pattern);
        for (int number = 1; number <= count; ++number)
            _frames.emplace_back(engine::SpriteFrameCache::shared().get((name.clear() % number).str()));
    }
    // The first ring below "barrel" uses the sprite "barrel1", the second "barrel2". The member
    // _flips is passed on because the parameter has been moved from.
    for (const auto& [key, ring] : node.child("subFrames"))
        _subFrames.emplace_back(ring, _nodeName + std::to_string(_subFrames.size() + 1), count, _flips);
}

float BarrelFrames::angelPerFrame() const {
    return static_cast<float>(2 * std::numbers::pi / std::max(count(), 1));
}

// The count must be above 0, since wrapping divides by it; update skips an empty ring for that
// reason.
int BarrelFrames::frameOfTurn(int count, float progress, int from, int to) {
    // A turret at rest may stand on a frame number outside the ring.
    const auto wrapped = [count](int frame) { return (frame % count + count) % count; };
    from = wrapped(from);
    to = wrapped(to);

    // From 34 to 2 in a ring of 36, direct is 32 and the way across the seam 4. So steps is 5,
    // both ends counted, the direction is up, and at progress 1 the result is 34 + 4, wrapped to
    // 2.
    const int direct = std::abs(to - from);
    const int steps = std::min(count - direct, direct) + 1;
    const bool goesDirect = steps == direct + 1;
    const int direction = (from < to) == goesDirect ? 1 : -1;
    const int taken = Utilities::plusHalfTruncated(static_cast<float>(steps) * progress);
    return wrapped(from + direction * (taken - 1));
}

int BarrelFrames::frameOfAngle(int count, float angle, float start) {
    constexpr double kFullTurn = 2 * std::numbers::pi;
    if (count <= 0 || !std::isfinite(angle) || !std::isfinite(start))
        return 0;
    // Each step is taken in double precision and kept in single precision, which decides the frame of an angle on the
    // edge between two.
    auto turned = static_cast<float>(angle + (kFullTurn - start));
    // A wild angle is brought within two turns first, so that the steps are few.
    if (std::abs(turned) > 2 * kFullTurn)
        turned = static_cast<float>(std::fmod(turned, kFullTurn));
    // Negative angles come first: adding a full turn to a tiny one can round up to a full turn,
    // which the second loop takes off again.
    while (turned < 0)
        turned = static_cast<float>(turned + kFullTurn);
    while (turned >= kFullTurn)
        turned = static_cast<float>(turned - kFullTurn);
    const auto perFrame = static_cast<float>(kFullTurn / count);
    // In a ring of 8 starting at 0, angle 1 is 1.27 frames along and gives frame 1. The remainder
    // catches a quotient that rounds up to count.
    return static_cast<int>(turned / perFrame) % count;
}

void BarrelFrames::update(const Core::ObjectContrainer& nodes, float progress, int from, int to) const {
    if (progress > 1)
        return;
    if (auto* sprite = nodes.getObject<engine::Sprite>(_nodeName); sprite && !_frames.empty()) {
        const int index = frameOfTurn(count(), progress, from, to);
        // Set for unflipped frames too, or the mirroring of an earlier frame would stay on.
        sprite->setFlipX(std::ranges::count(_flips, index) > 0);
        if (_frames[index])
            sprite->setDisplayFrame(_frames[index]);
    }
    for (const BarrelFrames& ring : _subFrames)
        ring.update(nodes, progress, from, to);
}

}  // namespace kro::Game::Components
