#pragma once

#include <functional>
#include <string>

#include "Engine/Nodes/Node.h"
#include "KroFramework/Core/Parameters.h"
#include "Scene/Game/UIBridge/GuideState.h"

namespace kro {
class FptNode;
}

namespace kro::Game::UI {

class CCGuiderLayer;

/// Leads a new player through the steps of "guider" in "ui.json", one overlay at a time.
class CCGuiderMgr : public GuideState {
public:
    enum class NotifyType { Shown, Closed, Finished };
    /// Answering false to `Closed` keeps the guide from going on.
    using Hook = std::function<bool(NotifyType type, int stepIndex, const std::string& stepName)>;

    static constexpr int kNoStep = -1;

    static CCGuiderMgr* sharedInstance();
    /// The next use starts with a new guide.
    static void destroyInstance();

    bool isEnabled() const override { return _enabled; }
    /// Switching off closes the current step.
    void SetEnable(bool enabled);
    /// Where the overlays go. Null is ignored.
    void SetParent(engine::Node* parent);
    void setNotifyHook(Hook hook) { _notify = std::move(hook); }

    int stepIndex() const { return _stepIndex; }
    const std::string& stepName() const { return _stepName; }

    /// While the guide is enabled, these close the current step and go on.
    void ShowGuider() override;
    void ShowGuiderByName(const std::string& name);

    /// Whether the guide may go on.
    bool CloseGuider();
    /// After the last step the guide finishes.
    void GoNext();
    /// An unknown name changes nothing.
    void GoByName(const std::string& name);

    /// Counters for the steps that wait for something to happen several times. A missing one is the int 0.
    void setKV(Name key, const boost::any& value) { _counters[key] = value; }
    boost::any getKV(Name key) const { return hasKV(key) ? _counters.valueOf(key) : boost::any(0); }
    bool hasKV(Name key) const { return _counters.contains(key); }
    int incKV(Name key) { return count(key, 1); }
    int decKV(Name key) { return count(key, -1); }

private:
    static bool onGuiderNotify(NotifyType type, int stepIndex, const std::string& stepName);

    /// Content without steps stops the guide, and gives null.
    const FptNode* loadSteps();
    void showStep(int index, const FptNode& steps);
    void stop();
    int count(Name key, int change);

    bool _enabled = false;
    int _stepIndex = kNoStep;
    std::string _stepName;
    engine::WeakRef<engine::Node> _parent;
    engine::Ref<CCGuiderLayer> _overlay;  ///< Held, since it can outlive the screen that it was shown on.
    Core::Parameters _counters;
    Hook _notify = onGuiderNotify;
};

}  // namespace kro::Game::UI
