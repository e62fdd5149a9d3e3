#include "Desktop/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <GLES2/gl2.h>
#include <SDL.h>

#include "Engine/Application/Director.h"
#include "Engine/Base/Text.h"
#include "Engine/Graphics/Renderer.h"
#include "Engine/Nodes/TextField.h"

namespace kro::Desktop {
namespace {

using engine::Director;
using engine::GLView;
using engine::Ref;
using engine::TextField;
using engine::TouchPhase;

constexpr int kMouseFinger = 0;

// Leaves room for the window's frame.
constexpr float kLargestShareOfScreen = 0.92f;

constexpr float kZoomPerNotch = 1.15f;
constexpr int kMostNotchesAtOnce = 4;
// From the pointer to each finger of a pinch. So far out, one notch moves them further than any tap may stray.
constexpr float kPinchReach = 400;

void require(bool done, std::string_view what) {
    if (!done)
        throw std::runtime_error(engine::concat("cannot ", what, ": ", SDL_GetError()));
}

[[noreturn]] void noDisplay(std::string_view cause = {}) {
    throw std::runtime_error(
        engine::concat("cannot open the display", cause.empty() ? "" : ": ", cause, "; --headless runs without one"));
}

void notify(const std::function<void()>& callback) {
    if (callback)
        callback();
}

void touch(TouchPhase phase, int x, int y) {
    GLView::shared().handleTouch(phase, kMouseFinger, {static_cast<float>(x), static_cast<float>(y)});
}

}  // namespace

struct Window::Surface {
    bool hasVideo = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Surface() {
        if (context) {
            engine::GpuResource::unloadAll();
            SDL_GL_DeleteContext(context);
        }
        if (window)
            SDL_DestroyWindow(window);
        if (hasVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Window::Window(const Options& options) : _options(options), _surface(std::make_unique<Surface>()) {
    if (options.headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Else, with no session folder, SDL's try of a display server there would only write a complaint of its own: the
    // X display named, if any, is the one to try.
    else if (!std::getenv("WAYLAND_DISPLAY") && !std::getenv("XDG_RUNTIME_DIR")) {
        if (!std::getenv("DISPLAY"))
            noDisplay();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    _surface->hasVideo = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!_surface->hasVideo && !options.headless)
        noDisplay(SDL_GetError());
    require(_surface->hasVideo, "draw off screen");
    // With no display SDL falls back to drawing off screen, where a player would wait for a window for ever.
    const bool invisible = SDL_GetCurrentVideoDriver() == std::string_view("offscreen");
    if (invisible && !SDL_GetHint(SDL_HINT_VIDEODRIVER))
        noDisplay();

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);

    if (options.shrinkToScreen)
        shrinkToScreen();
    // The window is not resizable and does not ask for high density, so a point is a pixel on every screen.
    _surface->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        _options.width, _options.height, SDL_WINDOW_OPENGL);
    require(_surface->window, "open a window");
    _surface->context = SDL_GL_CreateContext(_surface->window);
    require(_surface->context, "start OpenGL ES 2");
}

Window::~Window() = default;

void Window::keepDriverLoaded() const {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_GL_LoadLibrary(nullptr);
}

void Window::shrinkToScreen() {
    SDL_Rect screen{};
    if (SDL_GetDisplayUsableBounds(0, &screen) != 0)
        return;
    const engine::Size wanted = size();
    const float scale = std::min({1.0f, kLargestShareOfScreen * static_cast<float>(screen.w) / wanted.width,
                                  kLargestShareOfScreen * static_cast<float>(screen.h) / wanted.height});
    _options.width = static_cast<int>(std::lround(wanted.width * scale));
    _options.height = static_cast<int>(std::lround(wanted.height * scale));
}

engine::Size Window::size() const {
    return {static_cast<float>(_options.width), static_cast<float>(_options.height)};
}

void Window::pumpEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);)
        handle(event);

    // An input method may compose text only while a field is there to take it.
    const bool wantsText = TextField::focused() != nullptr;
    if (wantsText && !SDL_IsTextInputActive())
        SDL_StartTextInput();
    else if (!wantsText && SDL_IsTextInputActive())
        SDL_StopTextInput();
}

void Window::present() {
    SDL_GL_SwapWindow(_surface->window);
    // Swapping an off-screen surface neither flushes nor waits, so a software renderer would queue frame after frame
    // behind the one that it draws. A swap on a screen waits for the frame as well.
    if (_options.headless)
        glFinish();
}

engine::Image Window::capture() const {
    engine::Renderer& renderer = engine::Renderer::shared();
    const bool wasRasterising = renderer.isRasterising();
    renderer.setRasterising(true);
    Director::shared().drawScene();
    renderer.setRasterising(wasRasterising);
    return engine::Renderer::readPixels(_options.width, _options.height);
}

void Window::handle(const SDL_Event& event) {
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEWHEEL || event.type == SDL_KEYDOWN ||
        event.type == SDL_TEXTINPUT)
        notify(_callbacks.onUserInput);

    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
                touch(pressed ? TouchPhase::Began : TouchPhase::Ended, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION: touch(TouchPhase::Moved, event.motion.x, event.motion.y); break;
        case SDL_MOUSEWHEEL: handleWheel(event.wheel.y); break;
        case SDL_KEYDOWN: handleKey(event.key.keysym.sym, event.key.repeat != 0); break;
        case SDL_TEXTINPUT:
            if (const Ref<TextField> field = TextField::focused())
                field->insertText(event.text.text);
            break;
        case SDL_WINDOWEVENT: handleWindowChange(event.window.event); break;
        case SDL_QUIT: notify(_callbacks.onClose); break;
        default: break;
    }
}

void Window::handleWheel(int notches) const {
    int x = 0;
    int y = 0;
    if ((SDL_GetMouseState(&x, &y) & SDL_BUTTON_LMASK) != 0 || notches == 0)
        return;

    const engine::Point pointer{static_cast<float>(x), static_cast<float>(y)};
    const auto pinch = [pointer](TouchPhase phase, float reach) {
        GLView::shared().handleTouch(phase, kMouseFinger + 1, pointer - engine::Point{reach, 0});
        GLView::shared().handleTouch(phase, kMouseFinger + 2, pointer + engine::Point{reach, 0});
    };
    const auto steps = static_cast<float>(std::clamp(notches, -kMostNotchesAtOnce, kMostNotchesAtOnce));
    const float reach = kPinchReach * std::pow(kZoomPerNotch, steps);
    pinch(TouchPhase::Began, kPinchReach);
    pinch(TouchPhase::Moved, reach);
    pinch(TouchPhase::Ended, reach);
}

void Window::handleWindowChange(int change) {
    if (change == SDL_WINDOWEVENT_MINIMIZED && !std::exchange(_minimised, true)) {
        GLView::shared().cancelTouches();
        notify(_callbacks.onMinimised);
    } else if (change == SDL_WINDOWEVENT_RESTORED && std::exchange(_minimised, false)) {
        notify(_callbacks.onRestored);
    }
}

void Window::handleKey(int key, bool isRepeat) {
    const Ref<TextField> field = TextField::focused();
    if (field && key == SDLK_BACKSPACE)
        field->deleteBackward();
    else if (isRepeat)
        return;
    else if (field && (key == SDLK_RETURN || key == SDLK_KP_ENTER))
        field->insertText("\n");
    else if (field && key == SDLK_ESCAPE)
        field->detachWithIME();  // As on a phone, the first press of back only puts the keyboard away.
    else if (key == SDLK_ESCAPE)
        Director::shared().keyDispatcher().dispatch(engine::Key::Back);
    else if (key == SDLK_MENU || key == SDLK_APPLICATION)
        Director::shared().keyDispatcher().dispatch(engine::Key::Menu);
}

}  // namespace kro::Desktop
