#pragma once

#include <vector>

#include "Engine/Nodes/Layer.h"
#include "KroFramework/Core/DynamicCreationSupport.h"
#include "Scene/Game/UIBridge/UIManager.h"

namespace kro::Game::UI {

class CCDialog;
class View;

/// The UI of the game scene: the current screen, the dialogs stacked on it and the floating prompts.
class UILayer : public engine::Layer, public Core::DynamicCreationSupport, public UIManager {
public:
    /// The screen that layouts are drawn for.
    static constexpr engine::Size kDesignSize{1650, 980};

    /// From now on every game scene gets one of these.
    static void install();
    /// Lets go of the guide and the prompts, which outlive scenes. For taking the engine down.
    static void shutDown();

    /// The factors from the design size to the window.
    static float scaleXByScreenSize();
    static float scaleYByScreenSize();
    static void scaleNodeByScreenSize(engine::Node* node);
    static void scaleSizeByScreenSize(engine::Size& size);

    /// Changes whether a registered touch delegate keeps the touches that it claims to itself.
    static void SwallowsTouches(engine::TouchDelegate* delegate, bool swallows);

    bool init() override;

    /// Null before the first `switchUI`.
    View* currentView() const { return _view; }

    using UIManager::showDialog;
    bool switchUI(const std::string& layout, const std::shared_ptr<Utilities::ProgressIndicator>& progress) override;
    bool showDialog(const std::string& layout, Core::Parameters parameters, DialogCallback callback) override;
    void closeDialog(engine::Node* dialog) override;
    Dialog* getCurrentDialog() const override;
    void showPrompt(const std::string& text, engine::Color3 color, float seconds) override;
    void clearPrompt() override;

    using PropertyHandler::setProperty;
    void setProperty(Name name, const boost::any& value) override;
    boost::any getProperty(Name name) const override;
    bool hasProperty(Name name) const override;

protected:
    void dispatchMessage(const Core::MessagePtr& message, Core::Delivery delivery) override;
    void dispatchMessages(const std::vector<Core::MessagePtr>& messages, Core::Delivery delivery) override;

private:
    void addLetterbox(engine::Size band, float upperY);
    void dropView();
    void forEachReceiver(const std::function<void(View&)>& send);

    engine::Ref<View> _view;
    std::vector<engine::Ref<CCDialog>> _dialogs;  ///< Bottom first.
};

}  // namespace kro::Game::UI
