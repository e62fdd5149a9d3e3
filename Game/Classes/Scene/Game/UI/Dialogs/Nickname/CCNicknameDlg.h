#pragma once

#include "Engine/Nodes/BitmapLabel.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"

class CEditBoxX;

namespace kro::Game::UI {

/// The player's card: level, union, name and codes, and the place to choose a new name. The first change is free;
/// later ones cost the configured gems, which are taken once the server has agreed.
class CCNicknameDlg : public CCDialog {
public:
    CCNicknameDlg();

    void onEnter() override;
    /// The player's own close.
    void closeDialog(engine::Object* sender, const Core::Parameters& result) override;
    using CCDialog::closeDialog;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void OnMsg();
    void OnBtnNickname(engine::Object* sender);
    void OnBtnInviteCode(engine::Object* sender);
    bool OnIMEDetach();
    void onRenamed(const Core::Message& message);
    void drawPrice();
    /// Goes on with the guide when it waits for a name; at most once.
    void advanceGuide();

    engine::Node* _userLevel = nullptr;
    engine::MenuItem* _setNickButton = nullptr;
    engine::MenuItem* _inviteCodeButton = nullptr;
    engine::Node* _refCode = nullptr;
    engine::Ref<engine::NineSliceSprite> _textFieldBackground;
    engine::Ref<CEditBoxX> _nameField;
    bool _waiting = false;
    bool _guideAdvanced = false;
};

}  // namespace kro::Game::UI
