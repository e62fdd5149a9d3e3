#pragma once

#include <string>

#include "Engine/Nodes/Menu.h"
#include "Engine/Nodes/NineSliceSprite.h"
#include "Scene/Game/UI/View.h"

class CEditBoxX;

namespace kro::Game::UI {

class CShopTableView;

/// How many bytes of a chat line are shown. 86 while the language is Chinese; once a panel has entered under another
/// language, 160 for good.
extern int CHAT_TEXT_MAXLEN;

/// The chat panel of the home village. It slides in from the left edge, shows the lines of one channel at a time
/// (1 the world, 2 the union), sends the player's lines, and counts the unseen ones on its open button. It is no
/// dialog: the home screen keeps it, feeds it each line that arrives and slides it out when a dialog opens.
class CCChatDlg : public View {
public:
    static constexpr int kWorld = 1;
    static constexpr int kUnion = 2;

    void onEnter() override;
    void onExit() override;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch&) override {}
    void ccTouchEnded(const engine::Touch&) override {}

    /// Slides in or out.
    void Popup(bool open);
    bool isOpen() const { return _open; }
    /// `shown` is true for a line that is only drawn again; `time` is not shown.
    void AddChatItem(const std::string& userId, const std::string& nickname, const std::string& text, int type,
                     long time, bool shown);
    void ShowChatCnt(int count);

    void switchPublic(bool keepWorldCount);
    void switchToPublic() { switchPublic(false); }
    void switchToUnion();
    int shownTab() const { return _shownTab; }

    bool OnIMEAttach();
    bool OnIMEDetach();
    void OnBtnChat();
    void OnBtnSend();
    void OnBtnUnion();
    void OnBtnTabGlobal();
    void OnBtnInfo(engine::Node* sender);

    /// A line cut to at most `length` bytes, never inside a character.
    static std::string cutLine(const std::string& text, std::size_t length);

protected:
    void describe(Core::LayoutBindings& layout) override;

private:
    void fitToScreen();
    CShopTableView* lineTable() const;
    void redrawLines(int type);
    void showTab(int type);

    bool _open = false;
    int _touchPriority = kDialogPriority;
    int _shownTab = kWorld;
    engine::Ref<engine::NineSliceSprite> _background;
    engine::Ref<engine::Node> _arrow;
    engine::Ref<engine::Node> _tablePlaceholder;
    engine::Ref<engine::NineSliceSprite> _textFieldBackground;
    engine::Ref<engine::MenuItem> _chatButton;
    engine::Ref<engine::MenuItem> _unionButton;
    engine::Ref<engine::MenuItem> _globalButton;
    engine::Ref<engine::MenuItem> _unionButtonLight;
    engine::Ref<engine::MenuItem> _globalButtonLight;
    engine::Ref<CEditBoxX> _inputBox;
};

}  // namespace kro::Game::UI
