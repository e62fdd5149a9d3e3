/*
 * Plays the progress of a player against a running local server: the end of the guide, mail,
 * tasks, achievements, names, referrals, the roulette and shares. Each test signs a player in,
 * sends requests over the game connection or the web paths, and compares the reply codes and the
 * state that later requests show. A code of 0 means success, so a repeated claim is expected to
 * give something else. The order of calls inside a test matters, because listing tasks, claiming
 * and letting time pass each change what the next request finds.
 */
#include "LocalServer/Rules/Prices.h"
#include "Tests/LocalServer/ServerFixture.h"

namespace kro::Testing {
namespace {

using namespace Server;

// Asks the server anew on each call, and the asking itself has an effect: a quest shows as
// accepted in the first list that carries it and not in the next. Keep a result when several
// checks must see the same list. The map also sorts by task id, whatever order the reply had.
std::map<int, TaskInfo> tasksOf(Player& player) {
    const auto reply = player.fetch<ReqCurrentTask, ResCurrentTask>(FrameType::CurrentTask);
    std::map<int, TaskInfo> tasks;
    for (const TaskInfo& task : reply.tasks())
        tasks[task.task_id()] = task;
    return tasks;
}

// Claiming and receiving differ only in message and frame type, so the caller names both and they
// must belong together. The result is the bare reply code, with 0 for success.
template <class Request>
int actOnTask(Player& player, FrameType type, int id) {
    auto request = player.request<Request>();
    request.set_task_id(id);
    return player.ask(type, request).code();
}

int claimTask(Player& player, int id) {
    return actOnTask<ReqTaskClaim>(player, FrameType::TaskClaim, id);
}

using ServerProgress = ServerFixture;

TEST_F(ServerProgress, TheEndOfTheGuideGivesOnceAndBringsTasksAndMailInThePlayersLanguage) {
    Player player(server->webUrl());
    player.logIn("new", "RU");
    EXPECT_TRUE(tasksOf(player).empty());
    // The second call still succeeds, but with no award, so a client that repeats the request gets
    // nothing twice. The single dragon below confirms it.
    for (const int awards : {1, 0})
        EXPECT_EQ((player.fetch<ReqNewbieFinish, ResNewbieFinish>(FrameType::NewbieFinish).award_size()), awards);
    EXPECT_EQ(player.units(kDragon), 1);
    EXPECT_EQ(tasksOf(player).at(kDailyTask).task_name(), "Подарок дня");
    // The web login alone switches the language: the next task list is already in English, without
    // a new game login.
    EXPECT_EQ(player.webLogin("new", "EN").text("newbie"), "0");
    EXPECT_EQ(tasksOf(player).at(kDailyTask).task_name(), "Daily gift");

    const auto inbox = player.inbox().item();
    const std::string gift = inbox.at(0).msg_attr();
    const std::string welcome = inbox.at(1).msg_attr();
    EXPECT_EQ(welcome.size(), 2u);
    // The first argument has to fit the kind of mail: 1 for the welcome, 2 for the gift, whose
    // attribute is sent with the typed code behind it. The wrong kind gives 49, as does mail
    // claimed before, and a wrong code gives 48. Neither failure uses the gift up, since the right
    // code still works afterwards.
    EXPECT_EQ(player.claim(1, gift).code(), 49);
    EXPECT_EQ(player.claim(2, gift + "PEAR").code(), 48);
    EXPECT_EQ(player.claim(2, gift + "acorn").as<ResReceiveAwards>().awards_size(), 1);
    EXPECT_EQ(player.claim(1, welcome).code(), 0);
    EXPECT_EQ(player.claim(1, welcome).code(), 49);
    EXPECT_EQ(player.inbox().item_size(), 0);
}

TEST_F(ServerProgress, TheGiftCodeIsASettingOfTheDataFolder) {
    // The first server is gone before the file is written, and the new one opens the same folder.
    // The player has to come after it, as he takes his address from the server that is running.
    server.reset();
    folder.write("gift-code.txt", " PEAR \n");
    server.emplace(Options{.dataFolder = folder.path(), .contentFolder = contentFolder()});
    Player player(server->webUrl());
    player.logIn("new");
    player.fetch<ReqNewbieFinish, ResNewbieFinish>(FrameType::NewbieFinish);
    const InboxItem gift = player.inbox().item().at(0);
    EXPECT_THAT(gift.msg_content(), testing::HasSubstr("PEAR"));
    // The file's code replaces the usual one, so "acorn" now fails. "pear" then matches " PEAR
    // \n", so neither letter case nor the blanks around the code count.
    EXPECT_EQ(player.claim(2, gift.msg_attr() + "acorn").code(), 48);
    EXPECT_EQ(player.claim(2, gift.msg_attr() + "pear").code(), 0);
}

TEST_F(ServerProgress, TasksCompleteByThemselvesAndFollowEachOther) {
    Player player(server->webUrl());
    player.logIn("new");
    // Takes the player out of the guide without its awards and sets a count that the achievement
    // tests use too.
    server->edit(player.uid(), [](PlayerEditor& edit) { edit.newbie(false).achievement(kObstaclesCleared, 3); });
    // A quest still under way cannot be claimed. The finished upgrade moves it to status 2, which
    // can be claimed once; then it leaves the list and the quest with the next id appears with
    // status 1.
    EXPECT_NE(claimTask(player, kFirstQuest), 0);
    player.upgrade(player.building(kGoldMine).id());
    pass(1h);
    EXPECT_EQ(tasksOf(player).at(kFirstQuest).status(), 2);
    EXPECT_EQ(claimTask(player, kFirstQuest), 0);
    EXPECT_NE(claimTask(player, kFirstQuest), 0);
    const auto next = tasksOf(player);
    EXPECT_FALSE(next.contains(kFirstQuest));
    EXPECT_EQ(next.at(kFirstQuest + 1).status(), 1);

    // An errand is offered as type 4 and cannot be claimed yet. Receiving it turns it into type 5.
    EXPECT_EQ(tasksOf(player).at(kFirstErrand).task_type(), 4);
    EXPECT_NE(claimTask(player, kFirstErrand), 0);
    EXPECT_EQ(actOnTask<ReqTaskReceive>(player, FrameType::TaskReceive, kFirstErrand), 0);
    EXPECT_EQ(tasksOf(player).at(kFirstErrand).task_type(), 5);

    // Eight days show the week starting over: the counter runs from 0 to 6 and is 0 again on the
    // eighth day, as 7 % 7 is 0. The day passes after the body, so both claims of a round fall on
    // the same day.
    for (int day = 0; day < 8; ++day, pass(24h)) {
        const TaskInfo daily = tasksOf(player).at(kDailyTask);
        EXPECT_EQ(std::pair(daily.cont(), daily.task_rewards_size()), std::pair(day % 7, 7));
        EXPECT_EQ(claimTask(player, kDailyTask), 0);
        EXPECT_NE(claimTask(player, kDailyTask), 0);
    }
}

TEST_F(ServerProgress, AQuestComesAsAcceptedOnlyInTheListThatHandsItOver) {
    // The game announces each quest that comes as accepted.
    const auto announced = [](Player& player) {
        std::vector<int> quests;
        // The map is ordered by id, which is why the expectations below can name the quests in a
        // fixed order.
        for (const auto& [id, task] : tasksOf(player)) {
            if ((task.task_type() == 1 || task.task_type() == 2) && task.status() == 1)
                quests.push_back(id);
        }
        return quests;
    };
    Player player(server->webUrl());
    player.logIn("new");
    player.fetch<ReqNewbieFinish, ResNewbieFinish>(FrameType::NewbieFinish);
    EXPECT_THAT(announced(player), testing::ElementsAre(kFirstQuest, kFirstSideQuest));
    // A new login must not announce the quests again, although they are still among the four tasks
    // listed.
    player.logOut();
    player.logIn("new");
    EXPECT_THAT(announced(player), testing::IsEmpty());
    EXPECT_EQ(tasksOf(player).size(), 4u);

    player.upgrade(player.building(kGoldMine).id());
    pass(1h);
    EXPECT_EQ(tasksOf(player).at(kFirstQuest).status(), 2);
    EXPECT_EQ(claimTask(player, kFirstQuest), 0);
    EXPECT_THAT(announced(player), testing::ElementsAre(kFirstQuest + 1));
    EXPECT_THAT(announced(player), testing::IsEmpty());
}

TEST_F(ServerProgress, AnAchievementPaysItsHighestLevelWhoseGemsCountAsMileage) {
    // The count is set to exactly what this level asks for, and the mileage to its gems short of
    // 50. The reward therefore lands on 50: with 20 gems, for example, the mileage starts at 30.
    const AchievementLevel& level = tables.achievements.at(kObstaclesCleared).at(1);
    Player& ann = join("ann", [&](PlayerEditor& edit) {
        edit.achievement(kObstaclesCleared, level.count).gems(0).mileage(50 - level.gems);
    });
    ReqClaimGemMileageAward mileage;
    mileage.set_level(1);
    // Refused while the mileage is below 50. The same request succeeds further down, once the
    // achievement has paid.
    EXPECT_NE(ann.ask(FrameType::ClaimGemMileageAward, mileage).code(), 0);

    ReqAchievementReward reward;
    reward.set_achievement_id(kObstaclesCleared);
    EXPECT_EQ(ann.ask(FrameType::AchievementReward, reward).code(), 0);
    EXPECT_NE(ann.ask(FrameType::AchievementReward, reward).code(), 0);
    EXPECT_EQ(ann.amount(kGems), level.gems);

    const auto standing = ann.fetch<ReqUserGemMileage, ResUserGemMileage>(FrameType::UserGemMileage);
    // At 50 the first level waits to be claimed and the second is the next to reach.
    EXPECT_EQ(std::tuple(standing.amount(), standing.next_level(), standing.need_claim_level()), std::tuple(50, 2, 1));
    EXPECT_EQ(ann.ask(FrameType::ClaimGemMileageAward, mileage).code(), 0);
    EXPECT_NE(ann.ask(FrameType::ClaimGemMileageAward, mileage).code(), 0);
    EXPECT_EQ(ann.village().packitems_size(), 1);
}

TEST_F(ServerProgress, OnlyTheFirstNameAndTheFirstReferralAreFree) {
    // The gems pay for exactly one rename. The empty name and the broken UTF-8 must not use up the
    // free one, "Анна" takes it, "Annie" spends the gems, and "Nan" finds none left.
    Player& ann = join("ann", [](PlayerEditor& edit) { edit.gems(kRenameGems); });
    for (const auto& [name, accepted] :
         {std::pair{"", false}, {"\xff", false}, {"Анна", true}, {"Annie", true}, {"Nan", false}}) {
        ReqUserSetName request;
        request.set_user_name(name);
        EXPECT_EQ(ann.ask(FrameType::UserSetName, request).code() == 0, accepted) << name;
    }
    EXPECT_EQ(ann.village().user_info().name(), "Annie");

    const std::string own = ann.village().refcode();
    const std::string bobs = join("bob").village().refcode();
    // Her own code and an unknown one are refused without using up her single referral, so Bob's
    // code works once and fails when repeated.
    for (const auto& [code, accepted] : {std::pair{own, false}, {"nobody", false}, {bobs, true}, {bobs, false}}) {
        ReqEnterRefcode request;
        request.set_refcode(code);
        EXPECT_EQ(ann.ask(FrameType::EnterRefcode, request).code() == 0, accepted) << code;
    }
    EXPECT_EQ(ann.village().referer(), bobs);
}

TEST_F(ServerProgress, TheRouletteChargesWhatItQuotedAndAddsABonusToTheThirdStar) {
    Player& ann = join("ann", [](PlayerEditor& edit) { edit.gems(300).fillStores(); });
    const int gold = ann.amount(kGold);
    const WebReply plate = ann.post("/turntable/rewards", "userid=");
    EXPECT_EQ(plate.count("rewards"), 10);
    EXPECT_EQ(plate.text("cost"), "0");
    // The first spin is free and its prize has no room in the full stores; the three stars are for
    // the spins after the new day.
    server->rigSpins({1, LocalServer::kStar, LocalServer::kStar, LocalServer::kStar});
    const int price = ann.post("/turntable/roll", "userid=").number("nextcost");
    EXPECT_EQ(ann.amount(kGold), gold) << "the stores are full";

    // A new day brings a free spin, but the client still shows the old price.
    pass(24h);
    // The third star brings its bonus as a second entry. Each of the three spins costs the quoted
    // price, so the free spin of the new day is not used behind the client's back.
    for (const int prizes : {1, 1, 2})
        EXPECT_EQ(ann.post("/turntable/roll", "userid=").count("rewards"), prizes);
    EXPECT_EQ(ann.amount(kGems), 300 - 3 * price);
    EXPECT_EQ(ann.post("/turntable/rewards").number("owned.0.amount"), 3);
    EXPECT_EQ(ann.village().packitems_size(), 1);

    // The last star would be a third one, and its bonus an eleventh entry.
    server->rigSpins({1, 1, 1, 1, 1, 1, 1, LocalServer::kStar, LocalServer::kStar, LocalServer::kStar, 1});
    EXPECT_EQ(ann.post("/turntable/roll", "userid=&times=10").count("rewards"), 10);
    // A batch costs what the plate quoted at the start, not ten times the price of one spin.
    EXPECT_EQ(ann.amount(kGems), 300 - 3 * price - plate.number("batchcost"));
    EXPECT_EQ(ann.post("/turntable/roll", "userid=&times=10").number("code"), 1);
}

TEST_F(ServerProgress, AShareBooksWhatTheReplyBeforeItPromised) {
    Player& ann = join("ann", [](PlayerEditor& edit) { edit.gems(0); });
    int promised = 0;
    // The first share pays nothing and only names the gems of the second. With promises of a and
    // then b, the balance after the shares reads 0, a, a + b. The check comes before the new
    // promise is added.
    for (int share = 0; share < 5; ++share) {
        const int next = ann.post("/shareresult", "read=false").number("gems");
        EXPECT_EQ(ann.amount(kGems), promised);
        promised += next;
    }
    // Without this, a server that promised nothing would pass the loop.
    EXPECT_GT(promised, 0);
    EXPECT_EQ(ann.post("/shareresult", "read=true").number("gems"), 0);
}

}  // namespace
}  // namespace kro::Testing
