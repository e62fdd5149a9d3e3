/*
 * Keeps the typed text apart from what the label displays, and tracks which field has the
 * keyboard. The setters for text and colour store their value and call refresh, which pushes
 * either the input or the placeholder, in its own colour, into the Label base. Typing and deleting
 * ask the delegate before they reach setString.
 */
#include "Engine/Nodes/TextField.h"

#include "Engine/Base/Text.h"

namespace engine {
namespace {

WeakRef<TextField> focusedField;

}  // namespace

TextField::TextField(std::string_view placeholder, FontDefinition font)
    : Label(placeholder, std::move(font)), _placeholder(placeholder) {
    // The base has the placeholder's text already; this adds its colour.
    refresh();
}

TextField* TextField::focused() {
    return focusedField.get();
}

void TextField::setString(std::string_view text) {
    _input = text;
    refresh();
}

std::size_t TextField::getCharCount() const {
    return utf8Length(_input);
}

void TextField::setPlaceHolder(std::string_view text) {
    _placeholder = text;
    refresh();
}

void TextField::setPlaceHolderColor(Color3 color) {
    _placeholderColor = color;
    refresh();
}

void TextField::setColor(Color3 color) {
    _textColor = color;
    refresh();
}

bool TextField::attachWithIME() {
    // A counted reference keeps the former field alive while the delegates run.
    const Ref<TextField> holder = focused();
    if (holder == this)
        return true;
    if (_delegate && !_delegate->onTextFieldAttachWithIME(*this))
        return false;
    if (holder && !holder->detachWithIME())
        return false;
    focusedField = this;
    return true;
}

bool TextField::detachWithIME() {
    if (focused() != this)
        return true;
    if (_delegate && !_delegate->onTextFieldDetachWithIME(*this))
        return false;
    // Asked again, because the delegate may have moved the keyboard to another field, which must
    // keep it.
    if (focused() == this)
        focusedField.reset();
    return true;
}

void TextField::insertText(std::string_view text) {
    const auto allowed = [this](std::string_view piece) {
        return !_delegate || _delegate->onTextFieldInsertText(*this, piece);
    };
    const std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && allowed(line))
        setString(concat(_input, line));
    // The line is shorter only if a line feed was found. From "ab\ncd", "ab" is appended, "\n" is
    // offered and "cd" is dropped.
    if (line.size() < text.size() && allowed("\n"))
        detachWithIME();
}

void TextField::deleteBackward() {
    if (_input.empty())
        return;
    // One byte less leaves no room for the last character, so all its bytes go: "aé" keeps "a".
    const std::string kept(utf8Prefix(_input, _input.size() - 1));
    if (!_delegate || _delegate->onTextFieldDeleteBackward(*this, _input.substr(kept.size())))
        setString(kept);
}

void TextField::onExit() {
    if (focused() == this)
        focusedField.reset();
    Label::onExit();
}

void TextField::refresh() {
    Label::setString(_input.empty() ? _placeholder : _input);
    Label::setColor(_input.empty() ? _placeholderColor : _textColor);
}

}  // namespace engine
