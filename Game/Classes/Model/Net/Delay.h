#pragma once

#include <chrono>
#include <thread>

namespace kro::Game::Model::Data {

/// Puts the calling thread to sleep, in real time. Not for the game thread, which must keep drawing.
inline void Delay(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace kro::Game::Model::Data
