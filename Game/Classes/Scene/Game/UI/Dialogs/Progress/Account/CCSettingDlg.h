#pragma once

#include <string>

#include "Scene/Game/UI/Dialogs/CCDialog.h"

namespace kro::Game::UI {

/// The switches of music and sound, the language, the channel account and its binding, help, feedback and the
/// version.
class CCSettingDlg : public CCDialog {
public:
    CCSettingDlg() : CCDialog({.animates = true}) {}

    void onEnter() override;
    void onExit() override;

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void OnBtnMusicON();
    void OnBtnMusicOFF();
    void OnBtnSoundON();
    void OnBtnSoundOFF();
    void OnBtnLogin();
    void OnBtnLogout();
    void OnBtnAbout();
    void OnBtnHelp();
    void OnLogin(int result, const char* accountId);
    void OnLogout(int result, const char* reason);
    void reloadGameScene();
    /// Puts the local account back on this phone's, as it was before the login.
    void dropBinding();
    void ReloadGame();
    void OnBindAccount(int result);
    void setLanguage(const std::string& code);
    void showSwitch(engine::MenuItem* on, engine::MenuItem* off, bool enabled);

    engine::MenuItem* _btnMusicON = nullptr;
    engine::MenuItem* _btnMusicOFF = nullptr;
    engine::MenuItem* _btnSoundON = nullptr;
    engine::MenuItem* _btnSoundOFF = nullptr;
    engine::MenuItem* _btnLogin = nullptr;
    engine::MenuItem* _btnLogout = nullptr;
    engine::Node* _labelVersion = nullptr;
};

/// A page about the game.
class CCHelpDlg : public CCDialog {};

}  // namespace kro::Game::UI
