#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>

#include "Engine/Application/Director.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/SpriteFrame.h"
#include "Engine/Nodes/Scene.h"

namespace kro::Desktop {
class Window;
}

namespace kro::Testing {

/// The real engine off screen, with the clock frozen and chance seeded; frames pass only when a test asks. Frames are
/// prepared but not rasterised until pixels are wanted. Make it a fixture's first member: it resets the director, and
/// empties the caches, when it comes and when it goes. All points are world points, y up.
class Stage {
public:
    static constexpr engine::Size kDefaultSize{1280, 760};
    static constexpr int kFramesPerSecond = 30;

    /// With `Launch::ByTest` the director has neither a view nor a scene, as before an application's launch.
    enum class Launch { EmptyScene, ByTest };

    explicit Stage(engine::Size size = kDefaultSize, Launch launch = Launch::EmptyScene);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    engine::Scene& scene() const { return *engine::Director::shared().getRunningScene(); }
    Desktop::Window& window() const;

    /// Adds a node to the running scene and gives it back.
    template <class T>
    engine::Ref<T> add(engine::Ref<T> node) {
        scene().addChild(node);
        return node;
    }

    /// Runs frames of 1/30 s, moving the clock with them.
    void frames(int count);
    void frame() { frames(1); }
    /// As many frames as it takes for this much time to pass.
    void advance(double seconds);
    void advance(std::chrono::duration<double> time) { advance(time.count()); }
    /// One frame of any length.
    void frameOf(double seconds);
    /// Runs frames that take no time, for work done on other threads, until the condition holds. After `patience` of
    /// real time it throws, saying `what`.
    void runUntil(const std::function<bool()>& condition, std::chrono::seconds patience, std::string_view what);

    /// Input is delivered at once; no frame passes.
    void touchDown(engine::Point point, int finger = 0);
    void touchMove(engine::Point point, int finger = 0);
    void touchUp(engine::Point point, int finger = 0);
    void tap(engine::Point point);
    /// In the middle of the node's content.
    void tap(const engine::Node& node);
    void pressBack();
    /// To the text field that has the keyboard; '\b' deletes and '\n' is the return key.
    void type(std::string_view text);
    /// Down, `steps` moves with a frame after each, and up.
    void drag(engine::Point from, engine::Point to, int steps = 5);

    /// These draw the scene as it is now.
    engine::Image capture() const;
    engine::Color4 pixel(engine::Point point) const;
    void screenshot(const std::filesystem::path& pngFile) const;
    /// Of the last drawing.
    int drawCalls() const;

    /// Caches a texture of one colour and a frame of all of it, both under `name`.
    static engine::SpriteFrame* addFrame(std::string_view name, engine::Size size, engine::Color4 color = {});

private:
    double _time = 0;
};

}  // namespace kro::Testing
