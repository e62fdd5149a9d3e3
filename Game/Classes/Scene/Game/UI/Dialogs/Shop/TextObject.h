#pragma once

#include <string>

#include "Engine/Base/Object.h"

namespace kro::Game::UI {

/// A text that a node carries as its user object, such as the colour of a stone row or the sender of a chat line.
struct TextObject : engine::Object {
    explicit TextObject(std::string value) : text(std::move(value)) {}

    std::string text;
};

}  // namespace kro::Game::UI
