#pragma once

namespace engine {

enum class TargetPlatform { Android, IPad, Desktop };

/// The one object that receives the life-cycle callbacks. It is current from its construction to its destruction.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Null before the game has made one.
    static Application* current();
    static TargetPlatform targetPlatform();

    /// Launches the game; the host then drives `Director::runFrame`. False when the launch fails.
    bool run() { return applicationDidFinishLaunching(); }

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
