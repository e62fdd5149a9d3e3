#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Base/Geometry.h"
#include "Engine/Graphics/Image.h"

union SDL_Event;

namespace kro::Desktop {

/// What the activity's surface is on a phone: a window whose GL context is current, and the source of input.
///
/// Each turn of the main loop is `pumpEvents`, the director's `runFrame`, and `present`.
class Window {
public:
    struct Options {
        std::string title = "kro";
        int width = 1280;
        int height = 760;
        bool headless = false;        ///< Draws off screen, with no display.
        bool shrinkToScreen = false;  ///< Keeps the ratio of width and height.
    };

    struct Callbacks {
        std::function<void()> onMinimised;
        std::function<void()> onRestored;
        std::function<void()> onClose;
        std::function<void()> onUserInput;  ///< Before each press, key or typed text is delivered.
    };

    /// Throws `std::runtime_error`, with a line fit to show, when there is no display or no GL ES 2.
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The GL driver leaks when it is unloaded, so this makes it outlast the window.
    void keepDriverLoaded() const;

    /// In pixels; the engine's view needs it as its frame size.
    engine::Size size() const;
    void setCallbacks(Callbacks callbacks) { _callbacks = std::move(callbacks); }

    /// Hands the engine what has happened: the left mouse button as a finger, the wheel as a pinch, Escape as the back
    /// key, the menu key, and typing for the text field that has the keyboard.
    void pumpEvents();
    /// Shows the frame that was just drawn.
    void present();

    /// Draws the running scene afresh, even while rasterising is off, and reads it back.
    engine::Image capture() const;
    bool saveScreenshot(const std::filesystem::path& pngFile) const { return capture().savePng(pngFile); }

private:
    struct Surface;

    void handle(const SDL_Event& event);
    void handleWindowChange(int change);
    void handleKey(int key, bool isRepeat);
    void handleWheel(int notches) const;
    void shrinkToScreen();

    Options _options;
    Callbacks _callbacks;
    std::unique_ptr<Surface> _surface;
    bool _minimised = false;
};

}  // namespace kro::Desktop
