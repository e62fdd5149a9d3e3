#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Nodes/Layer.h"

namespace kro::Desktop {

/// What a phone's system dialog is: above everything, in need of no content, and closed only by one of its buttons.
class NativeDialog : public engine::ColorLayer {
public:
    struct Button {
        int number;  ///< From 1.
        std::string text;
    };

    struct Request {
        std::string id;
        std::string title;
        std::string message;
        std::vector<Button> buttons;
    };

    NativeDialog(Request request, std::function<void(int button)> onAnswer);

    const Request& request() const { return _request; }

    /// Closes the dialog as a press of that button does.
    void answer(int button);

    void registerWithTouchDispatcher() override { registerTargeted(/*swallowsTouches=*/true); }
    bool ccTouchBegan(const engine::Touch&) override { return true; }

private:
    engine::Ref<engine::Node> makeButtons();

    Request _request;
    std::function<void(int)> _onAnswer;
};

}  // namespace kro::Desktop
