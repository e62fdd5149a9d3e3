/*
 * Turns an offset into an angle, an angle into one of six drawn directions, and a direction with
 * an action into an animation name. The functions keep no state.
 */
#include "Components/Units/Direction.h"

#include <array>
#include <cmath>
#include <numbers>

namespace kro::Game::Components {
namespace {

using namespace Direction;
using std::numbers::pi;

// Reaches from the end of the sector before it up to, but not including, `end`.
struct Sector {
    double end;
    int direction;
};

// Has to stay sorted by `end`, as the first match wins. The sideways views cover π/4 each, the
// four slanted ones 3π/8.
constexpr std::array kSectors{
    Sector{pi / 8, kHorizontal | kRight},    Sector{pi / 2, kUp | kRight},      Sector{7 * pi / 8, kUp | kLeft},
    Sector{9 * pi / 8, kHorizontal | kLeft}, Sector{3 * pi / 2, kDown | kLeft}, Sector{15 * pi / 8, kDown | kRight},
};

}  // namespace

float angleOf(engine::Point offset) {
    if (offset.x == 0)
        return static_cast<float>(offset.y >= 0 ? pi / 2 : 3 * pi / 2);
    // `atan` only covers the right half, so the left gets π and the lower right 2π: (-1, 1) gives
    // -π/4 + π = 3π/4.
    const double turn = offset.x < 0 ? pi : offset.y < 0 ? 2 * pi : 0;
    return static_cast<float>(static_cast<double>(std::atan(offset.y / offset.x)) + turn);
}

int directionOf(float angle) {
    for (const Sector& sector : kSectors) {
        if (static_cast<double>(angle) < sector.end)
            return sector.direction;
    }
    // From 15π/8 on, the circle closes into the first sector.
    return kHorizontal | kRight;
}

// A direction of 0 gives ".down.right", so a unit that was never turned still has an animation.
std::string animationName(std::string_view action, int direction) {
    std::string name(action);
    if (direction & kUp)
        name += ".up";
    else if (direction & kDown || direction == 0)
        name += ".down";
    else if (direction & kHorizontal)
        name += ".horizontal";
    return name + (direction & kLeft ? ".left" : ".right");
}

std::string_view actionOf(Model::CharacterStatus status) {
    using enum Model::CharacterStatus;
    switch (status) {
        case Walking: return "walk";
        case Attacking: return "attack";
        case Attacking2: return "attack2";
        case Idle: return "idle";
        case Celebrate: return "celebrate";
        case Building: return "build";
        case Building2: return "build2";
        default: return {};
    }
}

}  // namespace kro::Game::Components
