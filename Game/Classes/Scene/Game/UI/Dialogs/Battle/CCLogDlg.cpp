/*
 * Serves the attack log, the defense log and the mailbox with one class; the layout's page id
 * decides which of them is drawn. On entry a list takes the place of a layout node, and a moment
 * later the page fills it. A log page copies the battle records and builds one row for each record
 * of its type, and each row carries the position of its record in that copy. The row's buttons
 * climb from the sender to the row to find the record again, then send a visit, replay or revenge
 * message to the scene and close the dialog.
 */
#include "Scene/Game/UI/Dialogs/Battle/CCLogDlg.h"

#include "Engine/Actions/Actions.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Log.h"
#include "Engine/Nodes/BitmapLabel.h"
#include "Engine/Nodes/Menu.h"
#include "Engine/Nodes/NineSliceSprite.h"
#include "Engine/Platform/KeyValueStore.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/NodeTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/CCLabelTTFStroke.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/Battle/BattleParts.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/control/CShopTableView.h"

namespace kro::Game::UI {

using engine::Node;
using engine::Point;
using engine::Size;

namespace {

const Utilities::Creatable<CCLogDlg> kCreatable{"CCLogDlg"};

constexpr int kListTag = 1000;
constexpr int kPopupMarkerTag = 100;
constexpr int kBadgeLabelTag = 111;
constexpr int kTooManyForBadge = 100;
constexpr float kDrawDelay = 0.2f;
constexpr float kRowShare = 0.33f;
constexpr int kMostTroops = 8;
constexpr const char* kFont = "font/font_0.fnt";
constexpr const char* kLabelFont = "Helvetica";
constexpr float kPopupShare = 0.683f;

// Ties a page to the dialog that shows it. OnTabClick compares the id with the tab's tag, so the
// two must agree.
struct PageRow {
    int id;
    const char* layout;
};
constexpr std::array kPages{PageRow{CCLogDlg::kAttackPage, kAttackLogDialog},
                            PageRow{CCLogDlg::kDefensePage, kDefenseLogDialog},
                            PageRow{CCLogDlg::kMailboxPage, kMailboxDialog}};

Model::GameModel& model() {
    return *Model::GameModel::sharedInstance();
}

// Stars belong to the attacker. Two stars in an attack record mean the player won, while two stars
// in a defense record mean the player lost; a defense is won at 0 stars.
bool playerWon(const Model::Data::BattleLog& record) {
    return record.type == Model::Data::BattleLog::kAttack ? record.stars > 0 : record.stars < 1;
}

engine::Ref<engine::NineSliceSprite> stretchy(const char* frame, engine::Rect insets, Size size) {
    auto sprite = engine::NineSliceSprite::createWithSpriteFrameName(frame, insets);
    if (sprite)
        sprite->setContentSize(size);
    return sprite;
}

// Returns the child as the parent now holds it, or null if either is missing. Callers can
// therefore pass a picture that failed to load and adjust the result inside an if.
Node* place(Node* parent, const engine::Ref<Node>& child, Point position, Point anchor = {0.5f, 0.5f}) {
    if (!parent || !child)
        return nullptr;
    child->setAnchorPoint(anchor);
    child->setPosition(position);
    return parent->addChild(child);
}

engine::Ref<Node> figure(const std::string& text) {
    return engine::BitmapLabel::create(text, kFont);
}

engine::Ref<Node> words(const std::string& text, float size, engine::Color3 color = engine::kBlack) {
    auto label = engine::make<engine::Label>(text, engine::FontDefinition{.fontName = kLabelFont, .fontSize = size});
    label->setColor(color);
    return label;
}

engine::Ref<Node> picture(const char* frame, float scale = 1) {
    auto sprite = Graphics::Sprite::createWithSpriteFrameName(frame);
    if (sprite)
        sprite->setScale(scale);
    return sprite;
}

/// A row button: a stretchy face with a caption, which shrinks a little while pressed.
engine::Ref<engine::MenuItem> rowButton(const char* frame, std::string_view tid, engine::MenuItem::Handler handler) {
    constexpr Size kSize{235, 76};
    // Called once for each state, because a node can have one parent and the normal and the
    // pressed face need their own image and caption.
    const auto face = [&] {
        auto image = stretchy(frame, {{22, 0}, {10, 76}}, kSize);
        if (image) {
            place(image, outlinedLabel(Utilities::getStringByTID(tid), 22), {kSize.width / 2, kSize.height / 2});
            // With the anchor in the middle, at (117.5, 38), the pressed face shrinks towards its
            // centre and not towards a corner.
            image->setAnchorPoint({0.5f, 0.5f});
            image->setPosition({kSize.width / 2, kSize.height / 2});
        }
        return image;
    };
    auto pressed = face();
    if (pressed)
        pressed->setScale(kPressedScale);
    auto item = engine::MenuItem::create(face(), pressed, nullptr, std::move(handler));
    item->setContentSize(kSize);
    item->setAnchorPoint({0.5f, 0.5f});
    return item;
}

// Anchor and position at the origin let the items in the menu be placed in the coordinates of the
// node that holds it.
engine::Ref<engine::Menu> rowMenu() {
    auto menu = engine::make<engine::Menu>();
    menu->setAnchorPoint({});
    menu->setPosition({});
    menu->setTouchPriority(kButtonPriority);
    return menu;
}

}  // namespace

void CCLogDlg::describe(Core::LayoutBindings& layout) {
    layout.member("ItemsNode", _itemsNode);
    layout.member("numInBox", _badge);
    layout.property("pageid", _pageId);
    layout.button("OnTabClick", &CCLogDlg::OnTabClick);
    layout.button("OnBtnClaim", &CCLogDlg::OnBtnClaim);
    layout.button("OnBtnAgree", &CCLogDlg::OnBtnAgree);
    layout.button("OnBtnRefuse", &CCLogDlg::OnBtnRefuse);
    CCDialog::describe(layout);
}

void CCLogDlg::onEnter() {
    CCDialog::onEnter();
    // Must come before the page is drawn: drawLog looks for the list by its tag and gives up
    // without it.
    drawTableView();
    // The delay lets the dialog appear before the rows are built. The action captures this without
    // a weak reference, which relies on the panel, and its actions with it, not outliving the
    // dialog.
    if (Node* panel = background())
        panel->runAction(engine::sequence(engine::delay(kDrawDelay), engine::call([this] { drawPage(); })));
    ShowNumber(_badge, numOfInBox());
}

void CCLogDlg::drawPage() {
    if (_pageId == kAttackPage)
        drawLog(Model::Data::BattleLog::kAttack);
    else if (_pageId == kDefensePage)
        drawLog(Model::Data::BattleLog::kDefense);
    else if (_pageId == kMailboxPage)
        drawMailBox();
}

void CCLogDlg::drawTableView() {
    if (!background() || !_itemsNode)
        return;
    // The list takes over the place of the layout node. The pointer is cleared below because that
    // node is no longer to be used, and a second call then stops at the test above.
    const auto list = CShopTableView::inPlaceOf(_itemsNode, CShopTableView::Direction::Vertical);
    list->setTag(kListTag);
    _itemsNode = nullptr;
}

int CCLogDlg::numOfInBox() {
    const int seen = engine::KeyValueStore::shared().getInt(UD_KEY_MAILBOX_TIMESTAMP);
    // Strictly later than the saved time: with 1000 saved, mails of 990, 1000 and 1010 give a
    // count of 1.
    return static_cast<int>(
        std::ranges::count_if(model().inbox(), [seen](const auto& mail) { return mail.msg_time() > seen; }));
}

// Without a tagged label the node is left untouched. A count of 0 hides the badge, 99 shows as
// "99", and 100 or more shows as "N"; the text is then fitted to the badge's width.
void CCLogDlg::ShowNumber(Node* node, int count) {
    Node* label = node ? node->getChildByTag(kBadgeLabelTag) : nullptr;
    if (!label)
        return;
    node->setVisible(count >= 1);
    if (count < 1)
        return;
    setText(label, count < kTooManyForBadge ? std::to_string(count) : "N");
    Utilities::ScaleLabel(label, node->getContentSize().width);
}

// A log page.

void CCLogDlg::drawLog(int type) {
    auto* list = background() ? background()->getChildByTag<CShopTableView>(kListTag) : nullptr;
    if (!list)
        return;
    // Rows refer to this member by position and recordOf returns pointers into it. Assigning it
    // again makes both stale, so the rows have to be built from the same copy.
    _records = model().localUser()->BattleLog();
    const Size table = list->getContentSize();
    // Three rows fit the visible table with a little to spare: at a height of 900 each is 297.
    const float h = table.height * kRowShare;
    bool first = true;
    for (std::size_t position = 0; position < _records.size(); ++position) {
        const Record& record = _records[position];
        if (record.type != type)
            continue;
        // Saves the battle time of the first record of this type, under a key for each kind of
        // log. The order of the records thus decides which time is kept; a page without records
        // leaves the old one.
        if (std::exchange(first, false))
            engine::KeyValueStore::shared().setInt(
                type == Record::kAttack ? UD_KEY_ATTACKLOG_TIMESTAMP : UD_KEY_DEFENSELOG_TIMESTAMP, record.battleTime);

        const auto row = engine::make<Node>();
        row->setContentSize({table.width, h});
        const bool won = playerWon(record);
        const auto back =
            stretchy(won ? "ui/ui_3/019" : "ui/ui_3/020", {{25, 0}, {10, 132}}, {table.width * 0.99f, h * 0.95f});
        // Without its background a row has neither a size to lay out by nor a parent for its menu,
        // so the record is passed over.
        if (!back)
            continue;
        place(row, back, {table.width / 2, h / 2});
        const Size box = back->getContentSize();

        // An invisible image over the left 68.3% of the row makes that part react to touch, while
        // the replay and revenge buttons to the right stay free. It is made anew for each of the
        // item's two states.
        const auto hidden = [&] {
            auto image = stretchy("ui/ui_3/ui_bg001", {{4, 4}, {2, 2}}, {box.width * kPopupShare, box.height});
            if (image) {
                image->setOpacity(0);
                image->setAnchorPoint({});
            }
            return image;
        };
        const auto popup = engine::MenuItem::create(hidden(), hidden(), nullptr,
                                                    [this](engine::MenuItem* sender) { OnPopup(sender); });
        popup->setAnchorPoint({});
        popup->setPosition({});
        const auto popupMenu = rowMenu();
        popupMenu->addChild(popup);
        // The item sits in the menu, the menu in the background and the background in the row.
        // OnPopup counts on these three steps; another level in between would break it.
        back->addChild(popupMenu);

        if (Node* divider = place(row, picture("ui/ui_3/ui_bg001"), {box.width * kPopupShare, h / 2})) {
            divider->setScaleX(0.2f);
            divider->setScaleY(box.height / 10);
            divider->setOpacity(170);
            divider->setColor({70, 70, 70});
        }
        const float titleY = box.height * 0.91f;
        Node* name = place(row,
                           Graphics::CCLabelTTFStroke::create(record.opponentName, kLabelFont, 38, 3, engine::kBlack,
                                                              engine::HAlign::Center),
                           {20, titleY}, {0, 0.5f});
        // The marker follows the name as it is drawn: a name 200 wide at scale 1 ends at 220.
        // Without a name the marker moves to 20.
        const float nameEnd = 20 + (name ? name->getContentSize().width * name->getScaleX() : 0);
        // Placed directly in the row and tagged, since OnPopup looks among the row's own children
        // for the place to open its dialog.
        if (Node* marker = place(row, picture("ui/ui_3/023", 1.2f), {nameEnd, titleY}, {0, 0.5f}))
            marker->setTag(kPopupMarkerTag);
        place(row, figure(std::to_string(record.opponentTrophies)), {box.width * 0.63f, titleY - 10}, {1, 0.5f});
        place(row, picture("ui/ui_3/ui_678_0", 0.6f), {box.width * 0.635f, titleY - 10}, {0, 0.5f});
        place(row, picture("ui/ui_3/ui_1974_0", 0.6f), {50, 40});
        place(row, figure(Utilities::strSpaceNum(record.loot.gold())), {80, 40}, {0, 0.5f});
        place(row, picture("ui/ui_3/ui_1985_0", 0.6f), {320, 40});
        place(row, figure(Utilities::strSpaceNum(record.loot.elixir())), {350, 40}, {0, 0.5f});
        // Counted when the row is drawn; the text does not advance while the dialog stays open.
        const auto age = static_cast<int>(engine::Clock::calendarSeconds() - record.battleTime);
        place(row, words(filledText("TID_STREAM_ENTRY_AGE", {{"<time>", Utilities::getTime4BySec(age)}}), 24),
              {box.width * 0.66f, 40}, {1, 0.5f});

        drawLog_Characters(row, record);
        if (Node* result = place(row, stretchy(won ? "ui/ui_3/045" : "ui/ui_3/044", {{7, 14}, {2, 2}}, {180, 23}),
                                 {box.width * 0.846f, box.height * 0.9f})) {
            result->setScale(2);
            const bool attack = type == Record::kAttack;
            const char* tid =
                attack ? (won ? "TID_ATTACK_WON" : "TID_ATTACK_LOST") : (won ? "TID_YOU_WIN" : "TID_YOU_LOST");
            place(result, words(Utilities::getStringByTID(tid), 15), {90, 11.5f});
        }
        drawLog_Btn(row, type, record.replayable, record.revengeOpen);
        drawLog_Trophy(row, record, true);
        drawLog_Stars(row, record);
        // The position in _records, not the number of the row. With records of attack, defense and
        // attack, the second row of the attack page stores 2.
        row->setUserData(static_cast<int>(position));
        list->GetTableItem().push_back(row);
    }
    // Rows go straight into the table's item list, so one refresh after the last of them is
    // enough.
    list->Refresh();
    ShowNumber(_badge, numOfInBox());
}

void CCLogDlg::drawLog_Characters(Node* row, const Record& record) {
    const float h = row->getContentSize().height;
    // Eight frames of 89 at a pitch of 95 run from 20 to 774; further kinds of troops are left
    // out.
    const int shown = std::min<int>(kMostTroops, static_cast<int>(record.troopsUsed.size()));
    for (int i = 0; i < shown; ++i) {
        const auto& units = record.troopsUsed[i];
        // The frame and the icon share this point with their lower left corners, so the icon
        // covers its frame.
        const Point at{20 + 95 * static_cast<float>(i), h * 0.28f};
        if (Node* frame = place(row, stretchy("ui/ui_3/ui_1990_1", {{19, 24}, {2, 2}}, {89, 117}), at, {}))
            frame->setColor({175, 175, 175});
        const auto icon = Utilities::getCharatersIconByName(units.type());
        if (!icon)
            continue;
        scaleToWidth(icon, 89);
        place(row, icon, at, {});
        // A child of the icon, placed in the icon's own coordinates and so shrinking with it.
        if (Node* count = place(icon, figure("x" + std::to_string(units.ids_size())),
                                {5, icon->getContentSize().height * 1.15f}, {0, 0.5f}))
            count->setScale(1.3f);
        // A negative level gets no rank marks.
        if (units.level() >= 0)
            addRankMarks(icon, units.type(), units.level(), {20, 20}, 22, 1);
    }
}

// Both buttons are created for each row and the unsuitable ones hidden, so their places do not
// depend on each other. Revenge needs a record that is not an attack and that still allows it.
void CCLogDlg::drawLog_Btn(Node* row, int type, bool replayAvailable, bool revengeAvailable) {
    const Size size = row->getContentSize();
    const auto menu = rowMenu();
    const auto replay =
        rowButton("ui/ui_3/002", "TID_BUTTON_REPLAY", [this](engine::MenuItem* sender) { OnReplay(sender); });
    replay->setPosition({size.width * 0.89f, size.height * 0.56f});
    replay->setVisible(replayAvailable);
    const auto revenge =
        rowButton("ui/ui_3/003", "TID_REVENGE", [this](engine::MenuItem* sender) { OnRevenge(sender); });
    revenge->setPosition({size.width * 0.89f, size.height * 0.25f});
    revenge->setVisible(type != Record::kAttack && revengeAvailable);
    menu->addChild(replay);
    menu->addChild(revenge);
    // The menu hangs directly in the row, so a button is two steps below it; OnReplay and
    // OnRevenge pass that depth to recordOf.
    row->addChild(menu);
}

void CCLogDlg::drawLog_Trophy(Node* row, const Record& record, bool battleTrophies) {
    const Size size = row->getContentSize();
    const Point at{size.width * 0.77f, size.height * 0.25f};
    if (Node* shade = place(row, picture("ui/ui_3/shop_8_0", 0.6f), at))
        shade->setOpacity(150);
    place(row, picture("ui/ui_3/ui_678_0", 0.6f), at);
    // Chooses between the trophies this battle moved and the opponent's total; the log pages ask
    // for the first.
    const int value = battleTrophies ? record.trophyChange : record.opponentTrophies;
    place(row, figure(std::to_string(value)), {size.width * 0.745f, size.height * 0.25f}, {1, 0.5f});
}

void CCLogDlg::drawLog_Stars(Node* row, const Record& record) {
    const Size size = row->getContentSize();
    place(row, words(std::to_string(record.destruction) + "%", 26), {size.width * 0.745f, size.height * 0.7f});
    // Without a star the percentage stands alone, and no row of missed stars is drawn.
    if (record.stars <= 0)
        return;
    // One star gives one won and two missed. In a row 1000 wide they stand at 710, 740 and 770.
    for (int i = 0; i < 3; ++i)
        place(row, picture(i < record.stars ? "ui/ui_3/ui_671_0" : "ui/ui_3/ui_672_0", 1.2f),
              {size.width * 0.71f + 30 * static_cast<float>(i), size.height * 0.59f});
}

// Climbs the given number of parents and reads the position stored there. A chain that ends early
// or a position outside the records gives null. The pointer is good until _records is assigned
// again or the dialog goes.
const CCLogDlg::Record* CCLogDlg::recordOf(engine::Object* sender, int depth) const {
    const Node* row = dynamic_cast<Node*>(sender);
    for (int i = 0; row && i < depth; ++i)
        row = row->getParent();
    if (!row || row->getUserData() < 0 || row->getUserData() >= static_cast<int>(_records.size()))
        return nullptr;
    return &_records[row->getUserData()];
}

// A row's actions.

void CCLogDlg::OnPopup(engine::Object* sender) {
    if (!dynamic_cast<Node*>(sender))
        return;
    playClick();
    // The item's menu, the row's background, the row.
    const Record* record = recordOf(sender, 3);
    if (!record)
        return;
    // The casts and the three parents need no test here: the sender was checked above, and
    // recordOf has climbed the same chain to a row.
    const Node* row = static_cast<Node*>(sender)->getParent()->getParent()->getParent();
    Point point{};
    if (const Node* marker = row->getChildByTag(kPopupMarkerTag)) {
        const Size size = marker->getContentSize();
        // The middle of the marker's right edge, in world coordinates because another dialog uses
        // it. Without a marker the point stays at the origin.
        point = marker->convertToWorldSpace({size.width, size.height / 2});
    }
    // The opponent's id is copied into the callback, as the record pointer may no longer be valid
    // when the answer comes.
    openDialog(kButtonDialog,
               {{PARAMETER_TITLE, record->opponentName},
                {PARAMETER_DIALOG_POS, point},
                {PARAMETER_BUTTONDLG_BTNS, std::vector<std::string>{Utilities::getStringByTID("TID_VISIT_BUTTON")}}},
               [self = engine::WeakRef<CCLogDlg>(this), opponent = record->opponentId](int tag,
                                                                                       const Core::Parameters& result) {
                   // Anything but a confirmed choice with tag 0 ends here. The visit itself does
                   // not need this dialog, so it is sent even if the dialog has gone; the weak
                   // reference serves the closing.
                   if (tag != 0 || !isConfirmed(result))
                       return;
                   if (GameScene* scene = GameScene::currentScene())
                       scene->sendMessage(MESSAGE_UI_VISIT, {{Model::Data::PARAMETER_USERID, opponent}});
                   if (const auto alive = self.lock())
                       alive->closeDialog(nullptr);
               });
}

void CCLogDlg::OnReplay(engine::Object* sender) {
    if (!dynamic_cast<Node*>(sender))
        return;
    playClick();
    const Record* record = recordOf(sender, 2);
    GameScene* scene = GameScene::currentScene();
    if (!record || !scene)
        return;
    // Sent before closing, because the record lies in this dialog's own list and must be read
    // while that is still there.
    scene->sendMessage(MESSAGE_DIALOG_BATTLEDLG_PLAYBACK, {{Model::Data::PARAMETER_BATTLE_ID, record->battleId}});
    closeDialog(nullptr);
}

void CCLogDlg::OnRevenge(engine::Object* sender) {
    // Comes before everything else: without troops the press ends in a refusal, with no click
    // sound and no question about the shield.
    if (model().localUser()->characters().empty()) {
        promptRefusal("TID_NO_TROOPS");
        return;
    }
    if (!dynamic_cast<Node*>(sender))
        return;
    playClick();
    const Record* record = recordOf(sender, 2);
    if (!record)
        return;
    // Copied out of the record so that the later answers, from the question and from the model,
    // carry a plain number and no pointer into _records.
    const int battleId = record->battleId;
    // Less than one whole second counts as no shield, and the search starts without a question.
    if (static_cast<int>(model().localUser()->shieldTime()) < 1) {
        Revenge_SearchBattle(battleId);
        return;
    }
    openDialog(kConfirmDialog,
               {{PARAMETER_TITLE, Utilities::getStringByTID("TID_POPUP_SHIELD_REMOVAL_TITLE")},
                {PARAMETER_HINTTXT, Utilities::getStringByTID("TID_POPUP_SHIELD_REMOVAL")},
                {PARAMETER_USEGEMS_TYPE, 2}},
               [self = engine::WeakRef<CCLogDlg>(this), battleId](int, const Core::Parameters& result) {
                   // Refusing leaves the shield and this dialog as they are.
                   if (!isConfirmed(result))
                       return;
                   if (const auto alive = self.lock())
                       alive->Revenge_SearchBattle(battleId);
               });
}

// Asks the model whether this battle can be answered and waits for the result. A 0 starts the
// search and closes the dialog; anything else shows a refusal and leaves the dialog open for
// another try.
void CCLogDlg::Revenge_SearchBattle(int battleId) {
    // One known result code, with the word for the log and the text for the player.
    struct Refusal {
        int result;
        const char* line;
        const char* tid;
    };
    // Static, because the callback reads the table after this method has returned; it can do so
    // without capturing it.
    static constexpr std::array kRefusals{
        Refusal{-1, "fail", "TID_ATTACK_FAIL_NORECORD"},
        Refusal{25, "online", "TID_ATTACK_FAIL_TARGET_ONLINE"},
        Refusal{26, "shield", "TID_ATTACK_FAIL_SHIELD"},
        Refusal{31, "attacking", "TID_ATTACK_FAIL_ALREADY_UNDER_ATTACK"},
    };
    // The answer may come after the player has closed the dialog: the search goes on, and only the closing is left.
    const auto onResult = [self = engine::WeakRef<CCLogDlg>(this), battleId](int result) {
        if (result == 0) {
            if (GameScene* scene = GameScene::currentScene())
                scene->sendMessage(MESSAGE_DIALOG_BATTLEDLG_SEARCHENEMY,
                                   {{Model::Data::PARAMETER_BATTLE_ID, battleId}});
            if (const auto alive = self.lock())
                alive->closeDialog(nullptr);
            return;
        }
        // A code from the table is logged by its word, another by its number. Codes outside the
        // table show the player the same text as -1.
        const auto known = std::ranges::find(kRefusals, result, &Refusal::result);
        if (known != kRefusals.end())
            engine::log::info("searchBattlePrepare result:", known->line);
        else
            engine::log::info("searchBattlePrepare result:", result);
        promptRefusal(known != kRefusals.end() ? known->tid : "TID_ATTACK_FAIL_NORECORD");
    };
    model().searchBattlePrepare(battleId, onResult, /*revenge=*/true, {});
}

void CCLogDlg::OnTabClick(engine::Object* sender) {
    const auto* tab = dynamic_cast<Node*>(sender);
    if (!tab)
        return;
    // The click sounds before the tag is looked up, so a tab with a tag outside the table clicks
    // but changes nothing.
    playClick();
    if (!GameScene::currentScene())
        return;
    const auto page = std::ranges::find(kPages, tab->getTag(), &PageRow::id);
    if (page == kPages.end())
        return;
    // Changing the page means opening the other page's dialog and then closing this one. The page
    // shown now is not treated apart: its own tab opens it afresh.
    openDialog(page->layout, {}, [](int, const Core::Parameters&) {});
    closeDialog(nullptr);
}

}  // namespace kro::Game::UI
