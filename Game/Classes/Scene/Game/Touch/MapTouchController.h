#pragma once

#include "Engine/Base/Object.h"
#include "Engine/Input/Touch.h"
#include "KroFramework/Core/MessageSupport.h"

namespace kro::Game {
class PlaygroundLayer;
}

namespace kro::Game::Playground {

/// What gives touches on the map their meaning. The playground owns one at a time and passes all its messages on to it.
class MapTouchController : public engine::Object, public engine::TouchDelegate, public Core::MessageSupport {
public:
    /// Takes touches just before the camera does, and leaves them to it as well.
    void startListening();
    void stopListening();

protected:
    explicit MapTouchController(PlaygroundLayer& playground) : _playground(playground) {}

    PlaygroundLayer& _playground;
};

}  // namespace kro::Game::Playground
