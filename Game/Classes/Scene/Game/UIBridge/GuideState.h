#pragma once

namespace kro::Game::UI {

/// What the world asks of the guide for new players. The guide itself lives in the UI layer and puts itself here;
/// until it does, no guide runs.
class GuideState {
public:
    static bool isRunning() { return s_guide && s_guide->isEnabled(); }

    /// The player has done what the current step asks. Does nothing unless the guide runs.
    static void advance() {
        if (s_guide)
            s_guide->ShowGuider();
    }

    /// Null takes the guide away.
    static void install(GuideState* guide) { s_guide = guide; }

    virtual ~GuideState() = default;
    virtual bool isEnabled() const = 0;
    virtual void ShowGuider() = 0;

private:
    static inline GuideState* s_guide = nullptr;
};

}  // namespace kro::Game::UI
