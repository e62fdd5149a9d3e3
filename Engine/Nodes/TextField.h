#pragma once

#include "Engine/Nodes/Label.h"

namespace engine {

class TextField;

/// Is asked before a text field acts. Each answer is true to allow it and false to refuse.
class TextFieldDelegate {
public:
    virtual bool onTextFieldAttachWithIME(TextField&) { return true; }
    virtual bool onTextFieldDetachWithIME(TextField&) { return true; }
    virtual bool onTextFieldInsertText(TextField&, std::string_view /*text*/) { return true; }
    /// `deleted` holds the bytes of the last character.
    virtual bool onTextFieldDeleteBackward(TextField&, std::string_view /*deleted*/) { return true; }

protected:
    ~TextFieldDelegate() = default;
};

/// A label that the keyboard writes to; while empty it shows a placeholder. One field has the keyboard at a time, and
/// gives it up, without asking, when it leaves the scene.
class TextField : public Label {
public:
    explicit TextField(std::string_view placeholder = {}, FontDefinition font = {});

    /// The field that has the keyboard, to which the host sends what is typed; or null.
    static TextField* focused();

    /// The delegate is not owned.
    void setDelegate(TextFieldDelegate* delegate) { _delegate = delegate; }

    const std::string& getString() const override { return _input; }
    void setString(std::string_view text) override;
    std::size_t getCharCount() const;

    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceHolder(std::string_view text);
    void setPlaceHolderColor(Color3 color);
    /// The colour of the typed text.
    Color3 getColor() const override { return _textColor; }
    void setColor(Color3 color) override;

    /// False when this field's delegate refuses, or that of the field that has the keyboard.
    bool attachWithIME();
    bool detachWithIME();

    /// Appends what comes before any line feed. The line feed is then offered by itself, and detaches if allowed.
    void insertText(std::string_view text);
    void deleteBackward();

    void onExit() override;

private:
    void refresh();

    TextFieldDelegate* _delegate = nullptr;
    std::string _input;
    std::string _placeholder;
    Color3 _textColor = kWhite;
    Color3 _placeholderColor{127, 127, 127};
};

}  // namespace engine
