#include "NativeEntry.h"

#include <memory>

#include "Engine/Application/Director.h"
#include "GameApplication.h"

namespace kro::Game::Native {
namespace {

/// Never destroyed by the exit of the process, which takes the game's other static objects down in no useful order.
std::unique_ptr<GameApplication>& application() {
    static auto& instance = *new std::unique_ptr<GameApplication>;
    return instance;
}

}  // namespace

void init(engine::Size surface) {
    if (engine::Director::shared().getGLView())
        return;
    engine::GLView::shared().setFrameSize(surface);
    application() = std::make_unique<GameApplication>();
    application()->run();
}

void pause() {
    if (application())
        application()->applicationDidEnterBackground();
}

void resume() {
    if (application())
        application()->applicationWillEnterForeground();
}

void shutDown() {
    application().reset();
}

}  // namespace kro::Game::Native
