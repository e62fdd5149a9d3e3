#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Engine/Base/Color.h"
#include "Engine/Base/Object.h"
#include "KroFramework/Core/MessageHandler.h"
#include "KroFramework/Core/PropertyHandler.h"
#include "Scene/Game/UIBridge/UINames.h"

namespace kro::Utilities {
class ProgressIndicator;
}

namespace kro::Game::UI {

/// Gets the tag of the button that closed a dialog, or 0, and the dialog's result.
using DialogCallback = std::function<void(int tag, const Core::Parameters& result)>;

inline bool isConfirmed(const Core::Parameters& result) {
    return result.get(PARAMETER_DIALOG_RETURN) == 1;
}

/// What the world sees of an open dialog.
class Dialog {
public:
    virtual ~Dialog() = default;

    /// Reports to the opener on the next frame and then goes away. The sender, which may be null, gives the tag.
    virtual void closeDialog(engine::Object* sender, const Core::Parameters& result) = 0;
};

/// The way to the UI: the current screen and the dialogs stacked on it. A message goes to the screen and then to each
/// dialog from the bottom up; properties are the screen's.
class UIManager : public Core::PropertyHandler, public Core::MessageHandler {
public:
    /// Replaces the screen. Open dialogs go with it, and their callbacks are not called. `progress`, which may be null,
    /// is filled whether or not the layout loads.
    virtual bool switchUI(const std::string& layout, const std::shared_ptr<Utilities::ProgressIndicator>& progress) = 0;

    /// False when there is no screen, or the layout is not that of a dialog.
    virtual bool showDialog(const std::string& layout, Core::Parameters parameters, DialogCallback callback) = 0;
    bool showDialog(const std::string& layout, DialogCallback callback = nullptr) {
        return showDialog(layout, {}, std::move(callback));
    }

    /// Removes a dialog at once, without its callback.
    virtual void closeDialog(engine::Node* dialog) = 0;

    /// The topmost dialog, which is an `engine::Node` as well, or null.
    virtual Dialog* getCurrentDialog() const = 0;

    virtual void showPrompt(const std::string& text, engine::Color3 color, float seconds) = 0;
    virtual void clearPrompt() = 0;
};

}  // namespace kro::Game::UI
