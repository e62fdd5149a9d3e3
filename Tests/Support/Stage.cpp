/*
 * Runs the engine in a headless window on a frozen clock, so that a test decides when time passes.
 * Construction resets the director, seeds the random numbers and runs a first frame; after that,
 * game time moves only by the seconds given to `frameOf`, through which the other frame calls go.
 * Touches, keys and text are fed straight to the engine's own handlers. Stages share the director,
 * the clock and the window, so only one can live at a time.
 */
#include "Tests/Support/Stage.h"

#include <cmath>
#include <stdexcept>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>

#include "Desktop/Window.h"
#include "Engine/Base/Random.h"
#include "Engine/Base/Text.h"
#include "Engine/Graphics/Renderer.h"
#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Graphics/TextureCache.h"
#include "Engine/Nodes/TextField.h"

namespace kro::Testing {
namespace {

using namespace engine;

constexpr std::uint64_t kSeed = 1;

/// Opening a context is slow, so one window serves every stage of its size in the process.
std::optional<Desktop::Window>& sharedWindow() {
    // Allocated and never deleted, so no destructor runs for the window when the process exits.
    static auto& window = *new std::optional<Desktop::Window>;
    return window;
}

void openWindow(Size size) {
    if (sharedWindow() && sharedWindow()->size() == size)
        return;
    // Nobody pumps events here, so SDL must not turn the signal that ends a test into one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Replaces a window of another size; the old one is destroyed before the new one is made.
    sharedWindow().emplace(Desktop::Window::Options{
        .width = static_cast<int>(size.width), .height = static_cast<int>(size.height), .headless = true});
    sharedWindow()->keepDriverLoaded();
}

// World y runs upwards and pixel y downwards. With a design height of 100 and a scale of 2, (10,
// 30) becomes (20, 140).
Point toPixel(Point world) {
    const GLView& view = GLView::shared();
    return {world.x * view.getScaleX(), (view.getDesignSize().height - world.y) * view.getScaleY()};
}

Clock::Duration toTicks(double seconds) {
    return std::chrono::round<Clock::Duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

Stage::Stage(Size size, Launch launch) {
    Director& director = Director::shared();
    director.reset();
    Clock::freeze();
    Random::shared().seed(kSeed);
    openWindow(size);
    Renderer::shared().setRasterising(false);
    GLView::shared().setFrameSize(size);
    if (launch == Launch::EmptyScene) {
        director.setGLView(&GLView::shared());
        director.setAnimationInterval(1.0 / kFramesPerSecond);
        director.runWithScene(make<Scene>());
    }
    director.runFrame();
}

Stage::~Stage() {
    // The director goes down while the clock still stands.
    Director::shared().reset();
    Clock::unfreeze();
}

Desktop::Window& Stage::window() const {
    return *sharedWindow();
}

void Stage::frames(int count) {
    for (int i = 0; i < count; ++i)
        frameOf(1.0 / kFramesPerSecond);
}

void Stage::advance(double seconds) {
    constexpr double kRoundingSlack = 1e-3;
    // Rounds up to whole frames. At thirty a second, 0.51 s is 15.3 and gives 16 frames, while a
    // product of 15.0000001, off only by floating point, gives 15 thanks to the slack.
    frames(static_cast<int>(std::ceil(seconds * kFramesPerSecond - kRoundingSlack)));
}

// The step is the difference of two rounded totals. In nanoseconds, starting from zero, the first
// thirtieth of a second is 33,333,333 and the second 33,333,334, so the errors don't add up.
void Stage::frameOf(double seconds) {
    // Rounding the total and not each step keeps thirty frames exactly one second.
    Clock::advance(toTicks(_time + seconds) - toTicks(_time));
    _time += seconds;
    Director::shared().runFrame();
}

void Stage::runUntil(const std::function<bool()>& condition, std::chrono::seconds patience, std::string_view what) {
    using namespace std::chrono_literals;
    // Measured in real time, because the engine's clock is frozen and would never reach a
    // deadline.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(std::string(what));
        std::this_thread::sleep_for(100us);
        // Lets the engine work through what other threads have finished without moving game time.
        frameOf(0);
    }
}

void Stage::touchDown(Point point, int finger) {
    GLView::shared().handleTouch(TouchPhase::Began, finger, toPixel(point));
}

void Stage::touchMove(Point point, int finger) {
    GLView::shared().handleTouch(TouchPhase::Moved, finger, toPixel(point));
}

void Stage::touchUp(Point point, int finger) {
    GLView::shared().handleTouch(TouchPhase::Ended, finger, toPixel(point));
}

// Both touches arrive with no frame between them.
void Stage::tap(Point point) {
    touchDown(point);
    touchUp(point);
}

void Stage::tap(const Node& node) {
    tap(node.convertToWorldSpace(node.getContentSize().center()));
}

void Stage::pressBack() {
    Director::shared().keyDispatcher().dispatch(Key::Back);
}

void Stage::type(std::string_view text) {
    for (const char32_t character : decodeUtf8(text)) {
        // Looked up for each character, since typing one may move or drop the focus.
        const Ref<TextField> field = TextField::focused();
        // A failed assertion returns from this function, so the rest of the text isn't typed.
        ASSERT_TRUE(field) << "no text field has the keyboard";
        if (character == U'\b')
            field->deleteBackward();
        else
            field->insertText(encodeUtf8({&character, 1}));
    }
}

void Stage::drag(Point from, Point to, int steps) {
    touchDown(from);
    for (int step = 1; step <= steps; ++step) {
        // With 4 steps from 0 to 100 the finger stops at 25, 50, 75 and 100, one frame each, so it
        // is already at `to` when it lifts.
        touchMove(lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
        frame();
    }
    touchUp(to);
}

Image Stage::capture() const {
    return window().capture();
}

Color4 Stage::pixel(Point point) const {
    const Point at = toPixel(point);
    // The row above the point's lower edge. At world y 0 with a height of 100 and a scale of 2,
    // `at.y` is 200 and the row 199, the last one; plain truncation would fall outside the image.
    return capture().at(static_cast<int>(at.x), static_cast<int>(std::ceil(at.y)) - 1);
}

void Stage::screenshot(const std::filesystem::path& pngFile) const {
    EXPECT_TRUE(window().saveScreenshot(pngFile));
}

int Stage::drawCalls() const {
    return Renderer::shared().getDrawCallCount();
}

SpriteFrame* Stage::addFrame(std::string_view name, Size size, Color4 color) {
    const auto texture =
        Texture::createWithImage(Image(static_cast<int>(size.width), static_cast<int>(size.height), color));
    const auto frame = make<SpriteFrame>(texture, Rect{{}, size});
    // Both caches get the same name, so the image can be found as a texture or as a frame.
    TextureCache::shared().add(texture, name);
    SpriteFrameCache::shared().add(frame, name);
    return frame;
}

}  // namespace kro::Testing
