/*
 * Checks the achievement and mission managers on their own, with small JSON tables and no server
 * or village. The tables mix regular entries with incomplete or unknown ones, and the tests then
 * report progress straight to the manager. The achievement fixture is itself the listener and
 * counts the events it gets, while the mission tests read the stars and what is left to loot from
 * the manager's own entries.
 */
#include <gmock/gmock.h>

#include "Model/Progress/AchievementManager.h"
#include "Model/Progress/NpcsMissionManager.h"
#include "Tests/Support/Trees.h"

namespace kro::Game::Model::Data {
namespace {

using testing::ElementsAre;
using Testing::treeFromJson;

struct Achievements : testing::Test, IDataEventListener {
    Achievements() {
        // The listener is set before the table is read, so an event sent while loading would upset
        // the counts in the tests.
        manager.SetEventListener(this);
        // The title with two entries has its level 2 first, to show that levels are sorted. One
        // entry has no level, and one has a title without a known id.
        manager.initialize(*treeFromJson(R"({
            "a": {"TID": "TID_ACHIEVEMENT_VICTORY_POINTS_TITLE", "Level": 2, "ActionCount": 10, "DiamondReward": 20},
            "b": {"TID": "TID_ACHIEVEMENT_VICTORY_POINTS_TITLE", "Level": 1, "ActionCount": 5, "DiamondReward": 3},
            "c": {"TID": "TID_ACHIEVEMENT_TOWN_HALL_TITLE", "ActionCount": 2},
            "d": {"TID": "TID_UNHEARD_OF"}})"));
    }

    int OnDataEvent(CDataEvent*) override {
        ++announced;
        return 0;
    }

    const Achievement& trophies() const { return manager.GetAchievement(AchievementId::VictoryPoints); }

    AchievementManager manager;
    int announced = 0;
    int exp = 0;
    int gems = 0;
};

TEST_F(Achievements, EntriesOfOneTitleAreItsLevelsAndBothAreSorted) {
    ASSERT_EQ(manager.list().size(), 3u);
    EXPECT_EQ(manager.list()[0].tid(), "TID_UNHEARD_OF");
    EXPECT_EQ(manager.list()[1].id(), 3);
    EXPECT_EQ(trophies().id(), 8);
    EXPECT_EQ(trophies().GetSubAchievement(0).actionCount, 5);
    // The title has two levels, so index 2 is past the end and gives an empty level with a count
    // of 0.
    EXPECT_EQ(trophies().GetSubAchievement(2).actionCount, 0);
    EXPECT_EQ(Achievement::GetID("TID_ACHIEVEMENT_DESTROY_MORTARS_TITLE"), 16);
}

TEST_F(Achievements, EachChangeAnnouncesAtMostOneLevel) {
    // The levels need 5 and 10. A count of 4 reaches neither, and 10 reaches both but announces
    // one. The next change announces the other, although the count has dropped to 2, and 11 finds
    // nothing left.
    for (const auto& [count, total] : {std::pair{4, 0}, {10, 1}, {2, 2}, {11, 2}}) {
        manager.OnTrophiesChanged(count);
        EXPECT_EQ(announced, total) << count;
    }
    // Neither a cannon nor loot has an entry in the table, so the total stays at 2. The town
    // hall's level 2 meets its count of 2.
    manager.OnBuildingUpgradeCompleted(BuildingTypeId::Cannon, 9);
    manager.OnLootResource(Model::ResourceType::Gold, 1'000'000);
    EXPECT_EQ(announced, 2);
    manager.OnBuildingUpgradeCompleted(BuildingTypeId::TownHall, 2);
    EXPECT_EQ(announced, 3);
}

TEST_F(Achievements, OnlyTheHighestLevelReachedIsPaidAndOnlyOnce) {
    EXPECT_FALSE(manager.Reward(AchievementId::VictoryPoints, exp, gems));
    // A count of 12 reaches both levels. The lower one is taken as paid already, so the claim
    // gives 20 gems and not 3 + 20 = 23.
    manager.UpdateAchievement(AchievementId::VictoryPoints, 12, /*rewarded=*/false);
    EXPECT_TRUE(trophies().GetSubAchievement(0).rewarded);
    EXPECT_TRUE(trophies().GetSubAchievement(1).reached);

    EXPECT_TRUE(manager.Reward(AchievementId::VictoryPoints, exp, gems));
    EXPECT_EQ(gems, 20);
    EXPECT_FALSE(manager.Reward(AchievementId::VictoryPoints, exp, gems));
    EXPECT_FALSE(manager.Reward(99, exp, gems));
}

struct Missions : testing::Test {
    Missions() {
        manager.initialize(*treeFromJson(R"({
            "NPC1": {"MissionID": 10, "Gold": 300, "Elixir": 200, "MapDependencies": "A", "AlwaysUnlocked": true},
            "NPC2": {"MissionID": 11, "MapDependencies": ["A", "B"], "AlwaysUnlocked": [false, true]},
            "NPC3": {"Gold": 5}})"));
    }

    template <class Message>
    static Message report(int missionId, int stars, const std::vector<int>& loot) {
        Message message;
        message.set_mission_id(missionId);
        message.set_stars(stars);
        for (const int amount : loot) {
            kro::Resource& resource = *message.add_loot_resource();
            // The size is read after the entry was added, so the types run 1, 2, 3 in the order of
            // the amounts.
            resource.set_resource_type(message.loot_resource_size());
            resource.set_resource_amount(amount);
        }
        return message;
    }

    NpcsMissionManager manager;
};

TEST_F(Missions, AreFoundByKeyOrIdAndTakeOneValueOrAList) {
    EXPECT_EQ(manager.GetNpcMission("NPC1"), manager.GetNpcMission(10));
    // An entry without a MissionID is dropped, even when asked for by its key.
    EXPECT_FALSE(manager.GetNpcMission("NPC3"));
    EXPECT_THAT(manager.GetNpcMission(10)->mapdependencies(), ElementsAre("A"));
    EXPECT_THAT(manager.GetNpcMission(10)->alwaysunlocked(), ElementsAre(1));
    EXPECT_THAT(manager.GetNpcMission(11)->mapdependencies(), ElementsAre("A", "B"));
    EXPECT_THAT(manager.GetNpcMission(11)->alwaysunlocked(), ElementsAre(0, 1));
}

TEST_F(Missions, KeepTheBestResultAndLoseWhatIsLooted) {
    // The reference is kept across the reports, so they have to change this entry in place.
    const Npcs& mission = *manager.GetNpcMission(10);
    EXPECT_FALSE(manager.onNpcMission(report<NpcMission>(10, 2, {250, 150, 1})));
    EXPECT_FALSE(manager.onNpcMission(report<NpcMission>(99, 3, {})));

    int gain = 0;
    // The first report set what is left to 250 gold and 150 elixir. Taking 500 gold stops at 0,
    // and 50 elixir leaves 100. One star against the best of 2 gives a gain of 1 - 2 = -1, and the
    // 2 stars stay.
    manager.onNpcSubmit(report<ReqNpcSubmit>(10, 1, {500, 50}), gain);
    EXPECT_EQ(gain, -1);
    EXPECT_EQ(mission.stars(), 2);
    EXPECT_EQ(mission.gold(), 0);
    EXPECT_EQ(mission.elixir(), 100);

    manager.onNpcSubmit(report<ReqNpcSubmit>(10, 3, {}), gain);
    EXPECT_EQ(gain, 1);
    int most = 0;
    EXPECT_EQ(manager.Stars(most), 3);
    // Two missions of three stars each make 6, as the entry without an id does not count.
    EXPECT_EQ(most, 6);
}

}  // namespace
}  // namespace kro::Game::Model::Data
