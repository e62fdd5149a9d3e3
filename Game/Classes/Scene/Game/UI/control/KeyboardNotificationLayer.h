#pragma once

#include <functional>
#include <string>

#include "Engine/Nodes/Layer.h"
#include "Engine/Nodes/TextField.h"

/// Shrinks a node of that width to the limit, or gives it scale 1 when it fits.
void ScaleLabel(engine::Node* node, float limit, float width);

/// A line of text to type into. A tap inside opens the keyboard and one outside closes it; the text shrinks to fit.
class KeyboardNotificationLayer : public engine::Layer, private engine::TextFieldDelegate {
public:
    /// Asked before the keyboard opens or closes; false refuses.
    using KeyboardCallback = std::function<bool()>;

    struct Look {
        std::string placeholder;
        std::string fontName = "Arial";
        float fontSize = 20;
        engine::Color3 color = engine::kBlack;
        engine::Color3 placeholderColor{177, 177, 177};
        bool password = false;
    };

    static engine::Ref<KeyboardNotificationLayer> create(const Look& look);
    explicit KeyboardNotificationLayer(const Look& look);

    /// As typed, also in password mode.
    const std::string& getText() const { return _text; }
    void setText(std::string_view text);

    const std::string& getPlaceHolder() const { return _field->getPlaceHolder(); }
    void setPlaceHolder(std::string_view text);

    void setFontColor(engine::Color3 color) { _field->setColor(color); }
    void setPlaceholderFontColor(engine::Color3 color) { _field->setPlaceHolderColor(color); }
    /// Text and placeholder share one size.
    void setFontSize(float size) { _field->setFontSize(size); }
    void setPlaceholderFontSize(float size) { setFontSize(size); }
    /// Makes the text wrap in a box of this size.
    void setDimensions(engine::Size size) { _field->setDimensions(size); }

    /// In characters. It is tested before an insertion, so one insertion of several can pass it.
    std::size_t getMaxLength() const { return _maxLength; }
    void setMaxLength(std::size_t length) { _maxLength = length; }

    void setAttachIMESelector(KeyboardCallback callback) { _mayAttach = std::move(callback); }
    void setDetachIMESelector(KeyboardCallback callback) { _mayDetach = std::move(callback); }
    void attachWithIME() { _field->attachWithIME(); }
    void detachWithIME() { _field->detachWithIME(); }

    void onEnter() override;
    void registerWithTouchDispatcher() override { registerTargeted(/*swallowsTouches=*/false); }
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

protected:
    void setPassword(bool password) { _password = password; }

private:
    class Field;

    static constexpr std::size_t kDefaultMaxLength = 36;

    bool onTextFieldAttachWithIME(engine::TextField& field) override;
    bool onTextFieldDetachWithIME(engine::TextField& field) override;
    bool onTextFieldInsertText(engine::TextField& field, std::string_view text) override;
    bool onTextFieldDeleteBackward(engine::TextField& field, std::string_view deleted) override;

    void onClickTrackNode(bool inside);
    void hideInputtext();

    engine::TextField* _field;
    std::string _text;
    std::string _placeholder;
    std::size_t _maxLength = kDefaultMaxLength;
    bool _password;
    engine::Point _touchStart;
    KeyboardCallback _mayAttach;
    KeyboardCallback _mayDetach;
};
