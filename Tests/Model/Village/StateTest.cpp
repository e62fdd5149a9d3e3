/*
 * Checks the state a village keeps beside its buildings' own work: resources and the stores
 * holding them, gem mileage, profile, shield and war countdowns, ids, magic stones and the battle
 * log. A resource exists twice, as a counter and as the amounts inside the stores, and the Stores
 * tests follow both through gains and spending. The other tests feed in server replies or direct
 * calls and read back the state and the notifications. Since take removes what it returns, an
 * empty event list afterwards means that nothing else was reported.
 */
#include "Model/Village/ServerTime.h"
#include "Tests/Model/Support/VillageFixture.h"

namespace kro::Game::Model::Data {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Stores : public VillageFixture {
protected:
    // Reads the gold in each store in the order of the ids given, so the expected lists below line
    // up with ids.
    std::vector<int> held(const std::vector<int>& ids) const {
        std::vector<int> amounts;
        for (const int id : ids)
            amounts.push_back(village.ResourceCurrent(id, kGold));
        return amounts;
    }
};

using VillageState = VillageFixture;

TEST_F(Stores, StoragesShareEvenlyFillAfterTheTownHallAndEmptyBeforeIt) {
    const std::vector ids{kTownHallId, add(BuildingTypeId::GoldStorage, "", 1), add(BuildingTypeId::GoldStorage),
                          add(BuildingTypeId::GoldStorage)};
    add(BuildingTypeId::GoldStorage, "", 0, BuildingStatus_Constructing);
    // 1000 in the town hall, 800 in the storage of level 1 and 500 in each of level 0. The one
    // under construction adds nothing.
    EXPECT_EQ(village.ResourceStorageCapacity(kGold), 2800);

    ASSERT_TRUE(village.ChangeResource(kGold, 10));
    // The town hall is already full, so 10 is split three ways and the first storage gets the odd
    // unit.
    EXPECT_THAT(held(ids), ElementsAre(1000, 4, 3, 3));
    ASSERT_TRUE(village.ChangeResource(kGold, 1690));
    // An even split would overfill the small storages. They stop at 500 and the larger one takes
    // the rest.
    EXPECT_THAT(held(ids), ElementsAre(1000, 700, 500, 500));

    int applied = 0;
    ASSERT_TRUE(village.ChangeResource(kGold, 500, &applied));
    // Just 100 of the 500 fit below 2800. The call still succeeds, and the notification carries
    // the applied amount.
    EXPECT_EQ(applied, 100);
    ASSERT_TRUE(village.ChangeResource(kGold, -1700));
    // The small storages run dry at 500 each, so the large one gives 700 of its 800.
    EXPECT_THAT(held(ids), ElementsAre(1000, 100, 0, 0));
    ASSERT_TRUE(village.ChangeResource(kGold, -400));
    // The last 100 come from the storage before the town hall gives 300.
    EXPECT_THAT(held(ids), ElementsAre(700, 0, 0, 0));
    EXPECT_THAT(take(NOTIFY_RESOURCE_CHANGED, PARAMETER_RESOURCE_CHANGED), ElementsAre(10, 1690, 100, -1700, -400));
    expectRefused([&] { return village.ChangeResource(kGold, -701); }, "more than there is");
}

TEST_F(Stores, TheCounterGetsWhatTheTownHallAloneTook) {
    village.ChangeResource(kGold, -300);
    ASSERT_TRUE(village.Exchange(kGold, 500));
    // The counter was at 700, so only 300 of the 500 bought have room.
    EXPECT_EQ(gold(), 1000);
    EXPECT_EQ(gems(), 98);
    expectRefused([&] { return village.Exchange(kGems, 5); }, "gems cannot be bought");
}

TEST_F(Stores, WhatTheStoresDoNotHoldCannotBeSpent) {
    // Sets the counter without filling any store: the town hall still holds 1000, which is less
    // than this upgrade costs.
    village.setResource(kGold, 5000);
    const int cannon = add(BuildingTypeId::Cannon, "", 1);
    expectRefused([&] { return village.Upgrade(cannon); }, "the counter alone does not cover it");
}

TEST_F(Stores, AreLeftAloneInAReplayAndInAnotherPlayersVillage) {
    replaying = true;
    // More than the town hall has room for, and the later -4500 is more than it holds. Both pass
    // because in these modes only the counter moves: 1000 + 4000 - 4500 = 500.
    ASSERT_TRUE(village.ChangeResource(kGold, 4000));
    replaying = false;
    village.setOwnVillage(false);
    ASSERT_TRUE(village.ChangeResource(kGold, -4500));
    EXPECT_EQ(gold(), 500);
    EXPECT_THAT(held({kTownHallId}), ElementsAre(1000));
    EXPECT_THAT(take(NOTIFY_RESOURCE_CHANGED, PARAMETER_ISDEFENSE), ElementsAre(false, true));
}

TEST_F(VillageState, GainedGemsCountAsMileageUpToTheTarget) {
    kro::ResGemMileageConfig config;
    config.add_configs()->set_amount(10);
    config.add_configs()->set_amount(50);
    village.setGemMileageConfig(config);
    kro::ResUserGemMileage mileage;
    mileage.set_amount(20);
    // Level 2 selects the second entry, so the target is 50.
    mileage.set_next_level(2);
    village.setUserMileage(mileage);
    EXPECT_THAT(take(NOTIFY_RESOURCE_CAPACITY, PARAMETER_RESOURCE_AMOUNT), ElementsAre(50));

    village.ChangeResource(kGems, 30);
    village.ChangeResource(kGems, -5);
    // 20 + 30 reaches the target exactly. Spending gems does not lower the mileage, and reaching
    // the target alone sends no request.
    EXPECT_EQ(std::pair(village.Resource(kMileage), mileageRequests), std::pair(50, 0));
    village.ChangeResource(kGems, 1);
    // A further gain cannot raise the mileage above 50 and triggers the request instead.
    EXPECT_EQ(std::pair(village.Resource(kMileage), mileageRequests), std::pair(50, 1));
    EXPECT_EQ(gems(), 126);
}

TEST_F(VillageState, TheProfileNeverGoesBelowZero) {
    kro::UserInfo info;
    info.set_user_id("u1");
    info.set_exp(-4);
    info.set_trophy(30);
    auto* resource = info.add_resources();
    resource->set_resource_type(gGetServerResourceType(kGems));
    resource->set_resource_amount(70);
    village.SetUserInfo(info, /*first=*/false);
    // Gems fall from 100 to the 70 in the profile, and this difference is the only thing reported
    // unless it is the first profile.
    EXPECT_THAT(take(NOTIFY_RESOURCE_CHANGED, PARAMETER_RESOURCE_CHANGED), ElementsAre(-30));
    EXPECT_THAT(events, IsEmpty());

    village.SetUserInfo(info, /*first=*/true);
    EXPECT_THAT(take(NOTIFY_USERINFO, PARAMETER_EXP), ElementsAre(0));
    // With 30 trophies, a loss of 31 is refused as a whole rather than cut to 30, while exactly 30
    // is allowed.
    expectRefused([&] { return village.ChangeTrophies(-31); }, "below zero");
    EXPECT_TRUE(village.ChangeTrophies(-30));
}

TEST_F(VillageState, CountsDownTheShieldAndTheUnionWar) {
    village.AddShieldTime(1);
    village.AddShieldTime(1);
    village.unionWar() = {.startTime = localNow() + 2, .endTime = localNow() + 4, .refreshRemain = 2};
    pass(6);
    // The two additions report 1 and 2, then the ticks count down 1 and 0. Nothing follows after
    // zero, although more seconds pass.
    EXPECT_THAT(take(NOTIFY_SHIELD_REMAINTIME, PARAMETER_REMAINTIME), ElementsAre(1, 2, 1, 0));
    EXPECT_THAT(take(NOTIFY_UNION_PRE_ATTACK_REMAINTIME, PARAMETER_REMAINTIME), ElementsAre(1, 0));
    // The refresh countdown stops at 0 instead of going negative while the attack phase goes on.
    EXPECT_THAT(take(NOTIFY_UNION_ATTACK_REMAINTIME, PARAMETER_UNION_REFRESH_REMAIN), ElementsAre(1, 0, 0));
    EXPECT_THAT(take(NOTIFY_UNION_ATTACK_DURING, PARAMETER_UNION_WAR_STATE), ElementsAre(false));
}

TEST_F(VillageState, ANewBuildingTakesTheFirstGapInTheIds) {
    add(BuildingTypeId::Wall);
    village.RemoveBuilding(kWorkerId);
    // The wall has id 3, so the removed worker building leaves a gap below it that is filled
    // before 4 is used.
    EXPECT_EQ(village.NewBuildingID(), kWorkerId);
    EXPECT_EQ(village.MaxBuildingID(), 3);
}

TEST_F(VillageState, MagicStonesAreBoughtEmbeddedAndMerged) {
    constexpr int kRed = kMagicStoneRed;
    // Only red stones are listed. Level 0 can be bought for 10 gems, and the merge cost of 7
    // stands with level 1, the level a merge produces.
    ASSERT_TRUE(tables.magicStones().initialize(
        std::string(R"({"magicstone_info": {"RED": [{"price": {"type": 4, "amount": 10}}, {"merge_cost": 7}]}})")));
    expectRefused([&] { return village.MagicStone_Buy(kMagicStoneBlue, 0, 1); }, "not on sale");
    expectRefused([&] { return village.MagicStone_Buy(kRed, 0, -1); }, "a negative count");
    ASSERT_TRUE(village.MagicStone_Buy(kRed, 0, 3) && village.MagicStone_Embed(kRed, 0, kTownHallId));
    expectRefused([&] { return village.MagicStone_Embed(kRed, 0, kTownHallId); }, "it holds one");
    // A merge takes three loose stones, and the one embedded in the town hall does not count.
    expectRefused([&] { return village.MagicStone_Merge(kRed, 0); }, "only two are spare");

    ASSERT_TRUE(village.MagicStone_Remove(kTownHallId) && village.MagicStone_Merge(kRed, 0));
    // 100 - 3 * 10 for the stones - 7 for the merge. Taking the stone back out made it the third.
    EXPECT_EQ(gems(), 63);
    EXPECT_FALSE(village.OnMagicStoneMerge(0, kRed, 1));
    EXPECT_TRUE(village.OnMagicStoneMerge(1, kRed, 1));
    EXPECT_THAT(take(NOTIFY_MAGICSTONE_MERGE_COMPLETED, PARAMETER_RESULT_BOOL), ElementsAre(false, true));
    const auto& pack = village.packItems();
    ASSERT_THAT(pack, SizeIs(2));
    // The merged stone comes first, and the used up level stays in the list with a total of 0.
    EXPECT_EQ(std::tuple(pack[0].type().level(), pack[0].total(), pack[1].total()), std::tuple(1, 1, 0));
}

TEST_F(VillageState, TheBattleLogIsNewestFirst) {
    kro::ResBattleLog reply;
    for (const int time : {100, 300, 200}) {
        auto* record = reply.add_battle_logs();
        record->set_battle_id(time / 100);
        record->set_battle_time(time);
        // A playback length of 30 is not enough for a replay, while 31 is.
        record->set_playback_length(time == 300 ? 31 : 30);
    }
    auto* newest = reply.mutable_battle_logs(1);
    // Storing 0 explicitly differs from leaving the field unset: this entry alone has its revenge
    // open.
    newest->set_revenge_id(0);
    auto* used = newest->mutable_result()->add_used_troops();
    used->set_weapon_id(kArcher);
    used->set_weapon_level(2);
    used->set_amount(3);
    village.OnBattleLog(reply);
    // The same reply again must not duplicate entries, so three are expected.
    village.OnBattleLog(reply);

    const auto& entries = village.battleLog();
    ASSERT_THAT(entries, SizeIs(3));
    EXPECT_EQ(std::tuple(entries[0].battleTime, entries[0].replayable, entries[0].revengeOpen),
              std::tuple(300, true, true));
    EXPECT_EQ(std::tuple(entries[1].battleTime, entries[1].replayable, entries[1].revengeOpen),
              std::tuple(200, false, false));
    // The server's level 2 becomes 1 here, and the amount of 3 becomes the ids 1 to 3.
    EXPECT_EQ(entries[0].troopsUsed.at(0).level(), 1);
    EXPECT_THAT(entries[0].troopsUsed.at(0).ids(), ElementsAre(1, 2, 3));
    EXPECT_TRUE(village.DisableRevenge(3));
    // entries is a reference to the village's own list, so it shows the change without being
    // fetched again.
    EXPECT_FALSE(entries[0].revengeOpen);
}

}  // namespace
}  // namespace kro::Game::Model::Data
