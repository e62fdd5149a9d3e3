/*
 * Plays the union and ranking pages of the game through its own buttons and checks the outcome on
 * the screen, in the client's model and in the requests the server received. The fixture's helpers
 * open a page, wait until it is on top, type into it and tap its rows, and the tests chain them.
 * Where a second player is needed, a ProtocolClient speaks to the same server directly, without a
 * screen. Order matters throughout: accounts are edited before they log in, and time is advanced
 * or requests are settled before a result is read. The last part walks the same pages once per
 * language and takes screenshots.
 */
#include <algorithm>

#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Nodes/MenuItem.h"
#include "Engine/Nodes/Sprite.h"
#include "Engine/Nodes/TextHolder.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Game/UI/Battle/BattleUILayer.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Rank/CCRankDlg.h"
#include "Scene/Game/UI/Dialogs/Union/CCAllianceDlg.h"
#include "Scene/Game/UI/Dialogs/Union/CCCreateDlg.h"
#include "Scene/Game/UI/Dialogs/Union/CCJoinDlg.h"
#include "Scene/Game/UI/Dialogs/Union/CCUnionWarDlg.h"
#include "Scene/Game/UI/control/CEditBoxX.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/ProtocolClient.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using namespace Game::UI;
using Game::Model::ResourceType;
using Game::Model::SceneMode;
using testing::HasSubstr;

// Taken from the page itself, so the amounts of gold given below stay short of, equal to or above
// the price even if it changes.
constexpr int kPrice = CCCreateDlg::kPrice;

class Unions : public Scenario {
protected:
    /// Taps a button of the home screen, or of the page on top, and waits for the page it opens.
    template <class Page>
    Page& open(const char* button) {
        game.tapButton(button);
        return shown<Page>();
    }

    // For a page that an earlier tap has already asked for; open() is a tap followed by this. Only
    // the dialog on top counts, so a page covered by another one is still waited for.
    template <class Page>
    Page& shown() {
        game.runUntil([] { return dynamic_cast<Page*>(currentUI()->getCurrentDialog()) != nullptr; }, 5s);
        // Being on top is not yet being ready: the extra time lets requests and the page's
        // contents arrive before a test counts rows or taps.
        game.advance(0.5s).settle().advance(0.2s);
        return *dynamic_cast<Page*>(currentUI()->getCurrentDialog());
    }

    // Answers at once, without waiting, so a test that expects a page to have closed must let time
    // pass first.
    template <class Page>
    bool isOpen() const {
        return game.find<Page>() != nullptr;
    }

    /// Types into the text box that is `index`-th in the dialog on top.
    void type(std::size_t index, std::string_view text) {
        // The search can also return boxes of pages lying under the top one, which would shift the
        // index; those are dropped below.
        std::vector<CEditBoxX*> boxes = game.findAll<CEditBoxX>();
        const auto* top = dynamic_cast<engine::Node*>(currentUI()->getCurrentDialog());
        // Climbs from each box towards the root. Meeting the top dialog keeps the box; running out
        // of parents drops it. With no dialog on top every box is dropped, and the check of the
        // index then fails.
        std::erase_if(boxes, [top](const engine::Node* box) {
            while (box && box != top)
                box = box->getParent();
            return box == nullptr;
        });
        // A fatal failure leaves this helper but not the test that called it, which runs on with
        // the failure recorded.
        ASSERT_LT(index, boxes.size());
        game.tap(*boxes[index]);
        game.stage.type(text);
        game.frames(2);
    }

    /// The rows of the list on top.
    std::vector<engine::Node*> rows() const {
        // Empty when there is no list. The pointers belong to the table, so callers collect them
        // anew for each use instead of keeping them while time passes.
        std::vector<engine::Node*> found;
        if (auto* table = game.find<CShopTableView>())
            for (const auto& row : table->GetTableItem())
                found.push_back(row.get());
        return found;
    }

    // Counts from 0. The rows are collected at the moment of the tap, and the time afterwards lets
    // whatever the tap opens appear.
    void tapRow(std::size_t index) {
        const auto all = rows();
        ASSERT_LT(index, all.size());
        game.tap(*all[index]);
        game.advance(0.4s);
    }

    /// What the home screen's union button says under its badge.
    std::string unionNameOnTheHome() const {
        // The label is found by its tag among the children of the button's normal image. A missing
        // button, image or label gives an empty string, just like a label without text.
        constexpr int kNameTag = 345;
        const engine::MenuItem* button = game.findButton("OnBtnAlliance");
        const engine::Node* image = button ? button->getNormalImage() : nullptr;
        const auto* label = dynamic_cast<const engine::TextHolder*>(image ? image->getChildByTag(kNameTag) : nullptr);
        return label ? label->getString() : std::string();
    }

    /// Whether the home screen's union button shows the badge of that number.
    bool homeShowsBadge(int flag) const {
        const engine::MenuItem* button = game.findButton("OnBtnAlliance");
        const auto* image = dynamic_cast<const engine::Sprite*>(button ? button->getNormalImage() : nullptr);
        // Frames are compared by address, which works because the button and this lookup share one
        // cache. The check for null keeps a badge that was not found from matching a sprite that
        // has no frame.
        const engine::SpriteFrame* badge = engine::SpriteFrameCache::shared().find(RankRows::badgeFrame(flag));
        return image && badge && image->getDisplayFrame() == badge;
    }

    /// The first row with a label of that text.
    std::size_t rowShowing(std::string_view text) const {
        // A std::function, because the lambda calls itself to go down through the children at any
        // depth.
        const std::function<bool(const engine::Node&)> shows = [&](const engine::Node& node) {
            const auto* label = dynamic_cast<const engine::TextHolder*>(&node);
            return (label && label->getString() == text) ||
                   std::ranges::any_of(node.getChildren(), [&](const auto& child) { return shows(*child); });
        };
        const auto all = rows();
        // Without a match this is the number of rows, which tapRow() then rejects as out of range.
        return std::ranges::find_if(all, [&](const engine::Node* row) { return shows(*row); }) - all.begin();
    }

    /// Rowan, who plays beside the player, founds the union "Ferns" and gives its id.
    std::string rowanFoundsFerns(ProtocolClient& rowan, int type, const std::string& description) {
        // The account is prepared before the login, so the session starts with the guide done and
        // exactly the price in gold.
        game.server.edit(game.server.account("rowan"),
                         [](auto& player) { player.skipGuide().name("Rowan").develop(4).gold(kPrice); });
        rowan.logIn("rowan");
        ReqCreateUnion create;
        create.set_name("Ferns");
        create.set_desc(description);
        create.set_flag(7);
        create.set_type(type);
        create.set_min_trophy(0);
        return rowan.ask(FrameType::CreateUnion, create).as<ResCreateUnion>().id();
    }

    // A reference into the live model, so each call sees the current state. An empty id means the
    // player is in no union.
    const Game::Model::Data::DataUnion& ownUnion() const { return game.model().unionData(); }
    int gold() const { return game.village().Resource(ResourceType::Gold); }

    // Expects the join page on top, where the word goes into the first text box.
    void search(std::string_view word) {
        type(0, word);
        game.tapButton("OnBtnSearch").settle().advance(0.3s);
    }
};

TEST_F(Unions, APlayerShortOfGoldBuysItFoundsAUnionAndEditsIt) {
    // 50000 short of the price, with gems to buy the difference.
    game.start([](auto& player) { player.develop(4).gold(kPrice - 50000).gems(10000); });
    open<CCJoinDlg>("OnBtnAlliance");
    open<CCCreateDlg>("OnBtnTab");
    // The gold is offered before the name is looked at; once bought, the founding tries again and asks for a name.
    game.tapButton("onBtnCreate").advance(0.5s);
    game.screenshot("union-create-buy-gold").tapButton("OnBtnFinishNow").advance(0.5s).settle().advance(0.2s);
    EXPECT_GE(gold(), kPrice);
    EXPECT_TRUE(game.showsText(Utilities::getStringByTID("TID_ADDED_0925_21")));
    // The missing name is caught in the client, before anything is sent.
    EXPECT_TRUE(game.server.requests(FrameType::CreateUnion).empty());

    // On this page box 0 is the name and box 1 the description.
    type(0, "Oaks");
    type(1, "We stand");
    game.tapButton("OnBtnBadges");  // the last of the ten
    // A refusal leaves the page open for another try.
    game.server.refuse(FrameType::CreateUnion, 7);
    game.screenshot("union-create").tapButton("onBtnCreate").settle().advance(0.5s);
    EXPECT_TRUE(game.showsText("(7)"));
    EXPECT_TRUE(ownUnion().id.empty());
    // Nothing is typed again: the page kept its fields, and the refusal applied to one request
    // only.
    game.tapButton("onBtnCreate").settle().advance(0.5s);

    ASSERT_FALSE(ownUnion().id.empty());
    EXPECT_EQ(ownUnion().info.name(), "Oaks");
    EXPECT_EQ(ownUnion().memberType, 1);
    // Badges count from 0, so the last of the ten is 9.
    EXPECT_EQ(ownUnion().info.flag(), 9);
    EXPECT_EQ(unionNameOnTheHome(), "Oaks");
    EXPECT_TRUE(homeShowsBadge(9));
    EXPECT_FALSE(isOpen<CCCreateDlg>());
    // The gold was at least the price before founding, so a smaller amount now shows that it was
    // spent.
    EXPECT_LT(gold(), kPrice);

    open<CCAllianceDlg>("OnBtnAlliance");
    game.screenshot("union-own");
    EXPECT_TRUE(game.showsText("We stand"));
    EXPECT_EQ(rows().size(), 1u);
    game.tapButton("OnBtnModify");
    shown<CCCreateDlg>();
    // Unchanged, nothing is sent and the page stays.
    game.tapButton("onBtnModify").advance(0.7s).settle();
    EXPECT_TRUE(game.showsText(Utilities::getStringByTID("TID_ADDED_0925_24")));
    EXPECT_TRUE(game.server.requests(FrameType::SetUnionInfo).empty());
    EXPECT_TRUE(isOpen<CCCreateDlg>());
    // When editing, box 0 is the description, and typing adds to what is there: "We stand" becomes
    // "We stand and grow".
    type(0, " and grow");
    game.tapButton("onBtnSwitch").screenshot("union-modify").tapButton("onBtnModify").advance(0.7s).settle();
    shown<CCAllianceDlg>();
    EXPECT_EQ(ownUnion().info.desc(), "We stand and grow");
    EXPECT_NE(ownUnion().info.type(), 0);

    // Reading the union again after a restart shows that the edit outlived the running client.
    game.restart();
    EXPECT_EQ(ownUnion().info.name(), "Oaks");
    EXPECT_EQ(ownUnion().info.desc(), "We stand and grow");
}

TEST_F(Unions, ASecondPlayerSearchesJoinsIsListedAndIsRemoved) {
    // Stays logged in for the whole test, since Rowan has to remove the player near the end.
    ProtocolClient leader{game.server.webUrl()};
    const std::string ferns = rowanFoundsFerns(leader, /*type=*/0, "Quiet folk");

    game.start([](auto& player) { player.develop(4); });
    open<CCJoinDlg>("OnBtnAlliance");
    // Several unions are listed before the search, so the single row afterwards proves the filter.
    // "Fern" is only part of "Ferns", so a partial name is enough.
    EXPECT_GE(rows().size(), 3u);
    search("Fern");
    game.screenshot("union-search");
    ASSERT_EQ(rows().size(), 1u);
    tapRow(0);
    shown<CCAllianceDlg>();
    game.screenshot("union-other");
    EXPECT_FALSE(game.findButton("OnBtnAttack"));
    // A refusal is told, and the page stays for another try.
    game.server.refuse(FrameType::JoinUnion, 54);
    game.tapButton("OnBtnJoin").settle().advance(0.5s);
    EXPECT_TRUE(game.showsText(Utilities::getStringByTID("TID_ADDED_0925_7")));
    EXPECT_TRUE(ownUnion().id.empty());
    // Fatal, because the second try below needs the join button of this page.
    ASSERT_TRUE(isOpen<CCAllianceDlg>());
    game.tapButton("OnBtnJoin").settle().advance(0.5s);
    EXPECT_EQ(ownUnion().id, ferns);
    EXPECT_FALSE(isOpen<CCAllianceDlg>());

    open<CCAllianceDlg>("OnBtnAlliance");
    // Rowan and the player.
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_TRUE(game.showsText(game.village().userName()));
    EXPECT_FALSE(game.findButton("OnBtnModify"));
    game.screenshot("union-member");

    game.tapButton("OnBtnClose").advance(0.5s);
    EXPECT_EQ(unionNameOnTheHome(), "Ferns");
    ReqChangeUnionMember remove;
    remove.set_union_id(ferns);
    remove.set_user_id(game.uid());
    // In this request -1 stands for the removal of the member.
    remove.set_change_type(-1);
    EXPECT_EQ(leader.ask(FrameType::ChangeUnionMember, remove).code(), 0);
    // The leader's answer came over another connection; the player's client needs an exchange of
    // its own before it can know of the removal.
    game.roundTrip().advance(0.5s);
    // The home screen tells the player, and its union button shows no union any more.
    EXPECT_TRUE(game.showsText(Utilities::getStringByTID("TID_UNION_BE_REMOVED")));
    EXPECT_EQ(unionNameOnTheHome(), "");
    game.restart();
    EXPECT_TRUE(ownUnion().id.empty());
}

TEST_F(Unions, ALeaderRemovesAMemberAndThenLeaves) {
    game.start([](auto& player) { player.develop(4).gold(kPrice); });
    // Founded through the model, as the page has its own test. The settling after it matters: the
    // id used for the join below is known only once the server has answered.
    game.model().Union_Create("Oaks", "", 0, 0, 0);
    game.settle();
    ProtocolClient member{game.server.webUrl()};
    game.server.edit(game.server.account("member"), [](auto& player) { player.skipGuide().name("Rowan"); });
    member.logIn("member");
    ReqJoinUnion join;
    join.set_id(ownUnion().id);
    ASSERT_EQ(member.ask(FrameType::JoinUnion, join).code(), 0);

    open<CCAllianceDlg>("OnBtnAlliance");
    ASSERT_EQ(rows().size(), 2u);
    // Found by name, so the test does not depend on the order in which members are listed.
    tapRow(rowShowing("Rowan"));
    game.screenshot("union-kick").tapButton(Utilities::getStringByTID("TID_KICK_BUTTON"));
    game.tapButton("OnBtnOK").settle().advance(0.5s);
    EXPECT_FALSE(isOpen<CCAllianceDlg>());
    // Removing a member closes the page, so it is opened again to read the new list.
    open<CCAllianceDlg>("OnBtnAlliance");
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_FALSE(game.showsText("Rowan"));

    game.tapButton("OnBtnExit").tapButton("OnBtnOK").settle().advance(0.5s);
    EXPECT_FALSE(isOpen<CCAllianceDlg>());
    EXPECT_TRUE(ownUnion().id.empty());
}

TEST_F(Unions, ALeaderDeclaresWarAndAttacksWithoutPayingGold) {
    ProtocolClient enemy{game.server.webUrl()};
    rowanFoundsFerns(enemy, /*type=*/0, "");
    enemy.logOut();

    // The 1000 above the price leaves some gold after founding, so a charge for the attack would
    // show.
    game.start([](auto& player) { player.develop(4).gold(kPrice + 1000).troops("Barbarian", 10); });
    // The third argument is the badge, looked for on the home screen after the battle.
    game.model().Union_Create("Oaks", "", 3, 0, 0);
    game.settle();
    open<CCAllianceDlg>("OnBtnAlliance");
    open<CCJoinDlg>("OnBtnBack");
    search("Ferns");
    tapRow(0);
    shown<CCAllianceDlg>();
    // A player who has a union is offered war here instead of joining, the reverse of what a
    // player without one sees.
    EXPECT_FALSE(game.findButton("OnBtnJoin"));
    game.tapButton("OnBtnAttack").roundTrip().advance(0.5s);
    EXPECT_FALSE(isOpen<CCAllianceDlg>());
    ASSERT_TRUE(game.model().unionWarFlag());

    open<CCUnionWarDlg>("showBattleDlg");
    game.advance(1.5s).screenshot("union-war");
    EXPECT_TRUE(game.showsText("Ferns"));
    ASSERT_EQ(rows().size(), 1u);
    // A refresh locks the button for a while.
    const auto asked = [this] { return game.server.requests(FrameType::UnionMemberStatus).size(); };
    // Counted after the page has opened, so its own first request is not mistaken for a refresh.
    const std::size_t before = asked();
    game.tapButton("OnBtnRefresh").advance(1.2s).settle().advance(0.3s);
    EXPECT_EQ(rows().size(), 1u);
    // The first second shown is 14, and the clock ticks on whole seconds from wherever the refresh fell.
    EXPECT_TRUE(game.showsText("14s") || game.showsText("13s") || game.showsText("12s"));
    game.tapButton("OnBtnRefresh").settle();
    // Two taps but one more request: the second fell while the button was locked.
    EXPECT_EQ(asked(), before + 1);

    const int goldBefore = gold();
    // A refused search is told, and the page stays; the next attack goes through.
    game.server.refuse(FrameType::SearchOpponent, 26);
    tapRow(0);
    game.tapButton(Utilities::getStringByTID("TID_UNION_POPUP_ATTACK")).settle().advance(0.3s);
    EXPECT_TRUE(game.showsText(Utilities::getStringByTID("TID_ATTACK_FAIL_SHIELD")));
    ASSERT_TRUE(isOpen<CCUnionWarDlg>());
    EXPECT_EQ(game.model().sceneMode(), SceneMode::Home);
    tapRow(0);
    game.screenshot("union-war-attack").tapButton(Utilities::getStringByTID("TID_UNION_POPUP_ATTACK"));
    game.runUntil([this] { return game.model().sceneMode() == SceneMode::ServerBattle; }, 10s);
    EXPECT_EQ(game.village().Resource(ResourceType::Gold), goldBefore);
    EXPECT_FALSE(isOpen<CCUnionWarDlg>());

    // Back from the battle, the player is still in the union.
    game.frames(5).waitForVillage().advance(0.5s).tapButton("onBack");
    // Both conditions are needed, as the mode may already say Home while the battle's layer is
    // still there.
    game.runUntil([this] { return game.model().sceneMode() == SceneMode::Home && !game.find<BattleUILayer>(); }, 30s);
    game.advance(0.5s);
    EXPECT_EQ(ownUnion().info.name(), "Oaks");
    EXPECT_EQ(unionNameOnTheHome(), "Oaks");
    EXPECT_TRUE(homeShowsBadge(3));

    game.restart();
    open<CCUnionWarDlg>("showBattleDlg");
    // The war's hour is over.
    auto& war = game.village().unionWar();
    // Moving the end back to the start makes the war already over, and the open page has to notice
    // this and close by itself.
    war.endTime = war.startTime;
    game.advance(2s);
    EXPECT_FALSE(isOpen<CCUnionWarDlg>());
}

TEST_F(Unions, TheLeaguesAlternateWithACountdownAndARowLeadsToAVisit) {
    game.start();
    open<CCMatchDlg>("showmatchdlg");
    open<CCRankDlg>("OnBtnTab");
    game.screenshot("rank-unions");
    // A union of the ranking, and back to the ranking.
    tapRow(0);
    shown<CCAllianceDlg>();
    EXPECT_TRUE(game.findButton("OnBtnJoin"));
    open<CCRankDlg>("OnBtnBack");
    EXPECT_FALSE(isOpen<CCAllianceDlg>());
    open<CCMatchDlg>("OnBtnTab");
    // Read before the two seconds pass, so the countdown has to be lower afterwards. The text on
    // the page is then compared with the model's value at that same moment.
    const int secondsLeft = game.model().LeagueRemainTime(1);
    game.advance(2s).screenshot("rank-league");
    EXPECT_LT(game.model().LeagueRemainTime(1), secondsLeft);
    EXPECT_TRUE(game.showsText(Utilities::getTime2BySec(game.model().LeagueRemainTime(1))));
    game.tapButton("OnBtnTab");
    shown<CCRankDlg>();
    EXPECT_FALSE(isOpen<CCMatchDlg>());
    game.tapButton("OnBtnTab");
    shown<CCMatchDlg>();

    // The last player overtakes the first, and the league is fetched again; a tap still means the row as drawn.
    const auto league = [this] { return game.model().leagueInfo().info(1).ranks(); };
    const kro::RankInfo first = league().Get(0);
    const auto& ranks = league();
    // Searched from the end, passing over the player, who must not be the one to overtake.
    const kro::RankInfo last = *std::find_if(
        ranks.rbegin(), ranks.rend(), [this](const kro::RankInfo& entry) { return entry.user_id() != game.uid(); });
    ASSERT_NE(last.user_id(), first.user_id());
    // If the first has 3000 trophies, the last gets 3005 and moves ahead.
    game.server.edit(last.user_id(), [&](auto& player) { player.trophies(first.trophy() + 5); });
    // One second more than ten minutes, in steps of a second, for the league to be fetched again
    // while the page stays open.
    game.advance(601s, 1s).settle();
    // The model already has the new order here. Without this check, the tap below could pass
    // simply because nothing had changed.
    ASSERT_EQ(league().Get(0).user_id(), last.user_id());
    tapRow(0);
    game.screenshot("rank-visit");
    EXPECT_TRUE(game.showsText(first.user_name()));
    game.tapButton(Utilities::getStringByTID("TID_VISIT_BUTTON"));
    game.runUntil([this] { return game.model().sceneMode() == SceneMode::Visit; }, 10s).waitForVillage();
    EXPECT_EQ(game.model().otherVillage().userName(), first.user_name());

    // A visitor sees the union of the player visited, but may not act for it.
    open<CCAllianceDlg>("OnBtnAlliance");
    EXPECT_FALSE(game.findButton("OnBtnAttack"));
    EXPECT_FALSE(game.findButton("OnBtnModify"));
    EXPECT_FALSE(game.findButton("OnBtnBack"));
}

/// Every page, in each language, for a look at how its texts fit.
class UnionPages : public Unions, public testing::WithParamInterface<const char*> {
protected:
    /// Without the prompts, which would hide what is behind them.
    void shoot(const std::string& name) {
        // The language ends the name, as in "rank-league-RU", so the runs do not overwrite each
        // other's pictures.
        currentUI()->clearPrompt();
        game.screenshot(name + "-" + GetParam());
    }
};

TEST_P(UnionPages, ShowEveryScreen) {
    // Set before the start, so the client comes up in this language.
    game.options.java.language = GetParam();
    ProtocolClient enemy{game.server.webUrl()};
    rowanFoundsFerns(enemy, /*type=*/1, "Quiet folk of the deep wood");
    enemy.logOut();

    game.start([](auto& player) { player.develop(4).gold(kPrice + 1000); });
    open<CCRankDlg>("showRankDlg");
    shoot("rank-unions");
    game.tapButton("OnBtnTab");
    shown<CCMatchDlg>();
    shoot("rank-league");
    game.tapButton("OnBtnClose").advance(0.5s);
    open<CCRankListDlg>("OnBtnList");
    tapRow(1);
    shoot("rank-world");
    // A tap near the corner, away from the list, puts away what the row opened before the page
    // itself is closed.
    game.tap(engine::Point{5, 5}).advance(0.3s).tapButton("OnBtnClose").advance(0.5s);

    open<CCJoinDlg>("OnBtnAlliance");
    open<CCCreateDlg>("OnBtnTab");
    type(0, "Oaks");
    type(1, "Tall and patient");
    shoot("union-create");
    game.tapButton("onBtnCreate").settle().advance(0.5s);
    // Fatal, because the pages that follow need a union of the player's own.
    ASSERT_FALSE(ownUnion().id.empty());

    open<CCAllianceDlg>("OnBtnAlliance");
    open<CCJoinDlg>("OnBtnBack");
    shoot("union-search");
    search("Ferns");
    tapRow(0);
    shown<CCAllianceDlg>();
    shoot("union-other");
    // War is declared here so that the war page further down has an enemy to list.
    game.tapButton("OnBtnAttack").roundTrip().advance(0.5s);

    open<CCAllianceDlg>("OnBtnAlliance");
    shoot("union-own");
    game.tapButton("OnBtnModify");
    shown<CCCreateDlg>();
    shoot("union-modify");
    game.tapButton("OnBtnClose").advance(0.5s);

    open<CCUnionWarDlg>("showBattleDlg");
    shoot("union-war");
    tapRow(0);
    shoot("union-war-attack");
}

// Only the TEST_P above runs once per language; the tests of the base fixture are not repeated.
INSTANTIATE_TEST_SUITE_P(Languages, UnionPages, testing::Values("EN", "CN", "RU"));

}  // namespace
}  // namespace kro::Testing
