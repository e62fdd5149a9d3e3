#include "Scene/Game/UI/control/KeyboardNotificationLayer.h"

#include <algorithm>

#include "Engine/Base/Text.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Scene/Game/UI/View.h"

using engine::TextField;

namespace {

constexpr float kPadding = 10;
constexpr int kFieldZOrder = 100;
constexpr int kTapTolerance = 30;
constexpr std::size_t kPlaceholderBytes = 255;
constexpr float kRevealSeconds = 0.8f;

}  // namespace

void ScaleLabel(engine::Node* node, float limit, float width) {
    if (node)
        node->setScale(width > limit && limit > 0 ? limit / width : 1);
}

/// Keeps itself inside its box.
class KeyboardNotificationLayer::Field : public TextField {
public:
    using TextField::TextField;

    void setString(std::string_view text) override {
        TextField::setString(text);
        if (getParent())
            ScaleLabel(this, getParent()->getContentSize().width - 2 * kPadding, getContentSize().width);
    }
};

engine::Ref<KeyboardNotificationLayer> KeyboardNotificationLayer::create(const Look& look) {
    return engine::create<KeyboardNotificationLayer>(look);
}

KeyboardNotificationLayer::KeyboardNotificationLayer(const Look& look) : _password(look.password) {
    const engine::FontDefinition font{.fontName = look.fontName, .fontSize = look.fontSize};
    _field = addChild(engine::make<Field>("", font), kFieldZOrder);
    _field->setDelegate(this);
    setFontColor(look.color);
    setPlaceholderFontColor(look.placeholderColor);
    setPlaceHolder(look.placeholder);
    setIgnoreAnchorPointForPosition(false);
    setTouchPriority(kro::Game::UI::kTextBoxPriority);
    setTouchEnabled(true);
}

void KeyboardNotificationLayer::onEnter() {
    Layer::onEnter();
    _field->setAnchorPoint({0, 0.5f});
    _field->setPosition({kPadding, getContentSize().height / 2});
}

void KeyboardNotificationLayer::setText(std::string_view text) {
    _text = text;
    if (_password)
        hideInputtext();
    else
        _field->setString(_text);
}

void KeyboardNotificationLayer::setPlaceHolder(std::string_view text) {
    _placeholder = engine::utf8Prefix(text, kPlaceholderBytes);
    _field->setPlaceHolder(_placeholder);
}

bool KeyboardNotificationLayer::ccTouchBegan(const engine::Touch& touch) {
    if (kro::Game::UI::liesUnderADialog(*this))
        return false;
    _touchStart = touch.getLocation();
    return true;
}

void KeyboardNotificationLayer::ccTouchEnded(const engine::Touch& touch) {
    const engine::Point way = touch.getLocation() - _touchStart;
    if (static_cast<int>(std::max(std::abs(way.x), std::abs(way.y))) <= kTapTolerance)
        onClickTrackNode(isShown() && containsWorldPoint(touch.getLocation()));
}

void KeyboardNotificationLayer::onClickTrackNode(bool inside) {
    if (inside)
        attachWithIME();
    else
        detachWithIME();
}

bool KeyboardNotificationLayer::onTextFieldAttachWithIME(TextField& field) {
    if (_mayAttach && !_mayAttach())
        return false;
    field.setPlaceHolder("");
    return true;
}

bool KeyboardNotificationLayer::onTextFieldDetachWithIME(TextField& field) {
    if (_mayDetach && !_mayDetach())
        return false;
    field.setPlaceHolder(_placeholder);
    return true;
}

bool KeyboardNotificationLayer::onTextFieldInsertText(TextField& field, std::string_view text) {
    if (text.starts_with('\n'))
        return true;
    if (field.getCharCount() >= _maxLength)
        return false;
    if (_password) {
        // Only what is typed now can be read, and only for a moment.
        hideInputtext();
        scheduleOnce("hideInputtext", kRevealSeconds, [this](float) { hideInputtext(); });
    }
    _text += text;
    return true;
}

bool KeyboardNotificationLayer::onTextFieldDeleteBackward(TextField&, std::string_view deleted) {
    if (_text.empty())
        return false;
    _text.resize(_text.size() - std::min(deleted.size(), _text.size()));
    return true;
}

// One asterisk stands for a byte, not for a character.
void KeyboardNotificationLayer::hideInputtext() {
    _field->setString(std::string(_text.size(), '*'));
}
