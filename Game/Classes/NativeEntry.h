#pragma once

#include "Engine/Base/Geometry.h"

/// What a host calls, on the thread that has the GL context. The library's exports come down to these.
namespace kro::Game::Native {

/// The first call launches the game; a surface that is made again changes nothing.
void init(engine::Size surface);

/// These do nothing before the launch.
void pause();
void resume();

/// Joins the game's threads and frees all that it holds. After it, `init` launches afresh.
void shutDown();

}  // namespace kro::Game::Native
