#pragma once

#include <string>

#include "Engine/Nodes/Menu.h"
#include "Engine/Nodes/NineSliceSprite.h"
#include "Scene/Game/UI/View.h"
#include "Scene/Game/UIBridge/UIManager.h"

namespace kro::Game::UI {

/// The base of every modal dialog. Its layout binds the panel as "dialogBG", and may use the buttons "OnBtnClose" and
/// "OnBtnNull". A derived dialog reads `parameters()` in its `onEnter` and ends with `closeDialog`.
class CCDialog : public View, public Dialog {
public:
    struct Style {
        int touchPriority = kDialogPriority;
        bool dims = true;
        bool animates = false;
        bool closesOnOutsideTouch = true;
        bool swallowsOutsideTouches = true;
    };

    CCDialog() : CCDialog(Style{}) {}
    explicit CCDialog(const Style& style) : _style(style) {}

    void setCallback(DialogCallback callback) { _callback = std::move(callback); }
    void setParameter(Core::Parameters parameters) { _parameters = std::move(parameters); }
    void setLayoutName(std::string layout) { _layoutName = std::move(layout); }
    const std::string& layoutName() const { return _layoutName; }

    /// Only the first call counts. A sender makes the click sound.
    virtual void closeDialog(engine::Object* sender) { closeDialog(sender, {}); }
    void closeDialog(engine::Object* sender, const Core::Parameters& result) override;
    /// Removes the dialog at once: no callback, sound or animation.
    void _closeDialog();

    /// A panel that fills the screen is never animated.
    bool isActShowHide() const;

    void onEnter() override;
    void onExit() override;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

protected:
    void describe(Core::LayoutBindings& layout) override;

    const Core::Parameters& parameters() const { return _parameters; }
    const DialogCallback& callback() const { return _callback; }
    /// Null when the layout binds none.
    engine::NineSliceSprite* background() const { return _background; }
    Style& style() { return _style; }
    /// A closing dialog still takes touches, so a button that acts before it closes asks this first.
    bool isClosing() const { return _closing; }

    /// Closes with `PARAMETER_DIALOG_RETURN` as the result.
    void closeWithAnswer(bool confirmed, engine::Object* sender = nullptr);

private:
    engine::Ref<engine::Action> getShowHideAct(bool show);
    void dispatcherChildrenTouchBegan(engine::Node* node, const engine::Touch& touch);

    Style _style;
    DialogCallback _callback;
    Core::Parameters _parameters;
    std::string _layoutName;
    engine::Ref<engine::NineSliceSprite> _background;
    engine::Ref<engine::Node> _dimLayer;
    engine::Ref<engine::Menu> _trackedMenu;
    bool _closing = false;
};

/// Whether a dialog is drawn over one that holds the node (a dialog holds itself). The player sees and taps the dialog
/// on top, so what lies under it takes no touch, whatever its priority.
bool liesUnderADialog(const engine::Node& node);

}  // namespace kro::Game::UI
