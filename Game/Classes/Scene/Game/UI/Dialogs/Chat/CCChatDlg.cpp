/*
 * Runs a chat panel that slides in from the left and lists world or union lines in one table,
 * newest on top. A line given to AddChatItem becomes a row if it belongs to the shown tab; a new
 * line that the player cannot see is counted as unread. The counts live in file-wide variables
 * that outlast the panel and feed the badge on the chat button. Switching tabs empties the table
 * and refills it from the game model. Typed text goes to the model, and a tap on another player's
 * row offers a visit.
 */
#include "Scene/Game/UI/Dialogs/Chat/CCChatDlg.h"

#include "Around/AppGlobal.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Application/Director.h"
#include "Engine/Nodes/Label.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/GameModel.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/Common/Indicators.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/Chat/TextEntry.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Shop/TextObject.h"
#include "Scene/Game/UI/UILayer.h"
#include "Scene/Game/UI/control/CEditBoxX.h"
#include "Scene/Game/UI/control/CShopTableView.h"

namespace kro::Game::UI {

using engine::Node;
using engine::Ref;
using Model::GameModel;

// Limits both what the input box accepts and how many bytes of a line are drawn. onEnter raises it
// to kWideTextLength unless the language is Chinese.
int CHAT_TEXT_MAXLEN = 86;

namespace {

const Utilities::Creatable<CCChatDlg> kCreatable{"CCChatDlg"};

constexpr int kWideTextLength = 160;
constexpr int kTableTag = 100;
constexpr int kInputZOrder = 100;
constexpr int kNicknameTag = 400;
constexpr int kVisitIconTag = 300;
constexpr std::size_t kMostRows = 50;
constexpr float kSlideSeconds = 0.2f;
constexpr engine::Color3 kPlaceholderColor{177, 177, 177};

constexpr const char* kFont = "Helvetica";
constexpr float kFontSize = 24;
constexpr engine::Color3 kNameColor{229, 229, 164};
constexpr engine::Color3 kSeparatorColor{229, 170, 68};
constexpr std::uint8_t kSeparatorOpacity = 180;
constexpr float kWideRowHeight = 150;
constexpr int kChineseRowsInSight = 8;
constexpr float kMargin = 10;
constexpr float kNameDrop = 5;
constexpr float kWideTextDrop = 84;
constexpr engine::Point kChineseTextAt{10, 28};
constexpr float kChineseTextHeight = 50;
constexpr float kVisitIconScale = 1.2f;
constexpr float kVisitPopupGap = 20;
constexpr float kSeparatorScaleY = 0.2f;

// Shared by every panel for the life of the process, so a new panel takes them over.
int s_unreadWorld = 0;
int s_unreadUnion = 0;
// The model's line count when a panel last left the scene, from which the next panel works out how
// many lines came in between.
int s_linesAtExit = 0;
int s_badgeAtEntry = 0;

// Without an AppGlobal instance this is false, which selects the wide rows.
bool isChinese() {
    return AppGlobal::s_inst && AppGlobal::s_inst->getLanguage() == "CN";
}

bool hasUnion() {
    return !GameModel::sharedInstance()->unionData().id.empty();
}

int chatLineCount() {
    return static_cast<int>(GameModel::sharedInstance()->chatLines().size());
}

void countUnread(int type) {
    (type == CCChatDlg::kWorld ? s_unreadWorld : s_unreadUnion) += 1;
}

}  // namespace

// The length is in bytes, not characters. With "ab" followed by a three-byte character and a
// length of 4, the cut moves from 4 to 3 to 2, and "ab" is returned.
std::string CCChatDlg::cutLine(const std::string& text, std::size_t length) {
    if (text.size() <= length)
        return text;
    // Back over continuation bytes, so the cut falls before the character they belong to.
    std::size_t cut = length;
    // UTF-8 continuation bytes have the form 10xxxxxx. Reading text[cut] stays in range because
    // the text is longer than the length here.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

void CCChatDlg::describe(Core::LayoutBindings& layout) {
    layout.member("dialogBG", _background);
    layout.member("arrow", _arrow);
    layout.member("chatTable", _tablePlaceholder);
    layout.member("textfieldBG", _textFieldBackground);
    layout.member("btnChat", _chatButton);
    layout.member("unionBtn", _unionButton);
    layout.member("globalBtn", _globalButton);
    layout.member("unionBtnLight", _unionButtonLight);
    layout.member("globalBtnLight", _globalButtonLight);
    layout.button("OnBtnChat", &CCChatDlg::OnBtnChat);
    layout.button("OnBtnSend", &CCChatDlg::OnBtnSend);
    layout.button("OnBtnUnion", &CCChatDlg::OnBtnUnion);
    layout.button("OnBtnTabGlobal", &CCChatDlg::OnBtnTabGlobal);
}

void CCChatDlg::onEnter() {
    View::onEnter();
    fitToScreen();
    setTouchEnabled(true);
    // On a first entry the table does not exist yet, so this sets the tab and its buttons but
    // draws no rows. Passing true keeps the world lines that are still unread.
    switchPublic(true);
    // Has to be settled before the input box takes its limit and before the first rows are cut to
    // length.
    if (!isChinese())
        CHAT_TEXT_MAXLEN = kWideTextLength;

    if (_textFieldBackground && _background)
        _inputBox = editBoxInPlaceOf(*_textFieldBackground, *_background, kInputZOrder);
    if (_inputBox) {
        // The panel claims every touch that lands on it, so the box inside needs a priority ahead
        // of the panel's.
        _inputBox->setDefaultTouchPriority(_touchPriority - 1);
        _inputBox->setAttachIMESelector([this] { return OnIMEAttach(); });
        _inputBox->setDetachIMESelector([this] { return OnIMEDetach(); });
        _inputBox->setMaxLength(static_cast<std::size_t>(CHAT_TEXT_MAXLEN));
        _inputBox->setFontColor(engine::kBlack);
        _inputBox->setPlaceholderFontColor(kPlaceholderColor);
        _inputBox->setPlaceHolder(Utilities::getStringByTID("TID_KRO_CHATINPUT_HINT"));
    }

    // The placeholder only marks the spot: the real table copies its anchor, position, size and
    // visibility.
    if (_tablePlaceholder && _background) {
        if (const Ref<CShopTableView> table = CShopTableView::create()) {
            table->setIgnoreAnchorPointForPosition(false);
            table->setAnchorPoint(_tablePlaceholder->getAnchorPoint());
            table->setPosition(_tablePlaceholder->getPosition());
            table->setContentSize(_tablePlaceholder->getContentSize());
            table->setVisible(_tablePlaceholder->isVisible());
            table->setDirection(CShopTableView::Direction::Vertical);
            table->setRowClickedCallback([this](Node* row) { OnBtnInfo(row); });
            // lineTable finds the table by this tag, as no member points to it.
            table->setTag(kTableTag);
            _background->addChild(table);

            // With 43 lines now, 40 at the last exit and 2 world and 1 union line unread, the
            // badge shows 3 + 2 + 1 = 6. The 3 go into the badge, not into the counters.
            s_badgeAtEntry = chatLineCount() - s_linesAtExit + s_unreadWorld + s_unreadUnion;
            redrawLines(_shownTab);
            ShowChatCnt(s_badgeAtEntry);
        }
    }
}

void CCChatDlg::onExit() {
    s_linesAtExit = chatLineCount();
    s_badgeAtEntry = s_unreadWorld + s_unreadUnion;
    View::onExit();
}

/// The panel is drawn at the screen's scale whether or not its host is fitted to the screen already. A closed panel
/// that slid before it knew its size is put where closed panels stand.
void CCChatDlg::fitToScreen() {
    if (!_background)
        return;
    const engine::Point origin = convertToWorldSpace({});
    // The distance between two converted points one unit apart is the host's scale. If the screen
    // scale is 1.5, a host already at 1.5 leaves the panel at 1, while a host at 1 gives it 1.5.
    const float hostX = convertToWorldSpace({1, 0}).x - origin.x;
    const float hostY = convertToWorldSpace({0, 1}).y - origin.y;
    // A host with no positive scale cannot be divided by, so the panel stays as it is.
    if (hostX <= 0 || hostY <= 0)
        return;
    _background->setScale(UILayer::scaleXByScreenSize() / hostX, UILayer::scaleYByScreenSize() / hostY);
    if (!_open) {
        // A slide still running would carry the panel on to a goal worked out from its old scale.
        _background->stopAllActions();
        _background->setPosition({-_background->getContentSize().width * _background->getScaleX(), 0});
    }
}

// Null until onEnter has built the table, so callers check it.
CShopTableView* CCChatDlg::lineTable() const {
    return _background ? _background->getChildByTag<CShopTableView>(kTableTag) : nullptr;
}

/// Oldest first, so the newest ends on top.
void CCChatDlg::redrawLines(int type) {
    const auto& lines = GameModel::sharedInstance()->chatLines();
    // The model keeps its newest line at the front, and AddChatItem inserts at the top, hence the
    // backward walk. Passing true for shown keeps old lines from being counted as unread again.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (line->type == type)
            AddChatItem(line->userId, line->userName, line->message, line->type, 0, true);
}

// A true `shown` marks a line redrawn from the model, which leaves the counters alone. A new line
// is counted if its tab is not the shown one, or if the panel is closed; in the second case it
// gets its row as well.
void CCChatDlg::AddChatItem(const std::string& userId, const std::string& nickname, const std::string& text, int type,
                            long, bool shown) {
    if (type != _shownTab) {
        if (!shown) {
            countUnread(type);
            ShowChatCnt(s_unreadWorld + s_unreadUnion);
        }
        return;
    }
    CShopTableView* table = lineTable();
    if (!table)
        return;

    const float width = table->getContentSize().width;
    // Chinese rows split the table evenly: a table 800 high gives rows of 100. Other languages get
    // a fixed height, whatever the table's size.
    const float height =
        isChinese() ? table->getContentSize().height / static_cast<float>(kChineseRowsInSight) : kWideRowHeight;
    const auto row = engine::make<Node>();
    row->setContentSize({width, height});

    const auto name = engine::Label::create(nickname, kFont, kFontSize);
    name->setColor(kNameColor);
    name->setAnchorPoint({0, 1});
    name->setPosition({kMargin, height - kNameDrop});
    name->setTag(kNicknameTag);
    row->addChild(name);
    // The player's own lines get no visit icon, in keeping with OnBtnInfo, which ignores taps on
    // them.
    if (userId != GameModel::sharedInstance()->LocalUserID()) {
        if (const auto icon = Graphics::Sprite::createWithSpriteFrameName("ui/ui_3/023")) {
            icon->setScale(kVisitIconScale);
            icon->setAnchorPoint({0, 0.5f});
            icon->setTag(kVisitIconTag);
            // Placed in the label's own space, at the right end of the name, so it follows names
            // of any length.
            icon->setPosition({name->getContentSize().width, name->getContentSize().height / 2});
            name->addChild(icon);
        }
    }

    const auto words =
        engine::Label::create(cutLine(text, static_cast<std::size_t>(CHAT_TEXT_MAXLEN)), kFont, kFontSize,
                              {width - 2 * kMargin, 0}, engine::HAlign::Left, engine::VAlign::Center);
    words->setAnchorPoint({0, 0.5f});
    if (isChinese()) {
        words->setPosition(kChineseTextAt);
        words->setContentSize({width - 2 * kMargin, kChineseTextHeight});
    } else {
        // In a row 150 high the text is centred at 150 - 84 = 66, which leaves the name its place
        // above.
        words->setPosition({kMargin, height - kWideTextDrop});
    }
    row->addChild(words);

    if (const auto separator = Graphics::Sprite::createWithSpriteFrameName("ui/ui_3/ui_bg001")) {
        // Stretched across the row, whatever the width of its frame.
        separator->setScale((width - 2 * kMargin) / separator->getContentSize().width, kSeparatorScaleY);
        separator->setOpacity(kSeparatorOpacity);
        separator->setColor(kSeparatorColor);
        separator->setAnchorPoint({0.5f, 0});
        separator->setPosition({width / 2, 0});
        row->addChild(separator);
    }
    // OnBtnInfo reads the writer's id back from here when the row is tapped.
    row->setUserObject(engine::make<TextObject>(userId));

    auto& rows = table->GetTableItem();
    rows.insert(rows.begin(), row);
    // Each call adds one row, so dropping one from the bottom is enough to hold the limit.
    if (rows.size() > kMostRows)
        rows.pop_back();
    table->Refresh();

    if (!shown && !_open) {
        countUnread(type);
        ShowChatCnt(s_unreadWorld + s_unreadUnion);
    }
}

void CCChatDlg::ShowChatCnt(int count) {
    ShowNumberOnBtn(_chatButton, count);
}

// Each tab has a plain and a lit button, and one of the two is visible: on the world tab the lit
// global button and the plain union button. The rows are left to the caller.
void CCChatDlg::showTab(int type) {
    _shownTab = type;
    const bool world = type == kWorld;
    if (_globalButton)
        _globalButton->setVisible(!world);
    if (_globalButtonLight)
        _globalButtonLight->setVisible(world);
    if (_unionButtonLight)
        _unionButtonLight->setVisible(!world);
    if (_unionButton)
        _unionButton->setVisible(world);
}

void CCChatDlg::switchPublic(bool keepWorldCount) {
    showTab(kWorld);
    if (!_tablePlaceholder)
        return;
    // Emptied first, or the redraw would put every line in a second time.
    if (CShopTableView* table = lineTable()) {
        table->GetTableItem().clear();
        table->Refresh();
    }
    if (!keepWorldCount)
        s_unreadWorld = 0;
    redrawLines(kWorld);
    ShowChatCnt(s_unreadWorld + s_unreadUnion);
}

// Does not check for a union itself; OnBtnUnion does so before calling. Unlike the world tab,
// showing this one clears its count every time.
void CCChatDlg::switchToUnion() {
    showTab(kUnion);
    if (!_tablePlaceholder)
        return;
    if (CShopTableView* table = lineTable()) {
        table->GetTableItem().clear();
        table->Refresh();
    }
    s_unreadUnion = 0;
    redrawLines(kUnion);
    ShowChatCnt(s_unreadWorld + s_unreadUnion);
}

void CCChatDlg::OnBtnTabGlobal() {
    switchPublic(false);
}

void CCChatDlg::OnBtnUnion() {
    if (!hasUnion())
        promptRefusal("TID_ADDED_0925_16");
    else
        switchToUnion();
}

// `_open` changes before the slide starts, so a line that arrives during the slide is already
// treated by the new state. A panel 500 wide at scale 1.2 closes to x = -600.
void CCChatDlg::Popup(bool open) {
    _open = open;
    if (_background) {
        const float width = _background->getContentSize().width * _background->getScaleX();
        const engine::Point goal = open ? engine::Point{} : engine::Point{-width, 0};
        _background->runAction(engine::moveTo(kSlideSeconds, goal));
    }
    // The arrow points the way the next tap will move the panel.
    setText(_arrow, open ? "<" : ">");
}

void CCChatDlg::OnBtnChat() {
    playClick();
    Popup(!_open);
    // A player without a union may still have the union tab showing, so the panel goes back to
    // world lines. Both counts are dropped, whether it is opening or closing.
    if (!hasUnion()) {
        switchPublic(false);
        s_unreadUnion = 0;
    }
    // Opening marks the shown tab as read; the other tab keeps its count.
    if (_open) {
        (_shownTab == kWorld ? s_unreadWorld : s_unreadUnion) = 0;
        ShowChatCnt(s_unreadWorld + s_unreadUnion);
    }
}

void CCChatDlg::OnBtnSend() {
    playClick();
    if (!_inputBox)
        return;
    const std::string text = _inputBox->getText();
    if (text.empty())
        return;
    GameModel::sharedInstance()->SendChatMsg(text, _shownTab);
    // Emptied so that OnIMEDetach, which also sends, finds nothing to send a second time.
    _inputBox->setText("");
}

// A player without a name is shown the nickname dialog instead, and the box gets false.
bool CCChatDlg::OnIMEAttach() {
    if (GameModel::sharedInstance()->localUser()->userName().empty()) {
        if (UIManager* ui = currentUI())
            ui->showDialog(kNicknameDialog, [](int, const Core::Parameters&) {});
        return false;
    }
    return true;
}

// Leaving the input box sends what was typed, just as the send button does. An empty box sends
// nothing.
bool CCChatDlg::OnIMEDetach() {
    OnBtnSend();
    return true;
}

void CCChatDlg::OnBtnInfo(Node* sender) {
    const auto* user = sender ? dynamic_cast<const TextObject*>(sender->getUserObject()) : nullptr;
    if (!user || user->text == GameModel::sharedInstance()->LocalUserID())
        return;
    playClick();
    auto* name = sender->getChildByTag<engine::Label>(kNicknameTag);
    if (!name)
        return;
    const engine::Size size = name->getContentSize();
    // World coordinates, since the popup is not a child of the row: 20 units to the right of the
    // name, at half its height.
    const engine::Point at = name->convertToWorldSpace({size.width + kVisitPopupGap, size.height / 2});
    // The callback holds the panel and the user id but not the row, which may be pushed out by new
    // lines before the player answers.
    openDialog(kButtonDialog,
               {{PARAMETER_TITLE, name->getString()},
                {PARAMETER_DIALOG_POS, at},
                {PARAMETER_BUTTONDLG_BTNS, std::vector<std::string>{Utilities::getStringByTID("TID_VISIT_BUTTON")}}},
               [self = Ref<CCChatDlg>(this), userId = user->text](int tag, const Core::Parameters& result) {
                   // Tag 0 is the one button offered, but a dialog closed without a sender reports
                   // 0 too, so the result must also be confirmed.
                   if (tag != 0 || !isConfirmed(result))
                       return;
                   if (GameScene* scene = GameScene::currentScene())
                       scene->sendMessage(MESSAGE_UI_VISIT, {{Model::Data::PARAMETER_USERID, userId}});
                   // This is a toggle, so it slides the panel shut if it is still open.
                   self->OnBtnChat();
               });
}

void CCChatDlg::registerWithTouchDispatcher() {
    engine::Director::shared().touchDispatcher().addTargetedDelegate(this, _touchPriority, /*swallowsTouches=*/true);
}

// Touches on the panel are claimed, so they do not reach what lies behind it; those beside it are
// left to others.
bool CCChatDlg::ccTouchBegan(const engine::Touch& touch) {
    if (!isVisible() || !_background)
        return false;
    return _background->getBoundingBox().contains(convertToNodeSpace(touch.getLocation()));
}

}  // namespace kro::Game::UI
