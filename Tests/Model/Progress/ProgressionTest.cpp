/*
 * Plays through what moves a player on, such as quests, achievements, mails, stones and mileage,
 * and checks that the model and the server reckon alike. A test sets up the player on the server,
 * acts through the model and reads the effect on the village. It then often calls
 * expectTheServerAgrees, which logs in afresh and compares the player's belongings as text. Where
 * the server would not produce a case by itself, the test pushes a made-up reply or swaps the
 * model's table.
 */
#include "KroFramework/Utilities/Texts.h"
#include "LocalServer/Rules/Texts.h"
#include "Tests/Model/Support/ModelFixture.h"
#include "Tests/Support/ProtocolClient.h"
#include "Tests/Support/Trees.h"

namespace kro::Game::Model {
namespace {

using namespace Data;
using Server::Award;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int kRed = 1;

class Progression : public Testing::ModelFixture {
protected:
    static int gold() { return village().Resource(Model::ResourceType::Gold); }
    static int gems() { return village().Resource(Model::ResourceType::Gems); }

    /// What the player owns, as text, so that two moments compare readably.
    static std::string belongings() {
        std::string text = engine::concat("gold ", gold(), " elixir ", village().Resource(Model::ResourceType::Elixir),
                                          " gems ", gems(), " exp ", village().exp());
        for (const auto& units : model().localUser()->characters())
            text += engine::concat(' ', units.type(), ' ', units.ids_size());
        // A stone reads as type/level, then used of total: "stone 1/0 0 of 1" is one stone of type
        // 1 and level 0, not embedded. Items with a total of 0 are left out, so a stone used up
        // reads the same as one never owned.
        for (const PackItem& item : village().packItems()) {
            if (item.total() > 0)
                text += engine::concat(" stone ", item.type().id(), '/', item.type().level(), ' ', item.used(), " of ",
                                       item.total());
        }
        return text;
    }

    // The order matters: settle lets the requests reach the server, the text is taken from the old
    // state, and the login then brings everything back from the server. The text follows the order
    // of the lists, so a login that returned them in another order would fail here too. Don't use
    // references or iterators into the model that were taken before this call.
    void expectTheServerAgrees() {
        settle();
        const std::string before = belongings();
        logIn();
        EXPECT_EQ(belongings(), before);
    }

    static TaskInfo dailyTask(int id, int day, int rewardSets) {
        TaskInfo task;
        task.set_task_id(id);
        task.set_task_type(static_cast<int>(TaskType::Daily));
        task.set_task_name("Daily");
        task.set_task_desc("");
        task.set_status(static_cast<int>(TaskStatus::Accepted));
        task.set_cont(day);
        // Set n pays n of resource 1, so the amount paid tells which set was chosen.
        for (int set = 1; set <= rewardSets; ++set) {
            kro::TaskReward& reward = *task.add_task_rewards()->add_rewards();
            reward.set_type(DataAward::kResource);
            reward.set_id(1);
            reward.set_amount(set);
        }
        return task;
    }
};

TEST_F(Progression, AClaimedQuestPaysAndBringsTheNext) {
    logInWith([](auto& player) { player.gold(0).task(Server::kFirstQuest, Server::TaskStatus::Completed); });
    const auto fetches = server.requests(FrameType::CurrentTask).size();
    // A completed quest can't be accepted any more. The second claim is refused before settle, so
    // the model has to mark the quest as claimed without waiting for the server.
    EXPECT_FALSE(model().AcceptTask(Server::kFirstQuest));
    EXPECT_TRUE(model().ClaimTask(Server::kFirstQuest));
    EXPECT_FALSE(model().ClaimTask(Server::kFirstQuest));
    settle();

    EXPECT_GT(gold(), 0);
    EXPECT_EQ(frontend.take(NOTIFY_TASK_CLAIMED).at(0).get(PARAMETER_TASK_TYPE), TaskType::MainQuest);
    // The claim makes the model ask for the list of tasks once more, which is how the next quest
    // arrives.
    EXPECT_THAT(server.requests(FrameType::CurrentTask), SizeIs(fetches + 1));
    expectTheServerAgrees();
    EXPECT_FALSE(model().tasks().GetTask(Server::kFirstQuest));
}

TEST_F(Progression, TheServersTextsNameEachThingAsTheGameDoesInChinese) {
    // A text of the server, and the game's name that it holds. Chinese writes a name alike wherever it stands.
    const std::pair<const char*, const char*> kMentions[]{
        {"mail.giftCode", "TID_PROGRESS_GIFT_TITLE"},   {"mail.leader", "TID_ADDED_0925_10"},
        {"war.leaderOnly", "TID_ADDED_0925_10"},        {"rank.unions", "TID_SOCIAL_RANK_TITLE"},
        {"task.101.goal", "TID_BUILDING_GOLD_MINE"},    {"task.102.goal", "TID_BUILDING_CANNON"},
        {"task.103.goal", "TID_BUILDING_WALL"},         {"task.104.goal", "TID_BUILDING_LABORATORY"},
        {"task.105.goal", "TID_BUILDING_TOWN_HALL"},    {"task.106.goal", "TID_BUILDING_SPELL_FORGE"},
        {"task.107.goal", "TID_BUILDING_TOWN_HALL"},    {"task.201.goal", "TID_CAMPAIGN"},
        {"task.402.goal", "TID_BUILDING_ARCHER_TOWER"}, {"task.403.goal", "TID_GOLD"},
    };
    // The server picks its language from the player and the game from the language source, so both
    // are set to the same one before the texts are compared.
    Server::Stored::Player reader;
    reader.set_language("CN");
    Utilities::setLanguageSource([] { return "CN"; });
    for (const auto& [text, name] : kMentions) {
        const std::string named = Utilities::getStringByTID(name);
        // An empty name would be found in any text, so a missing one has to fail here.
        ASSERT_NE(named, "") << name;
        EXPECT_THAT(Server::translate(reader, text), testing::HasSubstr(named)) << text << " names " << name;
    }
    // The source is a global setting, which later tests would otherwise inherit.
    Utilities::setLanguageSource(nullptr);
}

TEST_F(Progression, AnErrandIsAcceptedAndCannotBeClaimedUnfinished) {
    logInWith([](auto& player) { player.task(Server::kFirstErrand, Server::TaskStatus::Offered); });
    EXPECT_TRUE(model().AcceptTask(Server::kFirstErrand));
    EXPECT_THAT(frontend.take(NOTIFY_TASK_ACCEPTED), SizeIs(1));
    EXPECT_FALSE(model().ClaimTask(Server::kFirstErrand));
    settle();
    logIn();
    // The status is read after a new login, so it shows that the server took the acceptance and
    // that the early claim changed nothing.
    EXPECT_EQ(model().tasks().GetTask(Server::kFirstErrand)->status, TaskStatus::Accepted);
}

TEST_F(Progression, TheDailyTaskPaysTheSetOfItsDayIfThereIsOne) {
    logInWith([](auto& player) { player.gold(0); });
    // The day counts from 0 into the three sets: day 2 is the third set and pays 3, while days 3
    // and -1 have no set and pay nothing.
    for (const auto& [day, paid] : {std::pair{2, 3}, {3, 0}, {-1, 0}}) {
        // The server must hold the task as completed to honour the claim. The model gets a list by
        // hand that has it as accepted, with the day to be tried.
        server.edit(uid(), [](auto& player) { player.task(Server::kDailyTask, Server::TaskStatus::Completed); });
        ResCurrentTask list;
        *list.add_tasks() = dailyTask(Server::kDailyTask, day, /*rewardSets=*/3);
        push(replyTo(FrameType::CurrentTask), list);
        ResTaskUpdate update;
        // No task has the id 12345. It has to be passed over without an event and without stopping
        // the id after it.
        update.add_task_id(12345);
        update.add_task_id(Server::kDailyTask);
        push(replyTo(FrameType::TaskUpdate), update);
        EXPECT_THAT(frontend.take(NOTIFY_TASK_COMPLETED), SizeIs(1));

        const int before = gold();
        ASSERT_TRUE(model().ClaimTask(Server::kDailyTask));
        settle();
        EXPECT_EQ(gold() - before, paid) << "day " << day;
        // The bool stands for a count: one event where something was paid, none where nothing was,
        // although the claim succeeds on each of the days.
        EXPECT_THAT(frontend.take(NOTIFY_TASK_CLAIMED), SizeIs(paid > 0)) << "day " << day;
    }
}

TEST_F(Progression, AnAchievementReachedInPlayCanBeClaimedOnce) {
    // Full stores pay for the upgrade below.
    logInWith([](auto& player) { player.fillStores(); });
    EXPECT_FALSE(model().AchievementReward(AchievementId::TownHall));
    const int hall = building("Town Hall").id();
    ASSERT_TRUE(model().Upgrade(hall));
    ASSERT_TRUE(model().FinishNow(hall));
    EXPECT_THAT(frontend.take(NOTIFY_ACHIEVEMENT_REACHED), SizeIs(1));

    // The gems are read after FinishNow, so that what it may have cost stays out of the
    // difference.
    const int before = gems();
    EXPECT_TRUE(model().AchievementReward(AchievementId::TownHall));
    EXPECT_EQ(gems() - before, model().achievements().GetAchievement(AchievementId::TownHall).levels()[0].gemReward);
    expectTheServerAgrees();
    // The model has just been loaded afresh, so this refusal rests on what the server remembers of
    // the claim.
    EXPECT_FALSE(model().AchievementReward(AchievementId::TownHall));
}

TEST_F(Progression, ALevelWithoutExperienceStillPaysItsGems) {
    logInWith([](auto& player) { player.achievement(AchievementId::PvpAttacks, 1000); });
    // The new table has a single level that needs 999, which the player's count of 1000 meets, and
    // it names no experience. The server keeps its own table, so the test checks the 7 gems and
    // the request, and makes no comparison by a new login.
    model().achievements().initialize(*Testing::treeFromJson(
        R"({"a": {"TID": "TID_ACHIEVEMENT_PVP_ATTACKS_TITLE", "Level": 99, "ActionCount": 999, "DiamondReward": 7}})"));
    const int before = gems();
    EXPECT_TRUE(model().AchievementReward(AchievementId::PvpAttacks));
    settle();
    EXPECT_EQ(gems(), before + 7);
    EXPECT_THAT(server.requests(FrameType::AchievementReward), SizeIs(1));
}

TEST_F(Progression, AMailsAwardsOfEveryKindArriveAndTheMailGoes) {
    // Gold and gems start at 0, so the 250 gold found later comes from the mail alone. An award
    // gives its kind, id and amount, and the stone a level as well.
    logInWith([](auto& player) {
        player.gold(0).gems(0).mail("Hello");
        player.mail("Gifts", {{Award::kResource, 1, 250},
                              {Award::kUnits, gGetTroopTypeID("Archer"), 4},
                              {Award::kStone, kRed, 2, /*level=*/1}});
    });
    const auto gift = std::ranges::find(model().inbox(), "Gifts", &InboxItem::msg_content);
    ASSERT_NE(gift, model().inbox().end());
    model().ReceiveAwards(gift->msg_attr());
    settle();

    EXPECT_THAT(belongings(), testing::MatchesRegex("gold 250 .* Archer 4 stone 1/1 0 of 2"));
    // The mail "Hello" is the one that stays. The same check after the login shows that the server
    // dropped the other too.
    EXPECT_THAT(model().inbox(), SizeIs(1));
    expectTheServerAgrees();
    EXPECT_THAT(model().inbox(), SizeIs(1));
}

TEST_F(Progression, StonesAreBoughtMergedEmbeddedAndTakenOut) {
    logInWith([](auto& player) { player.develop(3).fillStores(); });
    // Rigging fixes the outcome of the merge, so that the counts below can be exact.
    server.rigMerges(true);
    const int cannon = building("Cannon").id();
    EXPECT_FALSE(model().MagicStone_Merge(kRed, 0));
    EXPECT_FALSE(model().MagicStone_Remove(cannon));

    ASSERT_TRUE(model().MagicStone_Buy(kRed, 0, 4));
    ASSERT_TRUE(model().MagicStone_Merge(kRed, 0));
    // The merged stone has to be there before it can be embedded, so the server's answer is
    // awaited first.
    settle();
    ASSERT_TRUE(model().MagicStone_Embed(kRed, 1, cannon));
    // Of the 4 stones bought, the merge turns 3 into one of level 1 and leaves 1 of level 0.
    // Embedding raises the used count and leaves the total as it is.
    EXPECT_THAT(belongings(), testing::EndsWith("stone 1/1 1 of 1 stone 1/0 0 of 1"));
    expectTheServerAgrees();

    ASSERT_TRUE(model().MagicStone_Remove(cannon));
    expectTheServerAgrees();
}

TEST_F(Progression, AMileageLevelIsClaimed) {
    logInWith([](auto& player) { player.gold(0).elixir(0).mileage(1'000'000); });
    ASSERT_TRUE(village().userMileage().has_need_claim_level());
    // The level is copied, since the claim moves need_claim_level on.
    const int level = village().userMileage().need_claim_level();
    const std::string before = belongings();
    model().ClaimGemMileage(level);
    settle();
    EXPECT_NE(belongings(), before);
    EXPECT_NE(village().userMileage().need_claim_level(), level);
    expectTheServerAgrees();
}

TEST_F(Progression, ANewPlayerTakesANameFinishesTheGuideAndEntersACode) {
    logIn();
    // The refusal holds for one request, so the same name fails with 7 and then passes with 0. The
    // event carries the name in both cases.
    server.refuse(FrameType::UserSetName, 7);
    for (const int result : {7, 0}) {
        model().SetUserNick("Hazel");
        settle();
        const auto answer = frontend.take(NOTIFY_SETUSERNICK_RESULT).at(0);
        EXPECT_EQ(answer.get(PARAMETER_RESULT_INT), result);
        EXPECT_EQ(answer.get(PARAMETER_NICKNAME), "Hazel");
    }
    // Two requests went out, but the refused one does not count as a renaming.
    EXPECT_EQ(village().renameCount(), 1);

    // A new player has no tasks until the guide is finished, and the list then comes from the
    // server.
    EXPECT_THAT(model().tasks().list(), IsEmpty());
    model().NewbieFinish();
    settle();
    EXPECT_THAT(model().tasks().list(), testing::Not(IsEmpty()));
    expectTheServerAgrees();

    // A second player has to log in to the same server, as a code is accepted only if it belongs
    // to someone. Both codes are made before the loop starts, so the sponsor exists in the first
    // round too.
    Testing::ProtocolClient sponsor(server.webUrl());
    for (const auto& [code, status] :
         {std::pair<std::string, int>{"nobody", 0}, {sponsor.logIn("sponsor").refcode(), 1}}) {
        model().EnterRefererCode(code);
        settle();
        // A result of 0 means accepted, the reverse of the status, where 1 does. The unknown code
        // leaves the status at 0.
        EXPECT_EQ(frontend.take(NOTIFY_REFCODE_RESULT).at(0).get(PARAMETER_RESULT_INT) == 0, status == 1);
        EXPECT_EQ(model().referral().status, status);
        // The model keeps the accepted code itself, with no dialog to hand it over.
        EXPECT_EQ(model().referral().referer, status == 1 ? code : "");
    }
}

}  // namespace
}  // namespace kro::Game::Model
