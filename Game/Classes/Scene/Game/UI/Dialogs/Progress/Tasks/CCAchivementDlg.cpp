/*
 * Lists the achievements, three levels to each, and lets the player claim the rewards of levels
 * reached. Shortly after entry the stars are totalled and a row is built for each achievement in
 * the model's list, with its stars, its text and then a claim button, a progress bar or a note
 * that it is complete. The reached and rewarded flags of the levels decide which of these a row
 * shows. A claim finds its achievement by the index that the row carries, asks the model to pay,
 * tells the gems gained and closes the dialog.
 */
#include "Scene/Game/UI/Dialogs/Progress/Tasks/CCAchivementDlg.h"

#include <algorithm>
#include <cstdio>

#include "Engine/Actions/Actions.h"
#include "Engine/Nodes/BitmapLabel.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Menu.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/NodeTools.h"
#include "KroFramework/Utilities/StringTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/CCLabelTTFStroke.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Indicators.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Progress/ProgressWidgets.h"
#include "Scene/Game/UI/Dialogs/Progress/Tasks/CCTaskListDlg.h"
#include "Scene/Game/UI/control/CShopTableView.h"

namespace kro::Game::UI {

using namespace engine::actions;
using engine::Point;
using engine::Ref;
using Model::Data::Achievement;
using Model::Data::SubAchievement;

namespace {

const Utilities::Creatable<CCAchivementDlg> kCreatable{"CCAchivementDlg"};

constexpr int kLevels = 3;
constexpr int kListTag = 1000;
constexpr int kRowBackgroundTag = 300;
constexpr int kFrontTag = 100;
constexpr int kFrontZOrder = 100;
constexpr float kRowShare = 0.26f;
constexpr const char* kFont = "Helvetica";
constexpr engine::Color3 kTitleColor{229, 229, 164};
constexpr engine::Color3 kRewardColor{52, 52, 52};
const engine::Size kClaimSize{235, 76};
const engine::Size kBarSize{335, 36};
constexpr float kFillHeight = 33;

// Returns a copy, so a caller that keeps references to entries must keep the list in a variable of
// its own, as OnReward does.
std::vector<Achievement> achievements() {
    return Model::GameModel::sharedInstance()->achievements().list();
}

// Counts levels that are reached, whether or not their reward has been taken.
int reachedStars(const Achievement& achievement) {
    int stars = 0;
    for (int level = 0; level < kLevels; ++level)
        stars += achievement.GetSubAchievement(level).reached ? 1 : 0;
    return stars;
}

Ref<Graphics::Sprite> picture(const char* frame, Point anchor, Point position, float scale) {
    Ref<Graphics::Sprite> sprite = Graphics::Sprite::createWithSpriteFrameName(frame);
    if (!sprite)
        return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    sprite->setScale(scale);
    return sprite;
}

Ref<Graphics::CCLabelTTFStroke> strokeLabel(std::string_view tid, float size, float stroke) {
    return Graphics::CCLabelTTFStroke::create(Utilities::getStringByTID(tid), kFont, size, stroke, engine::kBlack,
                                              engine::HAlign::Center, engine::VAlign::Top);
}

Ref<engine::Node> claimImage(float scale) {
    Ref<engine::NineSliceSprite> image =
        engine::NineSliceSprite::createWithSpriteFrameName("ui/ui_3/002", engine::Rect{{22, 0}, {10, 76}});
    // An empty node stands in when the frame cannot be made, so the button still gets an image for
    // both of its states.
    if (!image)
        return engine::make<engine::Node>();
    image->setContentSize(kClaimSize);
    image->setAnchorPoint({0.5f, 0.5f});
    image->setPosition({kClaimSize.width / 2, kClaimSize.height / 2});
    image->setScale(scale);
    if (Ref<Graphics::CCLabelTTFStroke> caption = strokeLabel("TID_ACHIEVEMENT_CLAIM_BUTTON", 24, 2)) {
        caption->setPosition({kClaimSize.width / 2, kClaimSize.height / 2});
        image->addChild(caption);
    }
    return image;
}

}  // namespace

// Counts achievements with a reward waiting to be claimed, each once even if several of its levels
// wait.
int CCAchivementDlg::numAchivementOwned() {
    return static_cast<int>(std::ranges::count_if(achievements(), &CCAchivementDlg::IsRewarded));
}

// Searches from the top, so the answer is one past the highest rewarded level: 0 with none, 2 when
// level 1 is the highest, 3 when the last is rewarded. The value 3 is not a valid level, and
// callers must rule it out or limit it before asking for one.
int CCAchivementDlg::getCurAchivementIdx(const Achievement& achievement) {
    for (int level = kLevels - 1; level >= 0; --level)
        if (achievement.GetSubAchievement(level).rewarded)
            return level + 1;
    return 0;
}

// True when some level is reached but its reward is not yet taken; it turns false again once the
// reached levels are rewarded.
bool CCAchivementDlg::IsRewarded(const Achievement& achievement) {
    for (int level = 0; level < kLevels; ++level) {
        const SubAchievement& sub = achievement.GetSubAchievement(level);
        if (sub.reached && !sub.rewarded)
            return true;
    }
    return false;
}

void CCAchivementDlg::describe(Core::LayoutBindings& layout) {
    layout.member("ItemsNode", _itemsNode);
    layout.member("totalAchivement", _totalAchivement);
    layout.member("numTask", _numTask);
    layout.member("numAchivement", _numAchivement);
    layout.button("OnTabClick", &CCAchivementDlg::OnTabClick);
    CCDialog::describe(layout);
}

void CCAchivementDlg::onEnter() {
    CCDialog::onEnter();
    if (background())
        background()->runAction(sequence(delay(0.2f), call([this] {
                                             drawTotalAchivement();
                                             drawTableItem();
                                         })));
    ShowNumber(_numTask, CCTaskListDlg::numTaskUnfinished());
    ShowNumber(_numAchivement, numAchivementOwned());
}

void CCAchivementDlg::drawTotalAchivement() {
    if (!background())
        return;
    if (auto* front = background()->getChildByTag<engine::Node>(kFrontTag))
        front->setZOrder(kFrontZOrder);
    if (!_totalAchivement)
        return;
    const std::vector<Achievement> list = achievements();
    int stars = 0;
    for (const Achievement& achievement : list)
        stars += reachedStars(achievement);
    // Three stars an achievement: 20 achievements with 17 levels reached show 17/60.
    _totalAchivement->setString(formatted("%d/%d", stars, kLevels * static_cast<int>(list.size())));
}

void CCAchivementDlg::drawTableItem() {
    if (!background() || !_itemsNode)
        return;
    const Ref<CShopTableView> list = CShopTableView::inPlaceOf(_itemsNode, CShopTableView::Direction::Vertical);
    list->setTag(kListTag);
    // The list has taken the placeholder's place, so the pointer is dropped and a second call
    // stops at the check above.
    _itemsNode = nullptr;

    const engine::Size size = list->getContentSize();
    const std::vector<Achievement> all = achievements();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto row = engine::make<engine::Node>();
        row->setContentSize({size.width, size.height * kRowShare});
        // OnReward finds the achievement by this index, so rows must follow the order of the
        // model's list.
        row->setUserData(static_cast<int>(i));
        const engine::Size rowSize = row->getContentSize();
        Ref<engine::NineSliceSprite> panel =
            engine::NineSliceSprite::createWithSpriteFrameName("ui/ui_3/ui_cj_007", engine::Rect{{32, 66}, {2, 2}});
        if (panel) {
            panel->setAnchorPoint({0.5f, 0.5f});
            panel->setContentSize({rowSize.width * 0.99f, rowSize.height * 0.95f});
            panel->setPosition({rowSize.width / 2, rowSize.height / 2});
            row->addChild(panel, 0, kRowBackgroundTag);
            drawTableItem_Stars(panel, reachedStars(all[i]));
            drawTableItem_Title(panel, all[i]);
            // With the last level rewarded there is no next one to show, and
            // drawTableItem_Progress would ask for level 3, past the last.
            if (getCurAchivementIdx(all[i]) >= kLevels) {
                const engine::Size area = panel->getContentSize();
                if (Ref<Graphics::CCLabelTTFStroke> done = strokeLabel("TID_ACHIEVEMENT_COMPLETED", 40, 2)) {
                    done->setColor(kTitleColor);
                    done->setAnchorPoint({0, 0.5f});
                    done->setPosition({area.width * 0.65f, area.height * 0.35f});
                    Utilities::ScaleLabel(done, 300);
                    panel->addChild(done);
                }
            } else {
                drawTableItem_Progress(panel, all[i]);
            }
        }
        list->GetTableItem().push_back(row);
    }
    list->Refresh();
}

void CCAchivementDlg::drawTableItem_Stars(engine::Node* background, int stars) {
    const engine::Size size = background->getContentSize();
    const Point origin{size.width * 0.13f, size.height * 0.58f};
    // One picture makes both halves, the second mirrored. They meet at the origin, and the anchor
    // of 0.99 lets them overlap by a hundredth of a wing's width, so no gap shows between them.
    for (const bool mirrored : {false, true}) {
        if (Ref<Graphics::Sprite> wing = picture("ui/ui_3/ui_cj_002", {mirrored ? 0.99f : 0, 0.5f}, origin, 1)) {
            wing->setScale(1.5f, 1.8f);
            wing->setFlipX(mirrored);
            background->addChild(wing);
        }
    }
    background->addChild(picture("ui/ui_3/ui_cj_003", {0.5f, 0.5f}, origin + Point{0, 10}, 1.6f));
    constexpr float kStarScale = 1.65f;
    // Stars fill from the left. The middle one has a higher z order and lies over its neighbours,
    // and the right one is the left picture mirrored.
    if (stars >= 1)
        background->addChild(picture("ui/ui_3/ui_cj_005", {0.5f, 0.5f}, origin + Point{-65, 3}, kStarScale));
    if (stars >= 2)
        background->addChild(picture("ui/ui_3/ui_cj_006", {0.5f, 0.5f}, origin + Point{0, 11}, kStarScale),
                             kFrontZOrder);
    if (stars >= 3)
        if (Ref<Graphics::Sprite> star =
                picture("ui/ui_3/ui_cj_005", {0.5f, 0.5f}, origin + Point{65, 3}, kStarScale)) {
            star->setFlipX(true);
            background->addChild(star);
        }
}

void CCAchivementDlg::drawTableItem_Title(engine::Node* background, const Achievement& achievement) {
    const engine::Size size = background->getContentSize();
    // A finished achievement has index 3, which the limit turns into 2, so its row keeps the text
    // of the last level.
    const SubAchievement& level =
        achievement.GetSubAchievement(std::min(getCurAchivementIdx(achievement), kLevels - 1));
    std::string description = Utilities::getStringByTID(achievement.infoTid());
    Utilities::string_replace(description, "<number>", std::to_string(level.actionCount));
    // The name is filled in only where actionData names a configured character; other descriptions
    // stay as they are.
    if (const auto& character = Model::GameModel::sharedInstance()->characterConfigOfName(level.actionData))
        Utilities::string_replace(description, "<name>", Utilities::getStringByTID(character->tid()));

    if (Ref<Graphics::CCLabelTTFStroke> title = strokeLabel(achievement.tid(), 28, 3)) {
        title->setColor(kTitleColor);
        title->setAnchorPoint({0, 0.5f});
        title->setPosition({size.width * 0.25f, size.height * 0.75f});
        background->addChild(title);
    }
    Ref<engine::Label> text = engine::Label::create(description, kFont, 26, {size.width * 0.4f, size.height * 0.35f});
    text->setColor(engine::kBlack);
    text->setAnchorPoint({0, 1});
    text->setPosition({size.width * 0.25f, size.height * 0.75f - 25});
    background->addChild(text);
}

// Shows a claim button while a reward waits, or else a bar of progress, and below either the
// expReward and gemReward of the level after the highest rewarded one.
void CCAchivementDlg::drawTableItem_Progress(engine::Node* background, const Achievement& achievement) {
    const engine::Size size = background->getContentSize();
    const SubAchievement& level = achievement.GetSubAchievement(getCurAchivementIdx(achievement));
    if (IsRewarded(achievement)) {
        Ref<engine::MenuItem> claim = engine::MenuItem::create(claimImage(1), claimImage(kPressedScale), nullptr,
                                                               [this](engine::MenuItem* item) { OnReward(item); });
        claim->setAnchorPoint({0.5f, 0.5f});
        claim->setContentSize(kClaimSize);
        claim->setPosition({size.width * 0.8f, size.height * 0.7f});
        claim->setUserData(achievement.id());
        const auto menu = engine::make<engine::Menu>();
        menu->setTouchPriority(kButtonPriority);
        menu->addChild(claim);
        background->addChild(menu);
    } else if (Ref<engine::NineSliceSprite> frame = engine::NineSliceSprite::createWithSpriteFrameName(
                   "ui/ui_3/ui_cj_009", engine::Rect{{10, 12}, {2, 2}})) {
        frame->setContentSize(kBarSize);
        frame->setAnchorPoint({0, 0.5f});
        frame->setPosition({size.width * 0.7f, size.height * 0.75f});
        const int count = achievement.currentCount();
        // A target of 0 would divide by zero; with no count yet the frame stays empty.
        if (count > 0 && level.actionCount > 0) {
            // Capped at 1 so that the fill stays in its frame: 5 of 20 gives 0.25 and a fill 83.75
            // wide, 30 of 20 gives 1 and not 1.5.
            const float share = std::min(1.0f, static_cast<float>(count) / static_cast<float>(level.actionCount));
            if (Ref<engine::NineSliceSprite> fill = engine::NineSliceSprite::createWithSpriteFrameName(
                    "ui/ui_3/ui_cj_008", engine::Rect{{7, 5}, {2, 10}})) {
                // The natural width has to be read before the resizing. A nine-slice squeezed too
                // narrow distorts at its ends, so a fill below that width is hidden: 1 of 100 asks
                // for 3.35, less than the 9 that the rect's left edge and middle take.
                const float narrowest = fill->getContentSize().width;
                fill->setContentSize({share * kBarSize.width, kFillHeight});
                fill->setAnchorPoint({0, 0.5f});
                fill->setPosition({3, kBarSize.height / 2});
                fill->setVisible(share * kBarSize.width >= narrowest);
                frame->addChild(fill);
            }
        }
        // The count is written uncapped, so 30 of 20 reads 30/20.
        frame->addChild(bitmapLabel(formatted("%d/%d", count, level.actionCount), {0.5f, 0.5f},
                                    {kBarSize.width / 2, kBarSize.height / 2}, 0.6f));
        background->addChild(frame);
    }

    Ref<engine::Label> reward = engine::Label::create(Utilities::getStringByTID("TID_ACHIEVEMENTS_REWARD"), kFont, 26);
    reward->setColor(kRewardColor);
    reward->setAnchorPoint({0, 0.5f});
    reward->setPosition({size.width * 0.66f, size.height * 0.255f});
    Utilities::ScaleLabel(reward, 80);
    background->addChild(reward);
    const float y = size.height * 0.25f;
    // The number ends at 0.81 of the width and its picture begins 5 further on, so the pair stays
    // together however many digits it has.
    background->addChild(bitmapLabel(formatted("%dx", level.expReward), {1, 0.5f}, {size.width * 0.81f, y}, 0.8f));
    background->addChild(picture("ui/ui_3/ui_1991_0", {0, 0.5f}, {size.width * 0.81f + 5, y}, 1));
    background->addChild(bitmapLabel(formatted("%dx", level.gemReward), {1, 0.5f}, {size.width * 0.94f, y}, 0.8f));
    background->addChild(picture("ui/ui_3/ui_2019_0", {0, 0.5f}, {size.width * 0.94f + 5, y}, 0.7f));
}

void CCAchivementDlg::OnReward(engine::Object* sender) {
    // The home screen counts its badge as the dialog goes, and would not count a claim made after that.
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button || isClosing())
        return;
    playClick();
    // Climbs from the button through its menu and the panel to the row, the node that carries the
    // index; a node put between them would break this.
    const engine::Node* menu = button->getParent();
    const engine::Node* panel = menu ? menu->getParent() : nullptr;
    const engine::Node* row = panel ? panel->getParent() : nullptr;
    const std::vector<Achievement> list = achievements();
    // The list is fetched afresh, so the index set at drawing time is checked against its present
    // length.
    if (!row || row->getUserData() < 0 || row->getUserData() >= static_cast<int>(list.size()))
        return;
    const Achievement& achievement = list[static_cast<std::size_t>(row->getUserData())];

    // The reward is that of the highest level reached, which need not be the next one to claim.
    auto& model = *Model::GameModel::sharedInstance();
    const int gemsBefore = model.localVillage().Resource(Model::ResourceType::Gems);
    // A refusal leaves the dialog open with its rows unchanged.
    if (!model.AchievementReward(achievement.id()))
        return;
    // The amount told is what the gems grew by: 120 before and 145 after gives 25.
    const int paid = model.localVillage().Resource(Model::ResourceType::Gems) - gemsBefore;
    prompt(filledText("TID_ACHIEVEMENT_REWARD_CLAIMED", {{"<number>", std::to_string(paid)}}), engine::kWhite);
    // The rows are not redrawn after a claim; closing takes them away with their old state.
    closeDialog(nullptr);
}

void CCAchivementDlg::OnTabClick(engine::Object* sender) {
    if (!sender)
        return;
    playClick();
    // The task list is opened with this dialog's own callback, which hands on what the opener
    // asked to be told.
    openDialog(kTaskListDialog, {}, callback());
    closeDialog(nullptr);
}

}  // namespace kro::Game::UI
