/*
 * Plays the reward side of the game, such as stones, tasks, achievements, mileage, the roulette
 * and codes, against a local server. A test prepares a player, opens dialogs mostly by the buttons
 * a player would use, lets time pass and settles before comparing. Many tests are about timing:
 * leaving during an animation, tapping a dialog that fades, or holding an answer back until the
 * screen has changed. The fixture compares client with server, and holdings() takes a snapshot
 * that is compared with the village after a fresh login.
 */
#include <functional>
#include <map>
#include <ostream>
#include <tuple>
#include <vector>

#include "Around/AppGlobal.h"
#include "Around/Channel/Channels.h"
#include "Components/ComponentNames.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Platform/KeyValueStore.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Config/MagicStoneConfig.h"
#include "Model/Net/FrameType.h"
#include "Model/Progress/Achievement.h"
#include "ReloadingScene.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Nickname/CCNicknameDlg.h"
#include "Scene/Game/UI/Dialogs/Progress/Account/CCSettingDlg.h"
#include "Scene/Game/UI/Dialogs/Progress/Account/CodeDialogs.h"
#include "Scene/Game/UI/Dialogs/Progress/ProgressWidgets.h"
#include "Scene/Game/UI/Dialogs/Progress/Roulette/CCBatchRollDlg.h"
#include "Scene/Game/UI/Dialogs/Progress/Tasks/CCAchivementDlg.h"
#include "Scene/Game/UI/Dialogs/Progress/Tasks/CCTaskListDlg.h"
#include "Scene/Game/UI/Dialogs/Progress/Tasks/TaskDialogs.h"
#include "Scene/Game/UI/control/CEditBoxX.h"
#include "Scene/Game/UI/control/CShopTableView.h"
#include "Scene/Game/UIBridge/UINames.h"
#include "Tests/Support/BattleSteps.h"
#include "Tests/Support/GameDriver.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using namespace Game::UI;
using Game::Model::ResourceType;
using Server::TaskStatus;

// Beside every dialog, and clear of the home screen's buttons.
constexpr engine::Point kOutside{5, 380};
// The setup and haveAddonItems() name a stone's colour by number, while the grids and the stock of
// spare stones name it by text: 1 goes with "RED" and 2 with "BLUE".
constexpr int kRed = 1;
constexpr int kBlue = 2;
/// The protocol's numbers of the resources that the dialogs give.
constexpr std::array kResources{std::pair{ResourceType::Gold, 1}, std::pair{ResourceType::Elixir, 2},
                                std::pair{ResourceType::Gems, 4}};

class Progress : public Scenario {
protected:
    // Opens a dialog directly by its layout, for those without a button or where the way there
    // doesn't matter. The half second lets it finish coming in before the test touches it.
    void open(const std::string& layout, Core::Parameters parameters = {}) {
        ASSERT_TRUE(openDialog(layout, std::move(parameters)));
        game.advance(0.5s);
    }

    // Also false while there is no current UI, so it can be asked at moments when the scene is
    // being replaced.
    bool isOpen() const { return currentUI() && currentUI()->getCurrentDialog(); }

    /// Types into the text field of the dialog on top, after what it holds.
    void typeIntoTheField(const std::string& text) {
        game.tap(*game.find<CEditBoxX>());
        game.stage.type(text);
        game.frames(2);
    }

    /// Closes whatever is open by touching beside it.
    void closeAll() {
        // One touch may close only the topmost of several dialogs, hence the repetition. The limit
        // of four keeps a dialog that won't close from hanging the test; callers that care check
        // isOpen() afterwards.
        for (int tries = 0; tries < 4 && isOpen(); ++tries)
            game.tap(kOutside).advance(0.5s);
    }

    /// The grid cell of a stone, as it is shown now.
    engine::MenuItem* stoneCell(const std::string& colour, int level) const {
        // Hidden cells are skipped, and the level is compared with the item's user data. It throws
        // instead of returning null, so callers may dereference the result at once. They look the
        // cell up again for each tap, because a tap can change the grid.
        for (engine::MenuItem* item : game.findAll<engine::MenuItem>())
            if (item->isShown() && stoneColourOf(item) == colour && item->getUserData() == level)
                return item;
        throw std::runtime_error("no cell of " + colour + " " + std::to_string(level));
    }

    /// Client and server agree on every resource.
    void expectSameAmounts() {
        // Requests may still be on their way, and until they are answered the two sides may
        // rightly differ.
        game.settle();
        for (const auto& [type, serverType] : kResources)
            EXPECT_EQ(game.village().Resource(type), game.server.resource(game.uid(), serverType))
                << "resource " << serverType;
        // Comparing the number of kinds catches stones that only the client has, which the loop
        // over the server's list would miss. Within a kind only unused stones count: a total of 2
        // with 1 used must show as 1 spare.
        const auto pack = game.server.userData(game.uid()).packitems();
        EXPECT_EQ(spareStones().size(), pack.size());
        for (const kro::PackItem& item : pack)
            EXPECT_EQ(spareStoneCount(Game::Model::MagicStoneTypeToString(item.type().id()), item.type().level()),
                      item.total() - item.used());
    }

    // What the badge should read, added up from the two lists' own counters. hudBadge() reads what
    // is drawn, so comparing them shows whether the home screen was told of a change.
    static int badge() { return CCTaskListDlg::numTaskUnfinished() + CCAchivementDlg::numAchivementOwned(); }

    /// What the badge on the home screen's task button reads; empty while it is hidden.
    std::string hudBadge() const { return game.badgeOn("showAchivementDlg"); }

    /// The button over the villager who carries a task.
    engine::MenuItem& villagerButton() const {
        for (engine::MenuItem* button : game.findAll<engine::MenuItem>()) {
            if (!button->isShown() || button->getHandlerName() != "collect")
                continue;
            // The handler name "collect" doesn't prove that a villager is meant, so the search
            // climbs from the button through its parents until it meets an entity that has a task
            // id.
            for (const engine::Node* node = button; node; node = node->getParent())
                if (const auto* entity = dynamic_cast<const Core::Entity*>(node);
                    entity && entity->hasProperty(Game::Components::ENTITY_PROPERTY_TASK_ID))
                    return *button;
        }
        throw std::runtime_error("no villager shows a task");
    }

    template <class Dialog>
    void waitForDialog() {
        // For dialogs that appear on their own, at a moment the test doesn't set. The extra half
        // second keeps the next touch from falling on a dialog that is still coming in.
        game.runUntil([this] { return game.find<Dialog>() != nullptr; }, 5s).advance(0.5s);
    }

    /// In every task row the amount of each shown reward ends before the icon of the next one begins.
    void expectRewardsApart() const {
        // Rows carry no mark of their own and are known by their make-up: a shown node tagged
        // 1000, 2000, 3000 or 4000, whose parent also has children tagged 100 and 200. Tag 2000
        // passes because 2000 % 1000 is 0, whereas 2100 would not.
        constexpr int kNameTag = 100, kTextTag = 200, kAmountTag = 20;
        std::map<const engine::Node*, std::vector<const engine::Node*>> rows;
        for (const engine::Node* node : game.findAll<engine::Node>()) {
            const engine::Node* row = node->getParent();
            const bool isReward = node->getTag() >= 1000 && node->getTag() <= 4000 && node->getTag() % 1000 == 0;
            if (isReward && node->isShown() && row && row->getChildByTag<engine::Node>(kNameTag) &&
                row->getChildByTag<engine::Node>(kTextTag))
                rows[row].push_back(node);
        }
        // Without this, a changed layout in which no row is recognised would pass with nothing
        // compared.
        EXPECT_FALSE(rows.empty());
        for (auto& [row, rewards] : rows) {
            // The nodes come in the order of the search, not of their places. Neighbours can be
            // compared only once they are sorted from left to right, and as all share the row as
            // parent their x values are comparable.
            std::ranges::sort(rewards, {}, [](const engine::Node* node) { return node->getPosition().x; });
            for (std::size_t i = 1; i < rewards.size(); ++i) {
                const engine::Node* amount = rewards[i - 1]->getChildByTag<engine::Node>(kAmountTag);
                const engine::Node& icon = *rewards[i]->getChildren().front();
                ASSERT_NE(amount, nullptr);
                // The amount and the next icon have different parents, so both edges are taken to
                // world space. The amount's right edge is its content width, and the icon's left
                // edge is its origin.
                EXPECT_LE(amount->convertToWorldSpace({amount->getContentSize().width, 0}).x,
                          icon.convertToWorldSpace({}).x)
                    << "reward " << i << " of a row";
            }
        }
    }

    // The label hangs on the button's normal image under tag 100. A button without such a text
    // gives an empty string instead of a failure.
    static std::string buttonText(engine::MenuItem* button) {
        const auto* label =
            dynamic_cast<const engine::TextHolder*>(button->getNormalImage()->getChildByTag<engine::Node>(100));
        return label ? label->getString() : "";
    }
};

TEST_F(Progress, ThreeStonesMergeAndTheResultIsEmbeddedReplacedAndRemoved) {
    game.start([](auto& player) { player.develop(3).gems(500).stones(kRed, 0, 4).stones(kBlue, 0, 2); });
    // Fixes the outcome of merges at the server, so the counts below don't depend on luck.
    game.server.rigMerges(true);
    // Despite its name, this handler opens the merge dialog.
    game.tapButton("showFriendDlg").advance(0.5s).screenshot("merge");
    for (int stone = 0; stone < 3; ++stone)
        game.tap(*stoneCell("RED", 0));
    // A fourth stone brings a message and changes nothing on the plate. The merge then uses three
    // of the four red stones: one stays at level 0, and one of level 1 is new.
    game.tap(*stoneCell("BLUE", 0));
    EXPECT_TRUE(game.frames(2).showsText(Utilities::getStringByTID("TID_KRO_MERGESTONE_NOFULL")));
    game.screenshot("merge-plate").tapButton("OnBtnMerge").advance(4s).screenshot("merge-done");
    EXPECT_EQ(spareStoneCount("RED", 1), 1);
    EXPECT_EQ(spareStoneCount("RED", 0), 1);
    expectSameAmounts();

    game.tapButton("OnBtnInfo").advance(0.5s).screenshot("stone-info");
    closeAll();

    // The selected cannon's embed button opens the picker, and its face follows the stone that the cannon holds.
    const int cannon = game.building("Cannon").id();
    const auto embedButton = [&] {
        game.tapBuilding("Cannon").advance(0.5s);
        engine::MenuItem* button = game.findButton("OnBtnEmbedStone");
        if (!button)
            throw std::runtime_error("the cannon offers no stone");
        game.tapButton("OnBtnEmbedStone").advance(0.5s);
        return button;
    };
    // The button belongs to the home screen under the dialog, so its text can be followed while
    // the picker is in use. It has to be fetched again after a restart.
    engine::MenuItem* hudButton = embedButton();
    game.screenshot("embed");
    game.tap(*stoneCell("RED", 1)).advance(0.3s);
    EXPECT_EQ(buttonText(hudButton), Utilities::getStringByTID("TID_KRO_STONE_REPLACE"));
    // Replacing puts the red stone back into the stock, which is why one spare "RED" of level 1 is
    // counted again below.
    game.tap(*stoneCell("BLUE", 0)).advance(0.3s);
    int type = 0, colour = 0, level = 0;
    ASSERT_TRUE(game.model().localUser()->haveAddonItems(cannon, type, colour, level));
    EXPECT_EQ(colour, kBlue);
    EXPECT_EQ(spareStoneCount("RED", 1), 1);
    closeAll();
    // Settling first lets the change reach the server. The restart then shows what the server
    // kept, not what the client assumed.
    game.settle().restart();
    ASSERT_TRUE(game.model().localUser()->haveAddonItems(cannon, type, colour, level));
    EXPECT_EQ(colour, kBlue);

    hudButton = embedButton();
    EXPECT_EQ(buttonText(hudButton), Utilities::getStringByTID("TID_KRO_STONE_REPLACE"));
    // The picker knows the stone on the home screen's button, so tapping that very stone asks nothing.
    const auto stoneRequests = [this] {
        // Both kinds of request are counted together, so neither an embed nor a removal can slip
        // by as a reaction to the tap.
        return game.server.requests(FrameType::EmbedMagicStone).size() +
               game.server.requests(FrameType::RemoveMagicStone).size();
    };
    const std::size_t requestsBefore = stoneRequests();
    game.tap(*stoneCell("BLUE", 0)).advance(0.3s).settle();
    EXPECT_EQ(stoneRequests(), requestsBefore) << "the held stone is left where it is";
    // This button takes the held stone out. The cannon then offers to embed again, and after the
    // restart both blue stones are spare.
    game.tapButton("OnBtnUpload").advance(0.3s);
    EXPECT_EQ(buttonText(hudButton), Utilities::getStringByTID("TID_KRO_STONE_EMBED"));
    closeAll();
    game.settle().restart();
    EXPECT_FALSE(game.model().localUser()->haveAddonItems(cannon, type, colour, level));
    EXPECT_EQ(spareStoneCount("BLUE", 0), 2);
    EXPECT_EQ(spareStoneCount("RED", 1), 1);
}

TEST_F(Progress, StoneGridsFillWholeColumnsAndCountTheStoneThatLeaves) {
    // Every kind there is: the merge grid's sixteen cells end with an empty one, and the picker's fifteen columns are
    // ten more than it shows.
    constexpr std::size_t kKinds = 15;
    game.start([](auto& player) {
        player.develop(3);
        // Runs through three colours at five levels: kind 0 is colour 1 at level 0, and kind 14 is
        // colour 3 at level 4. Two of each leave one behind when a stone is taken.
        for (std::size_t kind = 0; kind < kKinds; ++kind)
            player.stones(static_cast<int>(kind % 3) + 1, static_cast<int>(kind / 3), 2);
    });
    // What a stone grid should look like: the columns visible at once, the height of each row's
    // cells as a part of the grid's height, and the number of columns in all.
    struct Grid {
        std::function<void()> open;
        float columnsShown;
        std::vector<float> cellHeights;
        std::size_t columns;
    };
    // The merge grid has two rows, so 15 kinds need 8 columns, and its sixteenth cell is empty.
    // The picker has one row and needs 15 columns, of which 5 fit.
    const std::vector<Grid> grids{
        {[&] { game.tapButton("showFriendDlg").advance(0.5s); }, 8, {0.75f, 0.25f}, 8},
        {[&] { game.tapBuilding("Cannon").advance(0.5s).tapButton("OnBtnEmbedStone").advance(0.5s); }, 5, {0.5f}, 15},
    };
    for (const Grid& expected : grids) {
        expected.open();
        CShopTableView* grid = game.find<CShopTableView>();
        ASSERT_TRUE(grid && grid->getTag() == kStoneGridTag);
        const engine::Size size = grid->getContentSize();
        const CShopTableView::Rows& columns = grid->GetTableItem();
        ASSERT_EQ(columns.size(), expected.columns);
        engine::MenuItem* fourth = nullptr;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            EXPECT_FLOAT_EQ(columns[c]->getContentSize().width, size.width / expected.columnsShown);
            for (std::size_t row = 0; row < expected.cellHeights.size(); ++row) {
                const auto* menu = columns[c]->getChildByTag<engine::Node>(kStoneMenuTags[row]);
                ASSERT_TRUE(menu && menu->getChildren().size() == 1);
                auto* cell = dynamic_cast<engine::MenuItem*>(menu->getChildren().front().get());
                ASSERT_TRUE(cell);
                EXPECT_FLOAT_EQ(cell->getPosition().y, size.height * expected.cellHeights[row]);
                // Cells are numbered down each column before the next one begins. In the merge
                // grid index 3 is column 1, row 1 (1 * 2 + 1); in the picker it is column 3, row
                // 0.
                const std::size_t index = c * expected.cellHeights.size() + row;
                // Tag 300 marks a cell that holds a stone. Only index 15 of the merge grid lies
                // beyond the last kind, so it must have neither the tag nor a colour.
                EXPECT_EQ(cell->getTag() == 300, index < kKinds);
                EXPECT_EQ(stoneColourOf(cell).empty(), index >= kKinds);
                if (index == 3)
                    fourth = cell;
            }
        }
        // A stone taken from the grid (a level below the highest, from the merge grid's lower row) counts one fewer in
        // its own cell.
        game.tap(*fourth).advance(0.3s);
        EXPECT_EQ(fourth->getChildByTag<engine::Node>(kStoneCountTag)->getUserData(), 1);
        closeAll();
    }
}

TEST_F(Progress, EveryKindOfTaskIsClaimedOnceAndTheBadgeFalls) {
    const int storages = Game::Model::Data::Achievement::GetID("TID_ACHIEVEMENT_GOLDSTORAGE_TITLE");
    // One reward of each sort is ready at the start, so the badge has something to lose with the
    // claims that follow.
    game.start([&](auto& player) {
        player.develop(3)
            .task(Server::kFirstQuest, TaskStatus::Completed)
            .task(Server::kFirstErrand, TaskStatus::Completed)
            .task(Server::kDailyTask, TaskStatus::Completed)
            .achievement(storages, 4)
            .mileage(130);
    });
    const int before = badge();
    EXPECT_EQ(hudBadge(), std::to_string(before));

    // The quest finished while away greets the player, and the touch that closes it claims it.
    waitForDialog<CCTaskCompletedDlg>();
    // Taken once the dialog shows and before the touch that claims, and read anew before the next
    // claim. Each difference then covers one reward only: 5 for the quest, and later 25 for the
    // achievement.
    int gems = game.village().Resource(ResourceType::Gems);
    game.screenshot("task-completed").tap(kOutside).advance(0.5s).settle();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(game.village().Resource(ResourceType::Gems) - gems, 5);

    // With no quest left open, the task button leads straight to the achievements.
    game.tapButton("showAchivementDlg").advance(0.5s);
    ASSERT_NE(game.find<CCAchivementDlg>(), nullptr);
    // The tab button swaps the two lists, so pressing it twice leads back to the achievements.
    game.screenshot("achievements").tapButton("OnTabClick").advance(0.5s).screenshot("tasks");
    ASSERT_NE(game.find<CCTaskListDlg>(), nullptr);
    game.tapButton("OnTabClick").advance(0.5s);
    // Two levels are reached, and the claim pays the higher one.
    gems = game.village().Resource(ResourceType::Gems);
    game.tapButton(Utilities::getStringByTID("TID_ACHIEVEMENT_CLAIM_BUTTON")).advance(0.5s);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(game.village().Resource(ResourceType::Gems) - gems, 25);
    EXPECT_TRUE(game.showsText(filledText("TID_ACHIEVEMENT_REWARD_CLAIMED", {{"<number>", "25"}})));

    // The villager's button asks the home screen for her dialog.
    currentUI()->sendMessage(MESSAGE_UI_NPCTASK_POPDLG, {{PARAMETER_TASKID, Server::kFirstErrand}});
    game.advance(0.5s).screenshot("npc-task").tapButton("OnBtnClaim").advance(0.5s);
    game.tapButton("OnBtnQiandao").advance(0.5s).screenshot("daily-login").tapButton("OnBtnClaim").advance(0.5s);
    EXPECT_EQ(game.findButton("OnBtnQiandao"), nullptr) << "the claimed day takes its button away";
    open(kExpBoxDialog);
    game.screenshot("mileage").tapButton("OnBtnClaim").advance(0.5s).settle();
    // A mileage of 130 reaches two levels. Claiming the first leaves the second as the next one to
    // claim.
    EXPECT_EQ(game.village().userMileage().need_claim_level(), 2);
    EXPECT_LT(badge(), before);
    // At zero the badge is hidden and reads as empty text, not as "0".
    EXPECT_EQ(hudBadge(), badge() > 0 ? std::to_string(badge()) : "");
    expectSameAmounts();

    // The second level is claimed elsewhere while the dialog still offers it: its button then gives nothing.
    open(kExpBoxDialog);
    // This goes past the dialog, straight to the model, so the open dialog still shows a claim
    // that is no longer valid.
    game.model().ClaimGemMileage(2);
    game.settle();
    const std::size_t stones = spareStones().size();
    game.tapButton("OnBtnClaim").advance(0.5s).settle();
    EXPECT_EQ(spareStones().size(), stones);
    EXPECT_THAT(game.log.text(), testing::HasSubstr("didn't find the claim level!"));
    expectSameAmounts();

    game.restart();
    const auto* quest = game.model().tasks().GetTask(Server::kFirstQuest);
    // After a login a claimed quest may be missing from the list or be in it as claimed; both are
    // right.
    EXPECT_TRUE(!quest || quest->status == Game::Model::Data::TaskStatus::Claimed);
    EXPECT_FALSE(game.model().tasks().GetTask(Server::kFirstErrand));
    EXPECT_TRUE(game.model().achievements().GetAchievement(storages).GetSubAchievement(0).rewarded);
    EXPECT_FALSE(game.village().userMileage().has_need_claim_level());
    EXPECT_EQ(game.find<CCTaskCompletedDlg>(), nullptr) << "a claimed quest greets nobody";
    EXPECT_LT(badge(), before);
    EXPECT_EQ(hudBadge(), badge() > 0 ? std::to_string(badge()) : "");
}

TEST_F(Progress, BackPutsAFinishedQuestAsideUntilItGreetsThePlayerAgain) {
    game.start([](auto& player) { player.develop(3).task(Server::kFirstQuest, TaskStatus::Completed); });
    // Counted at the server and not in the client, so the number carries on across the restarts in
    // this test.
    const auto claims = [this] { return game.server.requests(FrameType::TaskClaim).size(); };
    const auto questStatus = [this] {
        const auto* quest = game.model().tasks().GetTask(Server::kFirstQuest);
        // A quest that the model no longer has is taken as claimed.
        return quest ? quest->status : Game::Model::Data::TaskStatus::Claimed;
    };

    // Back closes the greeting and claims nothing: the quest stays finished, on both sides, with its reward to come.
    waitForDialog<CCTaskCompletedDlg>();
    const int gems = game.village().Resource(ResourceType::Gems);
    // Back differs from a touch beside the dialog: the touch claims the quest, as the test before
    // this one shows, while back leaves it alone.
    game.pressBack().advance(0.5s).settle();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(claims(), 0U);
    EXPECT_EQ(questStatus(), Game::Model::Data::TaskStatus::Completed);
    EXPECT_EQ(game.village().Resource(ResourceType::Gems), gems);
    expectSameAmounts();

    // The next login greets the player with it again, and its button claims it, once.
    game.restart();
    waitForDialog<CCTaskCompletedDlg>();
    game.tapButton("OnBtnClose").advance(0.5s).settle();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(claims(), 1U);
    EXPECT_EQ(game.village().Resource(ResourceType::Gems) - gems, 5);
    expectSameAmounts();
    game.restart();
    // Gives the greeting time to appear, since its absence right after the login would prove
    // little.
    game.advance(1s);
    EXPECT_EQ(game.find<CCTaskCompletedDlg>(), nullptr) << "a claimed quest greets nobody";
    EXPECT_EQ(claims(), 1U);
    EXPECT_EQ(game.village().Resource(ResourceType::Gems) - gems, 5);
}

TEST_F(Progress, AFinishedQuestSweptAwayByARaidGreetsThePlayerBackHome) {
    game.start([](auto& player) {
        player.develop(4).task(Server::kFirstQuest, TaskStatus::Completed).troops("Barbarian", 5);
    });
    const auto claims = [this] { return game.server.requests(FrameType::TaskClaim).size(); };

    // The raid's screen takes the greeting away unclaimed; the tasks fetched on the way home bring it back.
    waitForDialog<CCTaskCompletedDlg>();
    BattleSteps steps{game};
    steps.raid(game.server.bots().front());
    // Travelling to the raid has replaced the home screen, and the greeting with it. No claim may
    // come of this, which is checked at the server after the way home.
    EXPECT_EQ(game.find<CCTaskCompletedDlg>(), nullptr);
    BattleSteps::battle().endBattle();
    game.advance(1s);
    steps.travel(MESSAGE_UI_BATTLE_BACKTOSELF);
    EXPECT_EQ(claims(), 0U);
    waitForDialog<CCTaskCompletedDlg>();
    game.tap(kOutside).advance(0.5s).settle();
    EXPECT_EQ(claims(), 1U);
    expectSameAmounts();
}

TEST_F(Progress, ADailyLoginOnItsWayOutClaimsNothing) {
    game.start([](auto& player) { player.develop(3).task(Server::kDailyTask, TaskStatus::Completed); });
    const auto claims = [this] { return game.server.requests(FrameType::TaskClaim).size(); };

    // Back starts the calendar's way out; a tap on its claim while it fades finds the home screen told no already.
    game.tapButton("OnBtnQiandao").advance(0.5s);
    // Looked up before back is pressed, so that the tap is aimed at this very button while the
    // dialog fades, without a new search.
    const engine::MenuItem* claim = game.findButton("OnBtnClaim");
    ASSERT_NE(claim, nullptr);
    game.pressBack().tap(*claim).advance(0.5s).settle();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(claims(), 0U);
    EXPECT_NE(game.findButton("OnBtnQiandao"), nullptr) << "the day is still to claim";

    // The button claims it, once, and goes.
    game.tapButton("OnBtnQiandao").advance(0.5s).tapButton("OnBtnClaim").advance(0.5s).settle();
    EXPECT_EQ(claims(), 1U);
    EXPECT_EQ(game.findButton("OnBtnQiandao"), nullptr) << "the claimed day takes its button away";
    expectSameAmounts();
}

TEST_F(Progress, AMileageLevelIsClaimedOnceHoweverQuickTheTaps) {
    game.start([](auto& player) { player.develop(3).mileage(130); });
    const auto claims = [this] { return game.server.requests(FrameType::ClaimGemMileageAward).size(); };
    open(kExpBoxDialog);
    const engine::MenuItem* claim = game.findButton("OnBtnClaim");
    ASSERT_NE(claim, nullptr);

    // The level stays to claim until the server answers; the second tap falls on the dialog on its way out.
    game.holdAnswers(FrameType::ClaimGemMileageAward).tap(*claim).tap(*claim);
    game.releaseAnswers(FrameType::ClaimGemMileageAward).advance(0.5s).settle();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(claims(), 1U);
    // A second claim that was refused would show here as a native dialog, even if the amounts came
    // out right.
    EXPECT_EQ(game.nativeDialog(), "") << "the server has refused no second claim";
    EXPECT_EQ(game.village().userMileage().need_claim_level(), 2);
    expectSameAmounts();
}

TEST_F(Progress, AnAchievementTappedOnItsWayOutStaysToClaimAndOnTheBadge) {
    const int storages = Game::Model::Data::Achievement::GetID("TID_ACHIEVEMENT_GOLDSTORAGE_TITLE");
    game.start([&](auto& player) { player.develop(3).achievement(storages, 4); });
    const auto claims = [this] { return game.server.requests(FrameType::AchievementReward).size(); };
    const auto openAchievements = [this] {
        game.tapButton("showAchivementDlg").advance(0.5s);
        // The home screen's button opens one list or the other, depending on the open tasks. The
        // tab is pressed only if it led to the tasks.
        if (!game.find<CCAchivementDlg>())
            game.tapButton("OnTabClick").advance(0.5s);
        ASSERT_NE(game.find<CCAchivementDlg>(), nullptr);
    };
    const std::string claimText = Utilities::getStringByTID("TID_ACHIEVEMENT_CLAIM_BUTTON");
    const int gems = game.village().Resource(ResourceType::Gems);
    // The badge has to be above zero here, or the comparison after back would set "0" against a
    // hidden badge.
    ASSERT_GT(badge(), 0);

    // Back has the home screen count its badge; a claim tapped while the list fades would not be counted.
    openAchievements();
    const engine::MenuItem* claim = game.findButton(claimText);
    ASSERT_NE(claim, nullptr);
    // A claim counted by nobody is the danger here: back has already made the home screen count
    // its badge. So the late tap must send no request and leave the gems as they are.
    game.pressBack().tap(*claim).advance(0.5s).settle();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(claims(), 0U);
    EXPECT_EQ(game.village().Resource(ResourceType::Gems), gems);
    EXPECT_EQ(hudBadge(), std::to_string(badge()));

    // Its button claims it, and the badge falls with it.
    const int before = badge();
    openAchievements();
    game.tapButton(claimText).advance(0.5s).settle();
    EXPECT_EQ(claims(), 1U);
    EXPECT_GT(game.village().Resource(ResourceType::Gems), gems);
    // Exactly one less: a single claim may not take other entries off the badge.
    EXPECT_EQ(badge(), before - 1);
    EXPECT_EQ(hudBadge(), badge() > 0 ? std::to_string(badge()) : "");
    expectSameAmounts();
}

TEST_F(Progress, SpinsLeaveClientAndServerWithTheSameAmounts) {
    game.start([](auto& player) { player.develop(4).gems(1000); });
    constexpr int kStar = Server::LocalServer::kStar;
    // The outcomes are handed out in this order to the single spins below: prize 1 first, then
    // three stars. The stars are gathered across two visits to the roulette.
    game.server.rigSpins({1, kStar, kStar, kStar});
    // Leaves half a second after the spin was started, before its result has been shown. The prize
    // must still be given.
    const auto spinAndClose = [&] { game.tapButton("OnBtnCommit").advance(0.5s).tap(kOutside).advance(1s); };
    game.tapButton("OnBtnRoulette")
        .advance(0.5s)
        .screenshot("roulette")
        .tapButton("OnBtnCommit")
        .advance(1s)
        .screenshot("roulette-spin")
        .advance(4s);
    game.screenshot("roulette-won");
    expectSameAmounts();

    // A star, the star closed early, and the third star, closed early too, with its bonus stone.
    game.tapButton("OnBtnCommit").advance(5s);
    spinAndClose();
    EXPECT_FALSE(isOpen());
    expectSameAmounts();
    game.tapButton("OnBtnRoulette").advance(0.5s);
    spinAndClose();
    expectSameAmounts();
    // The third star completes the set and adds the bonus stone, a blue one of level 2, although
    // this spin too was cut short.
    EXPECT_EQ(spareStoneCount("BLUE", 2), 1);

    game.tapButton("OnBtnRoulette").advance(0.5s).tapButton("OnBtnBatchCommit").advance(1s).screenshot("batch-roll");
    // The first press on the close button ends the reveal and shows all prizes; the second one
    // leaves.
    game.tapButton("OnBtnClose").advance(0.3s).screenshot("batch-roll-all");
    game.tapButton("OnBtnClose").advance(1s);
    closeAll();
    expectSameAmounts();
    const int gems = game.village().Resource(ResourceType::Gems);
    game.restart();
    EXPECT_EQ(game.village().Resource(ResourceType::Gems), gems);
}

/// What a fresh login must find as the client has it: the troops, the resources and the spare stones.
struct Holdings {
    std::vector<std::tuple<int, int, int>> troops;
    std::vector<int> resources;
    std::vector<std::tuple<std::string, int, int>> stones;
    // Compares member by member, and in lists by position. Two equal villages match only because
    // holdings() sorts its lists.
    bool operator==(const Holdings&) const = default;
};

// Found by the test library when a comparison fails, so the message shows troops and amounts
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Holdings& held) {
    for (const auto& [type, level, count] : held.troops)
        out << "troop " << type << " x" << count << ", ";
    for (const int amount : held.resources)
        out << amount << ", ";
    return out << held.stones.size() << " kinds of stone";
}

// Waits for requests under way, then copies the values out. The copy stays good after a restart,
// when the objects it was read from belong to a former login.
Holdings holdings(GameDriver& game) {
    game.settle();
    Holdings held;
    for (const auto& troop : game.village().troops())
        held.troops.emplace_back(troop->typeId, troop->level, troop->count);
    // The order of the troops may change from one login to the next, and that must not count as a
    // difference.
    std::ranges::sort(held.troops);
    for (const ResourceType type :
         {ResourceType::Gold, ResourceType::Elixir, ResourceType::DarkElixir, ResourceType::Gems})
        held.resources.push_back(game.village().Resource(type));
    for (const SpareStone& stone : spareStones())
        held.stones.emplace_back(stone.colour, stone.level, stone.spare);
    std::ranges::sort(held.stones);
    return held;
}

// A type of troop that the village doesn't have gives null, which counts as none. Type 9 is the
// troop that prize 4 of the roulette adds.
int dragons(GameDriver& game) {
    const auto* troop = game.village().GetTroop(9);
    return troop ? troop->count : 0;
}

TEST_F(Progress, EveryWayOutOfTheBatchRollGivesEachPrizeOnce) {
    game.start([](auto& player) { player.develop(4).gems(2000); });
    // The two dragons come last, so that every way out below leaves the reveal before it has reached them.
    const std::vector<int> spins{1, 3, 8, 2, 6, 9, 5, 7, 4, 4};
    // Its own button, also while it closes: the topmost one of that name is never the roulette's then.
    const auto closeButton = [this]() -> engine::MenuItem& {
        EXPECT_NE(game.find<CCBatchRollDlg>(), nullptr);
        engine::MenuItem* button = game.findButton("OnBtnClose");
        if (!button)
            throw std::runtime_error("the batch roll shows no close button");
        return *button;
    };
    // Each entry is one way of leaving in the middle of the reveal. All are run against the same
    // ten prizes, and all have to end with the same gain.
    const std::vector<std::pair<std::string, std::function<void()>>> waysOut{
        {"back", [&] { game.screenshot("batch-roll-back").pressBack().screenshot("batch-roll-after-back"); }},
        {"back twice", [&] { game.pressBack().pressBack(); }},
        {"back, then its button while it closes", [&] { game.pressBack().tap(closeButton()); }},
        {"its button, then back", [&] { game.tap(closeButton()).advance(0.5s).pressBack(); }},
        {"its button twice", [&] { game.tap(closeButton()).advance(0.5s).tap(closeButton()); }},
        {"a new screen in its place", [&] { currentUI()->switchUI(kHomeLayout, nullptr); }},
        // It leaves with the old scene and gives the rest to the old model; the new one has them from the server.
        {"a reload",
         [&] {
             AppGlobal::s_inst->ReloadGameScene();
             game.waitForVillage();
         }},
        {"a lost connection",
         [&] {
             game.server.dropConnection();
             game.answerNativeDialog("reload").waitForVillage();
         }},
    };
    for (const auto& [way, leave] : waysOut) {
        SCOPED_TRACE(way);
        const int dragonsBefore = dragons(game);
        // Set anew in each round, as a batch uses up its ten outcomes.
        game.server.rigSpins(spins);
        game.tapButton("OnBtnRoulette").advance(0.5s).tapButton("OnBtnBatchCommit");
        game.runUntil([this] { return game.find<CCBatchRollDlg>() != nullptr; }, 5s).advance(1s);
        // Guards the round itself: if the dragons were already given, leaving would no longer cut
        // anything short and the test would prove nothing.
        ASSERT_EQ(dragons(game), dragonsBefore) << "the reveal is still under way";
        leave();
        game.advance(1s);
        closeAll();
        EXPECT_EQ(game.find<CCBatchRollDlg>(), nullptr);
        // Two more dragons for the two spins of 4. One too few means a prize was lost on the way
        // out, and more than two that it was given again.
        EXPECT_EQ(dragons(game), dragonsBefore + 2);
        expectSameAmounts();
        // Taken before the restart, so prizes that exist only in the client show up as a
        // difference after the login.
        const Holdings shown = holdings(game);
        game.restart();
        EXPECT_EQ(holdings(game), shown);
    }
}

// The server has counted the whole batch before the reveal begins, so a mileage fetched during the reveal already holds
// the gems still to be shown.
TEST_F(Progress, TheBatchRollsGemsCountOnceTowardsTheMileage) {
    game.start([](auto& player) { player.develop(4).gems(2000); });
    // Three prizes of 30 gems: the second passes the first mileage level of 50 and fetches the mileage.
    game.server.rigSpins({8, 1, 8, 1, 1, 1, 8, 1, 1, 1});
    game.tapButton("OnBtnRoulette").advance(0.5s).tapButton("OnBtnBatchCommit");
    game.runUntil([this] { return game.find<CCBatchRollDlg>() != nullptr; }, 5s);
    // Here the reveal is given time to run instead of being cut short, so the mileage can be
    // fetched while prizes are still being shown.
    game.advance(10s);
    closeAll();
    game.settle();
    EXPECT_EQ(game.village().Resource(ResourceType::DarkElixir), 90);
    const Holdings shown = holdings(game);
    game.restart();
    EXPECT_EQ(holdings(game), shown);
}

// The web client sends its requests one after another, so the new model's first one leaves only once the held answer
// has come: the prizes reach the old village or the new model before its login, and the login brings them once.
TEST_F(Progress, ASpinAnsweredAfterAReloadHasBegunIsGivenOnce) {
    game.start([](auto& player) { player.develop(4).gems(4000); });
    // Builds a wait that ends a given number of frames after the reloading scene appears. Zero
    // frames stops as soon as it shows; five gives the new model time to ask for its login.
    const auto reloadingFor = [this](int frames) {
        return [this, frames] {
            game.runUntil([this] { return game.find<Game::ReloadingScene>() != nullptr; }, 5s).frames(frames);
        };
    };
    const std::vector<std::pair<std::string, std::function<void()>>> whens{
        {"as the scene goes", [] {}},
        {"while the reload shows", reloadingFor(0)},
        {"once the new model asks for its login", reloadingFor(5)},
    };
    // The single spin and the batch take the same path to the server, so each is tried at every
    // moment. Ten equal outcomes are set for both; the single spin needs only the first.
    for (const char* button : {"OnBtnCommit", "OnBtnBatchCommit"}) {
        for (const auto& [when, wait] : whens) {
            SCOPED_TRACE(std::string(button) + ", " + when);
            game.server.rigSpins({4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
            game.tapButton("OnBtnRoulette").advance(0.5s);
            game.server.holdWeb("/turntable/roll");
            // The roll cannot be answered before its release, so the driver is told not to wait
            // for servers in between. It is switched back right after the release, before the
            // village is awaited.
            game.waitsForServers = false;
            // The two frames let the request leave before the reload begins; without it there
            // would be no late answer to test.
            game.tapButton(button).frames(2);
            AppGlobal::s_inst->ReloadGameScene();
            wait();
            game.server.releaseWeb("/turntable/roll");
            game.waitsForServers = true;
            game.waitForVillage();
            // A prize given twice or not at all makes client and server differ here. The restart
            // after it checks that the next login brings the same.
            expectSameAmounts();
            const Holdings shown = holdings(game);
            game.restart();
            EXPECT_EQ(holdings(game), shown);
        }
    }
}

TEST_F(Progress, BackGivesEachShownPrizeOnceHoweverLongTheList) {
    game.start([](auto& player) { player.develop(4); });
    using Prize = Game::Around::Web::tagTurnTableReward;
    // The first two numbers say what is given, the fourth how much. {1, 1, 0, 100, 1} adds 100
    // gold, and {2, 9, 0, 1, 4} adds one troop of type 9.
    const Prize gold{1, 1, 0, 100, 1};
    const Prize dragon{2, 9, 0, 1, 4};
    const std::vector<std::tuple<std::string, std::vector<Prize>, int, int>> lists{
        // What is given: the gold and the dragons of the first ten only.
        {"three", {gold, dragon, gold}, 200, 1},
        {"twelve", {gold, gold, gold, gold, gold, gold, gold, gold, gold, dragon, dragon, dragon}, 900, 1},
        {"none", {}, 0, 0},
    };
    for (const auto& [name, list, addedGold, addedDragons] : lists) {
        for (const bool atOnce : {true, false}) {
            SCOPED_TRACE(name + (atOnce ? ", back at once" : ", back during the reveal"));
            const int goldBefore = game.village().Resource(ResourceType::Gold);
            const int dragonsBefore = dragons(game);
            // The list is given to the dialog directly, with no spin at the server. The client's
            // amounts are therefore compared with those before, and not with the server's.
            ASSERT_TRUE(openDialog(kBatchRollDialog, {{PARAMETER_BATCH_ROLL_RESULT, list}}));
            // Back comes before any time has passed, or 0.4 seconds into the reveal. The final
            // second lets the dialog go.
            game.advance(atOnce ? 0s : 0.4s).pressBack().advance(1s);
            EXPECT_FALSE(isOpen());
            EXPECT_EQ(game.village().Resource(ResourceType::Gold) - goldBefore, addedGold);
            EXPECT_EQ(dragons(game) - dragonsBefore, addedDragons);
        }
    }
}

TEST_F(Progress, CodesAreTakenOrRefusedAndSettingsHold) {
    game.start([](auto& player) { player.giftMail("A gift", "ACORN", {{Server::Award::kStone, kRed, 3}}); });
    // Waits for an exchange with the server, so that the gift's mail is in the inbox when it is
    // searched.
    game.roundTrip();
    const std::string friendCode = game.server.bots().front();
    std::string promotion;
    // The gift's mail is known by its type, 3, and its attribute is the id that the code dialog
    // has to be opened with.
    for (const kro::InboxItem& mail : game.model().inbox())
        if (mail.msg_type() == 3)
            promotion = mail.msg_attr();
    ASSERT_FALSE(promotion.empty());

    open(kGiftCodeDialog, {{PARAMETER_PROMO_ID, promotion}});
    // The code is typed with ordinary spaces and a wide one, U+3000, around and inside it. It must
    // still count as "ACORN" and bring the three stones.
    typeIntoTheField(" AC ORN\u3000");
    game.screenshot("gift-code").tapButton("OnBtnOK").advance(0.5s);
    EXPECT_FALSE(isOpen());
    game.settle();
    EXPECT_EQ(spareStoneCount("RED", 0), 3);

    const auto inviteDialog = [&] {
        game.tapButton("OnBtnSetName").advance(0.5s).tapButton("OnBtnInviteCode").advance(0.5s);
    };
    inviteDialog();
    typeIntoTheField("nobody");
    game.tapButton("OnBtnOK").roundTrip().advance(0.3s);
    EXPECT_TRUE(game.showsText(Utilities::getStringByTID("TID_ADDED_0925_27")));
    game.screenshot("invite-code");
    closeAll();
    // Opened afresh, because the helper types after what the field already holds and would
    // lengthen the refused code.
    inviteDialog();
    typeIntoTheField(friendCode);
    game.tapButton("OnBtnOK").roundTrip().advance(0.5s);
    EXPECT_EQ(game.model().referral().referer, friendCode);
    EXPECT_GT(game.model().referral().status, 0);
    ASSERT_NE(game.findButton("OnBtnInviteCode"), nullptr) << "the accepted code leads back to the name card";
    closeAll();

    game.tapButton("showSettingDlg").advance(0.5s);
    game.screenshot("settings").tapButton("OnBtnSoundON").tapButton("OnBtnMusicON");
    // Changing the language loads the village again, so the test waits for it before it restarts.
    game.tapButton("OnBtnRussian").advance(0.5s).tapButton("OnBtnOK").waitForVillage();
    game.restart();
    EXPECT_EQ(AppGlobal::s_inst->getLanguage(), "RU");
    // The default of 1 makes the check meaningful: a setting that was never stored would read as 1
    // and fail.
    EXPECT_EQ(engine::KeyValueStore::shared().getInt("UD_KEY_EFFECT_ENABLE", 1), 0);
    EXPECT_EQ(engine::KeyValueStore::shared().getInt("UD_KEY_MUSIC_ENABLE", 1), 0);
    EXPECT_EQ(spareStoneCount("RED", 0), 3);
}

TEST_F(Progress, AChannelAccountIsBoundInChineseAndKeepsTheVillage) {
    // Channel and language are read as the game starts, so they have to be set before start().
    game.options.java.channel = "KRO_CHANNEL_LINKTECH";
    game.options.java.language = "CN";
    game.start();
    const std::string uid = game.uid();
    std::string account;
    int platform = 0, savedAt = 0;
    const auto storedPlatform = [&] {
        // Fills the outer variables as well as returning the platform, so after each call
        // "account" holds the id stored at that moment.
        AppGlobal::s_inst->GetLocalAccount(account, platform, savedAt);
        return platform;
    };

    // A failed binding, and one that the player turns down, go on with this phone's account.
    game.tapButton("showSettingDlg").advance(0.5s);
    game.server.refuseWeb("/bindaccount", 2);
    game.screenshot("settings-cn").tapButton("OnBtnLogin").advance(1s).settle();
    EXPECT_EQ(storedPlatform(), AppGlobal::kDevicePlatform);
    EXPECT_TRUE(game.showsText(Utilities::getStringByTID("TID_ADDED_0925_44") + "2"));
    // Each refusal holds for one attempt and is set just before it. This one makes the game ask a
    // question, which the close button turns down; the third attempt below has no refusal and
    // binds the account.
    game.server.refuseWeb("/bindaccount", 3);
    game.tapButton("OnBtnLogin").advance(1s).settle().tapButton("OnBtnClose").advance(0.5s);
    EXPECT_EQ(storedPlatform(), AppGlobal::kDevicePlatform);
    EXPECT_TRUE(game.isInGame());

    game.tapButton("OnBtnLogin").advance(3s, 500ms).waitForVillage();
    // The stored platform changes while the uid stays: the village has moved to the channel's
    // account and was not replaced by a new one.
    EXPECT_NE(storedPlatform(), AppGlobal::kDevicePlatform);
    EXPECT_EQ(game.uid(), uid);
    game.restart();
    EXPECT_EQ(game.uid(), uid);
    // "account" was last filled by the check of the platform after the binding, so it is the bound
    // account's id that must not appear in the log.
    EXPECT_THAT(game.log.text(), testing::Not(testing::HasSubstr(account)));
}

/// When the channel answers a login that the player gives up on by pressing back.
enum class ChannelAnswer { AfterTheSettingsClose, AsTheyGo };

class LateChannelLogin : public Progress, public testing::WithParamInterface<ChannelAnswer> {};

TEST_P(LateChannelLogin, KeepsTheVillage) {
    game.options.java.channel = "KRO_CHANNEL_LINKTECH";
    game.options.java.language = "CN";
    // Without a code the channel gives no answer by itself. The test calls OnLogin() when it wants
    // the answer to come.
    game.options.java.channelLoginCode.reset();
    game.start();
    const std::string uid = game.uid();
    const auto storedPlatform = [] {
        std::string account;
        int platform = 0, savedAt = 0;
        AppGlobal::s_inst->GetLocalAccount(account, platform, savedAt);
        return platform;
    };

    // The player gives up waiting for the channel and leaves the settings. The channel answers once they have gone, or
    // while they go: the binding would wait a moment after the answer, and they are gone by then.
    game.tapButton("showSettingDlg").advance(0.5s).tapButton("OnBtnLogin").pressBack();
    // No time has passed since back, so the settings are still found on their way out. In the
    // other case a second goes by, and they must be gone before the answer comes.
    if (GetParam() == ChannelAnswer::AsTheyGo) {
        ASSERT_NE(game.find<CCSettingDlg>(), nullptr);
    } else {
        game.advance(1s);
        ASSERT_FALSE(isOpen());
    }
    KVTR::findChannelClass("KRO_CHANNEL_LINKTECH")->shared()->OnLogin(0, "1-late");
    // Long enough for a binding that was wrongly begun to be sent and stored, so the checks below
    // would notice it.
    game.advance(1s).settle();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(storedPlatform(), AppGlobal::kDevicePlatform) << "nothing is bound to the channel's account";
    game.restart();
    EXPECT_EQ(game.uid(), uid);
}

INSTANTIATE_TEST_SUITE_P(Progress, LateChannelLogin,
                         testing::Values(ChannelAnswer::AfterTheSettingsClose, ChannelAnswer::AsTheyGo),
                         [](const auto& test) {
                             return test.param == ChannelAnswer::AsTheyGo ? "AsTheyGo" : "AfterTheSettingsClose";
                         });

/// What the player does between sending an invite code and the server's late acceptance.
enum class WhileTheCodeIsOnItsWay { EditsIt, PressesBackAsItComes, LeavesTheDialog };

std::string nameOf(WhileTheCodeIsOnItsWay meanwhile) {
    // Indexed by the enumerator's value, so the names have to stand in the order of the
    // enumeration. They become part of test names and screenshot names.
    constexpr std::array kNames{"EditsIt", "PressesBackAsItComes", "LeavesTheDialog"};
    return kNames[static_cast<std::size_t>(meanwhile)];
}

class LateInviteAnswer : public Progress, public testing::WithParamInterface<WhileTheCodeIsOnItsWay> {};

TEST_P(LateInviteAnswer, KeepsTheCodeThatWasSentAndLeadsBackOnlyFromAnOpenDialog) {
    game.start();
    const std::string friendCode = game.server.bots().front();
    game.tapButton("OnBtnSetName").advance(0.5s).tapButton("OnBtnInviteCode").advance(0.5s);
    typeIntoTheField(friendCode);
    // Answers are held before the button is pressed, so the acceptance cannot arrive before the
    // player has done the next step.
    game.holdAnswers(FrameType::EnterRefcode).tapButton("OnBtnOK");
    switch (GetParam()) {
        // The field now holds the code with an "x" after it. The referrer must still be the code
        // that was sent, not what the field says when the answer comes.
        case WhileTheCodeIsOnItsWay::EditsIt: typeIntoTheField("x"); break;
        case WhileTheCodeIsOnItsWay::PressesBackAsItComes:
            // The model has the answer, and hands it to the dialogs on the next frame: after back.
            game.server.release(FrameType::EnterRefcode);
            // Waits on the model and not on the screen, to press back just between the arrival of
            // the answer and its delivery to the dialog.
            game.waitFor([this] { return game.model().referral().status > 0; });
            ASSERT_NE(game.find<CCInviteCodeDlg>(), nullptr);
            game.pressBack();
            break;
        case WhileTheCodeIsOnItsWay::LeavesTheDialog:
            game.pressBack().advance(0.5s);
            ASSERT_FALSE(isOpen());
            break;
    }
    // In the case above where back meets the answer, it has been released already; the other two
    // get theirs only now.
    game.releaseAnswers(FrameType::EnterRefcode).advance(0.5s);

    EXPECT_EQ(game.model().referral().referer, friendCode);
    EXPECT_GT(game.model().referral().status, 0);
    // Only a dialog that still waits leads back to the name card; the player who pressed back has left.
    EXPECT_EQ(game.find<CCNicknameDlg>() != nullptr, GetParam() == WhileTheCodeIsOnItsWay::EditsIt);
    // The invite dialog is gone in all three cases: either the accepted code led away from it or
    // the player left it.
    EXPECT_EQ(game.find<CCInviteCodeDlg>(), nullptr);
    closeAll();

    // The name card shows who invited the player, as the server has it.
    game.tapButton("OnBtnSetName").advance(0.5s).screenshot("name-card-" + nameOf(GetParam()));
    EXPECT_TRUE(game.showsText(friendCode));
    EXPECT_EQ(game.server.userData(game.uid()).referer(), friendCode);
    closeAll();
}

INSTANTIATE_TEST_SUITE_P(Progress, LateInviteAnswer,
                         testing::Values(WhileTheCodeIsOnItsWay::EditsIt, WhileTheCodeIsOnItsWay::PressesBackAsItComes,
                                         WhileTheCodeIsOnItsWay::LeavesTheDialog),
                         [](const auto& test) { return nameOf(test.param); });

class EachLanguage : public Progress, public testing::WithParamInterface<const char*> {};

TEST_P(EachLanguage, EveryDialogIsDrawn) {
    const std::string language = GetParam();
    // Set before start(), so that the village comes up in this language from the beginning.
    game.options.java.language = language;
    const int storages = Game::Model::Data::Achievement::GetID("TID_ACHIEVEMENT_GOLDSTORAGE_TITLE");
    // Gives each dialog something to show and each button a reason to exist. The offered errand,
    // for one, puts a task over a villager, and the daily task brings up the calendar's button.
    game.start([&](auto& player) {
        player.develop(3)
            .gems(300)
            .stones(kRed, 0, 3)
            .stones(kBlue, 2, 1)
            .task(Server::kFirstQuest, TaskStatus::Completed)
            .task(Server::kFirstErrand, TaskStatus::Offered)
            .task(Server::kFirstSideQuest, TaskStatus::Accepted)
            .task(Server::kDailyTask, TaskStatus::Completed)
            .achievement(storages, 3)
            .mileage(80);
    });
    using Prize = Game::Around::Web::tagTurnTableReward;
    const std::vector<Prize> prizes{{1, 1, 0, 2000, 1}, {4, 2, 1, 1, 6},    {2, 9, 0, 1, 4}, {102, 0, 0, 1, 0},
                                    {1, 4, 0, 30, 8},   {1, 2, 0, 500, 3},  {4, 3, 0, 1, 9}, {1, 1, 0, 10000, 5},
                                    {4, 1, 2, 1, 101},  {1, 4, 0, 500, 100}};
    // The quest finished while away is the first to show.
    waitForDialog<CCTaskCompletedDlg>();
    game.screenshot("taskcompleteddlg-" + language);
    closeAll();

    // Each dialog is reached as a player reaches it: from the home screen where it has a button.
    const auto press = [&](std::initializer_list<const char*> buttons) {
        // The buttons are copied into a vector owned by the returned function. An initializer_list
        // only refers to its elements, and they would be gone when the function is called later.
        return [this, buttons = std::vector<const char*>(buttons)] {
            for (const char* button : buttons)
                game.tapButton(button).advance(0.5s);
        };
    };
    const auto direct = [&](const std::string& layout, Core::Parameters parameters = {}) {
        // Captured by value, since the function runs long after the arguments of this call have
        // ended.
        return [this, layout, parameters] { open(layout, parameters); };
    };
    // Pairs each layout with the way to reach it. The layout is also what the dialog on top must
    // report, so a button that leads elsewhere fails.
    const std::vector<std::pair<std::string, std::function<void()>>> dialogs{
        {kMergeStoneDialog, press({"showFriendDlg"})},
        {kMagicStoneInfoDialog, press({"showFriendDlg", "OnBtnInfo"})},
        {kEmbedStoneDialog, [&] { game.tapBuilding("Cannon").advance(0.5s).tapButton("OnBtnEmbedStone"); }},
        {kTaskListDialog, press({"showAchivementDlg"})},
        {kAchievementDialog, press({"showAchivementDlg", "OnTabClick"})},
        {kDailyLoginDialog, press({"OnBtnQiandao"})},
        {kNpcTaskDialog, [&] { game.tap(villagerButton()); }},
        {kExpBoxDialog, direct(kExpBoxDialog)},
        {kRouletteDialog, press({"OnBtnRoulette"})},
        {kBatchRollDialog, direct(kBatchRollDialog, {{PARAMETER_BATCH_ROLL_RESULT, prizes}})},
        {kGiftCodeDialog, direct(kGiftCodeDialog)},
        {kInviteCodeDialog, press({"OnBtnSetName", "OnBtnInviteCode"})},
        {kSettingDialog, press({"showSettingDlg"})},
        {kHelpDialog, press({"showSettingDlg", "OnBtnAbout"})},
    };
    for (const auto& [layout, openIt] : dialogs) {
        openIt();
        // Time passes in steps of 100 ms, so that opening animations and the batch roll's reveal
        // are over before the picture is taken.
        game.advance(3s, 100ms);
        const auto* shown = isOpen() ? dynamic_cast<const CCDialog*>(currentUI()->getCurrentDialog()) : nullptr;
        EXPECT_TRUE(shown && shown->layoutName() == layout) << layout;
        if (layout == kTaskListDialog)
            expectRewardsApart();
        // The second prize is one sapphire of level 2.
        const std::map<std::string, std::string> oneStone{{"EN", "2 lvl x1"}, {"CN", "2级x1"}, {"RU", "2 ур. x1"}};
        if (layout == kBatchRollDialog) {
            // at() throws for a language without an entry, so a new language in the list of
            // parameters needs its text here as well.
            EXPECT_TRUE(game.showsText(oneStone.at(language)));
        }
        // Cuts a layout's path down to its bare name: "a/b.c" becomes "b". Without a slash rfind
        // gives npos, and adding 1 wraps to 0, which keeps the whole name.
        const std::string name = layout.substr(layout.rfind('/') + 1);
        game.screenshot(name.substr(0, name.find('.')) + "-" + language);
        // Each way in starts from the home screen, so nothing may stay open, even where two
        // dialogs were opened in turn.
        closeAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, EachLanguage, testing::Values("EN", "CN", "RU"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
}  // namespace kro::Testing
