/*
 * Builds the header, table and rows that the ranking dialogs share, and answers the taps on
 * players. The pieces find each other by tag: a table is tagged in the background when it is made,
 * and later steps look it up there. A row begins with its node, index and background, and the cell
 * functions then place their parts on that background around its middle height, adding nothing
 * when there is none. A player list copies the entries as it draws them, so that a tap can go from
 * the row's index back to the player shown.
 */
#include "Scene/Game/UI/Dialogs/Rank/RankRows.h"

#include <cstdio>
#include <cstdlib>

#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Nodes/BitmapLabel.h"
#include "Engine/Nodes/Label.h"
#include "KroFramework/Utilities/NodeTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/CCLabelTTFStroke.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/GameModel.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"

namespace kro::Game::UI::RankRows {

using engine::Color3;
using engine::Node;
using engine::Point;
using engine::Ref;
using Utilities::getStringByTID;

namespace {

constexpr float kRowHeight = 117;
constexpr float kRowShare = 0.99f;
// This is 0.95 of the row height of 117, so that a gap of 2.925 stays above and below the
// background.
constexpr float kRowBackgroundHeight = 111.15f;
constexpr engine::Rect kRowInsets{{24, 55}, {2, 2}};
constexpr std::uint8_t kOddRowOpacity = 175;
constexpr int kMedals = 3;
constexpr float kNumberX = 60;
constexpr float kTrendX = 140;
constexpr float kCellScale = 1.2f;
// A trend of this value is worded as "New" instead of being shown as a number of places. Being
// positive, it still gets the rising arrow and colour.
constexpr int kTrendNew = 999999;
constexpr Color3 kRising{65, 100, 0};
constexpr Color3 kFalling{218, 46, 38};
constexpr Color3 kCaptionGrey{111, 110, 109};
constexpr Color3 kBlack{0, 0, 0};
constexpr float kStroke = 3;

/// Where the cells of a union row stand, in the ranking and in a search.
struct UnionColumns {
    float badge, name, separator, trophies, trophyScaleX, trophyScaleY;
};
// The ranked columns start further right because the position at 60 and the trend at 140 come
// before the badge. A found union has neither, so its badge moves to 60.
constexpr UnionColumns kRankedUnion{240, 320, 1260, 1414, 1.4f, 1.2f};
constexpr UnionColumns kFoundUnion{60, 140, 1280, 1424, 1.2f, 1.2f};
constexpr float kTypeDrop = 10;
constexpr float kCaptionX = 690;
constexpr float kMembersX = 1060;
constexpr float kMembersWidth = 100;

/// The first reward's kind, by resource id: which of the icons 900, 901 and 902 show.
constexpr int kGemIcon = 900;
constexpr int kGoldIcon = 901;
constexpr int kElixirIcon = 902;
constexpr float kPairSpread = 8;

Ref<Node> cellSprite(const std::string& frame) {
    return Graphics::Sprite::createWithSpriteFrameName(frame);
}

// The row must have a background, which the callers test beforehand, as it is used here unchecked.
Node* addSprite(const Row& row, const std::string& frame, Point position, float scaleX, float scaleY) {
    Node* sprite = row.background->addChild(cellSprite(frame));
    if (sprite) {
        sprite->setPosition(position);
        sprite->setScaleX(scaleX);
        sprite->setScaleY(scaleY);
    }
    return sprite;
}

Node* addNumber(const Row& row, const std::string& text, Point position, Point anchor = {0.5f, 0.5f}) {
    Node* label = row.background->addChild(engine::BitmapLabel::create(text, kNumberFont));
    if (label) {
        label->setAnchorPoint(anchor);
        label->setPosition(position);
    }
    return label;
}

std::string number(int value) {
    return std::to_string(value);
}

std::string joinTypeText(int type) {
    return getStringByTID(type == 0 ? "TID_ALLIANCE_TYPE_OPEN" : "TID_ALLIANCE_TYPE_AGREE_ONLY");
}

void setLabel(Node* header, int tag, const std::string& text) {
    setText(header ? header->getChildByTag(tag) : nullptr, text);
}

// Shows the icon for a reward of the resource type; a reward of another type leaves the icons
// untouched. The header must not be null.
void showRewardKind(Node* header, const kro::GameAward& award) {
    constexpr int kResource = 1;
    if (award.type() != kResource)
        return;
    const auto show = [header](int tag, float shift = 0) {
        if (Node* icon = header->getChildByTag(tag)) {
            icon->setVisible(true);
            // The shift is added to where the icon stands. For id 6 gold moves 8 to the left and
            // elixir 8 to the right, which sets the pair 16 further apart than the layout has
            // them.
            icon->setPosition(icon->getPosition() + Point{shift, 0});
        }
    };
    switch (award.id()) {
        case 1: show(kGoldIcon); break;
        case 2: show(kElixirIcon); break;
        case 4: show(kGemIcon); break;
        case 6:
            show(kGoldIcon, -kPairSpread);
            show(kElixirIcon, kPairSpread);
            break;
        default: break;
    }
}

const Model::GameModel& model() {
    return *Model::GameModel::sharedInstance();
}

}  // namespace

std::string badgeFrame(int flag) {
    constexpr int kBadges = 10;
    if (flag < 0 || flag >= kBadges)
        return {};
    char name[32];
    std::snprintf(name, sizeof name, "ui/ui_3/lm_%03d", flag + 1);
    return name;
}

void makeTable(engine::NineSliceSprite* background, Node*& placeholder, CShopTableView::RowCallback onTap) {
    if (!background || !placeholder)
        return;
    // The table takes the placeholder's place, and it may already hang in the background
    // afterwards, so it is added below only when it does not.
    const auto table = CShopTableView::inPlaceOf(placeholder, CShopTableView::Direction::Vertical);
    table->setRowClickedCallback(std::move(onTap));
    table->setTag(kTableTag);
    if (table->getParent() != background)
        background->addChild(table);
    // The placeholder is passed by reference, so this clears the dialog's own member, and a second
    // call would end at the test above.
    placeholder = nullptr;
}

CShopTableView* tableOf(Node* background) {
    return background ? background->getChildByTag<CShopTableView>(kTableTag) : nullptr;
}

void showRows(CShopTableView* table, std::vector<Ref<Node>> rows) {
    if (table)
        table->SetTableItem(std::move(rows));
}

Row makeRow(float width, int index, bool own, bool numbered) {
    Row row;
    row.node = engine::make<Node>();
    row.node->setAnchorPoint({0, 0});
    row.node->setContentSize({width, kRowHeight});
    // The index travels with the row itself, and a tap reads it back from here.
    row.node->setUserData(index);
    const auto background =
        engine::NineSliceSprite::createWithSpriteFrameName(own ? "ui/ui_3/081_4" : "ui/ui_3/080_4", kRowInsets);
    // The row still carries its node and index, so a caller can list it; the null background tells
    // the cell functions to add nothing.
    if (!background)
        return row;
    // Counting from 0, the second, fourth and sixth rows are let through a little, which gives the
    // list its stripes.
    if (index % 2 == 1)
        background->setOpacity(kOddRowOpacity);
    background->setAnchorPoint({0.5f, 0.5f});
    // At a width of 1000 the background is 990 wide and centred, which leaves 5 free on either
    // side.
    background->setContentSize({kRowShare * width, kRowBackgroundHeight});
    background->setPosition({width / 2, kRowHeight / 2});
    row.background = row.node->addChild(background, 0, kRowBackgroundTag);
    // Cells are children of the background, so their middle is measured in it: 55.575 and not the
    // 58.5 of the whole row.
    row.cy = background->getContentSize().height / 2;
    if (!numbered)
        return row;
    // Rows 0 to 2 get the frames ending in 1 to 3. The medal goes in first, beneath the number
    // that shares its position.
    if (index < kMedals)
        addSprite(row, "ui/ui_3/080_" + number(index + 1), {kNumberX, row.cy}, kCellScale, kCellScale);
    addNumber(row, number(index + 1) + ".", {kNumberX, row.cy});
    return row;
}

// A trend of 0 is a single mark without a number. Otherwise the sign picks arrow and colour and
// the amount is written without it, so -3 gives the falling arrow over a red 3.
void addTrend(const Row& row, int trend) {
    if (!row.background)
        return;
    const Point at{kTrendX, row.cy};
    if (trend == 0) {
        addSprite(row, "ui/ui_3/079_2", at, kCellScale, kCellScale);
        return;
    }
    const bool rising = trend > 0;
    // Anchored at its foot, the arrow stands above the row's middle, while the number, anchored
    // above its own top, hangs below it.
    if (Node* arrow = addSprite(row, rising ? "ui/ui_3/079_1" : "ui/ui_3/079_3", at, kCellScale, kCellScale))
        arrow->setAnchorPoint({0.5f, 0});
    const std::string text = trend == kTrendNew ? "New" : number(std::abs(trend));
    addText(row, text, 24, rising ? kRising : kFalling, {0.5f, 1.2f}, at);
}

void addSeparator(const Row& row, float x) {
    // These are scale factors for a small frame, not lengths.
    constexpr float kAcross = 2;
    constexpr float kUp = 95;
    if (row.background)
        addSprite(row, "ui/ui_3/080_6", {x, row.cy}, kAcross, kUp);
}

void addTrophies(const Row& row, float x, int trophies, float scaleX, float scaleY) {
    if (!row.background)
        return;
    addSprite(row, "ui/ui_3/080_5", {x, row.cy}, scaleX, scaleY);
    // With nine tenths of its width to the left of x, the number grows leftwards as it gets
    // longer. The icon's anchor of -0.5 starts it half its own width to the right of x, clear of
    // the number.
    addNumber(row, number(trophies), {x, row.cy}, {0.9f, 0.5f});
    if (Node* icon = addSprite(row, "ui/ui_3/ui_678_0", {x, row.cy}, 1, 1))
        icon->setAnchorPoint({-0.5f, 0.5f});
}

void addLevel(const Row& row, int exp) {
    constexpr float kLevelX = 240;
    constexpr float kLevelScale = 1.4f;
    if (!row.background)
        return;
    int inLevel = 0;
    int levelSize = 0;
    // The call turns total experience into a level and also fills two further figures, which this
    // cell does not show.
    const int level = model().globals().ExperienceToLevel(exp, inLevel, levelSize);
    addSprite(row, "ui/ui_3/ui_1991_0", {kLevelX, row.cy}, kLevelScale, kLevelScale);
    addNumber(row, number(level), {kLevelX, row.cy});
}

Node* addName(const Row& row, const std::string& name, float fontSize, Point anchor, bool withIcon) {
    constexpr float kNameX = 320;
    if (!row.background)
        return nullptr;
    const auto label = Graphics::CCLabelTTFStroke::create(name, kFont, fontSize, kStroke, kBlack,
                                                          engine::HAlign::Center, engine::VAlign::Top);
    Node* placed = row.background->addChild(label);
    placed->setAnchorPoint(anchor);
    placed->setPosition({kNameX, row.cy});
    if (withIcon) {
        // The icon follows the name's width, which holds for a name anchored at its left edge, as
        // the rows here pass it. A name 200 wide puts the icon at 520.
        const float right = kNameX + placed->getContentSize().width;
        if (Node* icon = addSprite(row, "ui/ui_3/023", {right, row.cy}, kCellScale, kCellScale)) {
            icon->setAnchorPoint({0, 0.5f});
            // The tag is how a pop-up later finds the icon to point at.
            icon->setTag(kRowIconTag);
        }
    }
    return placed;
}

Node* addText(const Row& row, const std::string& text, float size, Color3 color, Point anchor, Point position) {
    if (!row.background)
        return nullptr;
    Node* label = row.background->addChild(engine::Label::create(text, kFont, size));
    label->setColor(color);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

void addLeaderMark(const Row& row) {
    addText(row, getStringByTID("TID_ADDED_0925_10"), 24, kFalling, {0.5f, 0.5f}, {kTrendX, row.cy});
}

// The trend pointer chooses the whole layout: with one, the row has a position, a trend and the
// ranked columns; with null it has neither of the two and uses the search columns.
Ref<Node> unionRow(float width, int index, const kro::UnionInfo& info, bool own, const int* trend) {
    const UnionColumns& at = trend ? kRankedUnion : kFoundUnion;
    const Row row = makeRow(width, index, own, /*numbered=*/trend != nullptr);
    if (!row.background)
        return row.node;
    constexpr float kBadgeScale = 0.8f;
    if (trend)
        addTrend(row, *trend);
    // A flag outside 0 to 9 has no frame name, and then the plate behind the badge is left out as
    // well.
    if (const std::string frame = badgeFrame(info.flag()); !frame.empty()) {
        addSprite(row, "ui/ui_3/shop_8_0", {at.badge, row.cy}, kBadgeScale, kBadgeScale);
        addSprite(row, frame, {at.badge, row.cy}, kBadgeScale, kBadgeScale);
    }
    const auto name = Graphics::CCLabelTTFStroke::create(info.name(), kFont, 34, kStroke, kBlack,
                                                         engine::HAlign::Center, engine::VAlign::Top);
    Node* placed = row.background->addChild(name);
    placed->setAnchorPoint({0, 0.15f});
    placed->setPosition({at.name, row.cy});
    addText(row, joinTypeText(info.type()), 25, kCaptionGrey, {0, 1}, {at.name, row.cy - kTypeDrop});
    addText(row, getStringByTID("TID_ADDED_0925_28"), 23, kCaptionGrey, {0, 1}, {kCaptionX, row.cy});
    // The caption sits above the middle and the count below it. Both are fitted to the same width
    // of 100, so that long translations and large counts stay clear of the separator.
    Utilities::ScaleLabel(
        addText(row, getStringByTID("TID_ADDED_0925_29"), 23, kCaptionGrey, {0, -0.2f}, {kMembersX, row.cy}),
        kMembersWidth);
    Utilities::ScaleLabel(addText(row, number(info.member_cnt()) + "/" + number(info.max_member()), 23, kBlack,
                                  {0, 1.2f}, {kMembersX, row.cy}),
                          kMembersWidth);
    addSeparator(row, at.separator);
    addTrophies(row, at.trophies, info.trophys(), at.trophyScaleX, at.trophyScaleY);
    return row.node;
}

Ref<Node> playerRow(float width, int index, const kro::RankInfo& entry) {
    constexpr float kWinsX = 1150;
    constexpr float kWinCountX = 1170;
    // Being the local user's own entry changes two things: the background's frame, and the visit
    // icon, which is left out after the name.
    const bool own = entry.user_id() == model().LocalUserID();
    const Row row = makeRow(width, index, own);
    if (!row.background)
        return row.node;
    addTrend(row, entry.trend());
    addSeparator(row, 180);
    addLevel(row, entry.exp());
    addSeparator(row, 300);
    addName(row, entry.user_name(), 38, {0, 0.5f}, !own);
    // Captions end at 1150 and counts begin at 1170, so the two columns keep a gap of 20 whatever
    // their lengths. Attack stands above the row's middle, defence below it.
    addText(row, getStringByTID("TID_ATTACK_PERCENTAGE"), 23, kCaptionGrey, {1, -0.2f}, {kWinsX, row.cy});
    addText(row, number(entry.attack_win()), 30, kBlack, {0, 0}, {kWinCountX, row.cy});
    addText(row, getStringByTID("TID_DEFENCE_PERCENTAGE"), 23, kCaptionGrey, {1, 1.2f}, {kWinsX, row.cy});
    addText(row, number(entry.defense_win()), 30, kBlack, {0, 1}, {kWinCountX, row.cy});
    addSeparator(row, 1280);
    addTrophies(row, 1424, entry.trophy());
    return row.node;
}

Row memberRow(float width, int index, const std::string& userId, int type, const std::string& name, int exp) {
    constexpr int kLeader = 1;
    const bool own = userId == model().LocalUserID();
    Row row = makeRow(width, index, own);
    if (!row.background)
        return row;
    // The mark takes the column at 140 that the trend has in the ranking rows, which is free here
    // because a member has no trend.
    if (type == kLeader)
        addLeaderMark(row);
    addSeparator(row, 180);
    addLevel(row, exp);
    addSeparator(row, 300);
    addName(row, name, 38, {0, 0.5f}, !own);
    return row;
}

int tappedRow(Node* row, int count) {
    if (!row)
        return -1;
    playClick();
    const int index = row->getUserData();
    return index >= 0 && index < count ? index : -1;
}

// The icon is reached through the row's background, both by tag. The player's own row carries no
// icon and so gives (0, 0).
Point popupPoint(Node* row) {
    Node* background = row ? row->getChildByTag(kRowBackgroundTag) : nullptr;
    Node* icon = background ? background->getChildByTag(kRowIconTag) : nullptr;
    if (!icon)
        return {};
    const engine::Size size = icon->getContentSize();
    return icon->convertToWorldSpace({size.width, size.height / 2});
}

Node* headerChild(Node* background, int tag) {
    Node* header = background ? background->getChildByTag(kHeaderTag) : nullptr;
    return header ? header->getChildByTag(tag) : nullptr;
}

void fillHeader(Node* background, const League& league) {
    Node* header = background ? background->getChildByTag(kHeaderTag) : nullptr;
    if (!header)
        return;
    setLabel(header, 300, league.myRank);
    setLabel(header, 500, league.desc);
    setLabel(header, 301, league.name);
    // Without time left the label keeps its present text, until a countdown event brings a new
    // one.
    if (league.secondsLeft > 0)
        setLabel(header, kTimeLabelTag, Utilities::getTime2BySec(league.secondsLeft));
    if (!league.rewards)
        return;
    constexpr std::array kRewardTags{600, 700, 800};
    // Fewer than three rewards leave the labels of the remaining ones as they are.
    for (int i = 0; i < league.rewards->size() && i < static_cast<int>(kRewardTags.size()); ++i)
        setLabel(header, kRewardTags[i], number(league.rewards->Get(i).amount()));
    if (!league.rewards->empty())
        showRewardKind(header, league.rewards->Get(0));
}

void showCountdown(Node* background, int dialogType, const Core::Message& message) {
    if (message.get(Model::Data::PARAMETER_TYPEID) != dialogType + 1)
        return;
    setText(headerChild(background, kTimeLabelTag),
            Utilities::getTime2BySec(message.get(Model::Data::PARAMETER_REMAINTIME)));
}

void followCountdown(CCDialog& dialog, Node* background, const int& dialogType) {
    // The handler keeps the background and a reference to the type, not copies, so both must live
    // as long as the registration. The dialogs pass their own member for the type, never a local.
    dialog.registerMessageHandler(Model::Data::NOTIFY_LEAGUE_REMAINTIME,
                                  [background, &dialogType](const Core::MessagePtr& message) {
                                      showCountdown(background, dialogType, *message);
                                  });
}

void drawSoon(Node* background, std::function<void()> draw) {
    constexpr float kDrawDelay = 0.1f;
    if (background)
        background->runAction(engine::callAfter(kDrawDelay, std::move(draw)));
}

void showLeague(Node* background, int index, PlayerList& players) {
    constexpr int kLeagues = 2;
    const Model::Data::CDataManager& data = *Model::Data::CDataManager::s_inst;
    const auto& leagues = data.leagueInfo().info();
    // Asking for two leagues also covers the reading of league 1 for the badge below, which
    // happens even when index 0 is drawn.
    if (leagues.size() < kLeagues || index < 0 || index >= leagues.size())
        return;
    const kro::LeagueInfo& league = leagues.Get(index);
    fillHeader(background, {.myRank = league.my_rank(),
                            .name = league.name(),
                            .desc = league.desc(),
                            .secondsLeft = data.LeagueRemainTime(index),
                            .rewards = &league.top3_reward()});
    // The badge is always that of the second league, whichever is shown.
    constexpr int kFirstLevelBadge = 910;
    constexpr int kLevelBadges = 4;
    // Levels 0 to 3 lead to the tags 910 to 913, so level 2 shows the badge tagged 912. Any other
    // level shows none.
    if (const int level = leagues.Get(1).level(); level >= 0 && level < kLevelBadges)
        if (Node* badge = headerChild(background, kFirstLevelBadge + level))
            badge->setVisible(true);
    players.draw(background, league.ranks());
}

// Type 0 leads to the player league and any other type to the union ranking. The new dialog is
// opened before the old one closes.
void switchTab(CCDialog& dialog, int dialogType) {
    openDialog(dialogType == 0 ? kMatchDialog : kRankDialog);
    dialog.closeDialog(nullptr);
}

// Without a current scene there is no one to carry out the visit, and nothing is sent.
void visit(const std::string& userId) {
    if (GameScene* scene = GameScene::currentScene())
        scene->sendMessage(MESSAGE_UI_VISIT, {{Model::Data::PARAMETER_USERID, userId}});
}

void PlayerList::draw(Node* background, const google::protobuf::RepeatedPtrField<kro::RankInfo>& ranks) {
    CShopTableView* table = tableOf(background);
    if (!table)
        return;
    // The entries are copied because taps come long after this call. Rows are built from the
    // copies in the same order, so index i of a row is index i here.
    _drawn.assign(ranks.begin(), ranks.end());
    std::vector<Ref<Node>> rows;
    rows.reserve(_drawn.size());
    for (int i = 0; i < static_cast<int>(_drawn.size()); ++i)
        rows.push_back(playerRow(table->getContentSize().width, i, _drawn[i]));
    showRows(table, std::move(rows));
}

void PlayerList::tap(CCDialog& dialog, Node* row) const {
    const int index = tappedRow(row, static_cast<int>(_drawn.size()));
    if (index < 0)
        return;
    const kro::RankInfo& entry = _drawn[index];
    // The player's own row only sounds the click.
    if (entry.user_id() == model().LocalUserID())
        return;
    // The pop-up outlasts this call, so its callback holds a reference to the dialog and its own
    // copy of the user id, not the entry in the list, which a new drawing would replace.
    openDialog(kButtonDialog,
               {{PARAMETER_TITLE, entry.user_name()},
                {PARAMETER_DIALOG_POS, popupPoint(row)},
                {PARAMETER_BUTTONDLG_BTNS, std::vector{getStringByTID("TID_VISIT_BUTTON")}}},
               [self = Ref<CCDialog>(&dialog), userId = entry.user_id()](int tag, const Core::Parameters& result) {
                   // One button label is handed over, so only tag 0 with a confirmed result leads
                   // to the visit. Any other outcome leaves the ranking open.
                   if (tag != 0 || !isConfirmed(result))
                       return;
                   visit(userId);
                   self->closeDialog(nullptr);
               });
}

}  // namespace kro::Game::UI::RankRows
