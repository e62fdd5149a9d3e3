#pragma once

#include <string>
#include <string_view>

#include "Components/ComponentNames.h"

namespace kro::Game::Components {

/// The bits of `ENTITY_PROPERTY_CURRENT_DIRECTION`. A direction has one side and one of the other three; 0 is none yet.
namespace Direction {
inline constexpr int kLeft = 1;
inline constexpr int kRight = 2;
inline constexpr int kHorizontal = 4;
inline constexpr int kUp = 8;
inline constexpr int kDown = 16;
}  // namespace Direction

/// In radians, counter-clockwise from the right, from 0 to 2π. No offset at all counts as straight up.
float angleOf(engine::Point offset);

/// Which of the six ways that units are drawn shows an angle best.
int directionOf(float angle);

/// The animation of an action in a direction, such as "walk.up.left".
std::string animationName(std::string_view action, int direction);

/// The action that shows a status, such as "walk"; empty for a status that nothing shows.
std::string_view actionOf(Model::CharacterStatus status);

}  // namespace kro::Game::Components
