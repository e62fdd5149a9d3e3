/*
 * Plays village requests against a local server and compares its answers and the stored village
 * with what the rule tables give. Most tests share a pattern: a player joins, with an editor
 * setting the buildings and means needed, sends requests whose code 0 means success, lets time go
 * by with `pass`, and reads the village back. Expected costs and times come largely from `tables`
 * and `row`, not from fixed numbers. Refused requests matter as much as granted ones, so the
 * village is often compared before and after.
 */
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "LocalServer/Rules/Prices.h"
#include "Tests/LocalServer/ServerFixture.h"

namespace kro::Testing {
namespace {

using namespace Server;
using std::chrono::seconds;

/// The upgrade with its ids packed into one list, as a writer of the format may send them.
std::string packedForm(const ReqBatchUpgrade& upgrade) {
    // A field begins with a tag: the field number shifted left past three bits that hold the wire
    // type. Type 2 announces a length and then that many bytes, which is how a packed list
    // travels.
    constexpr int kWireTypeBits = 3;
    constexpr int kDelimited = 2;
    std::string ids;
    {
        // The inner block must end before `ids` is read. The string stream makes the string larger
        // than what is written, and it is cut to its true length only when the coded stream is
        // destroyed, so `ids.size()` would be too high within the block.
        google::protobuf::io::StringOutputStream stream(&ids);
        google::protobuf::io::CodedOutputStream output(&stream);
        for (const int id : upgrade.obj_ids())
            output.WriteVarint32SignExtended(id);
    }
    std::string bytes;
    {
        google::protobuf::io::StringOutputStream stream(&bytes);
        google::protobuf::io::CodedOutputStream output(&stream);
        // Tag, length in bytes and payload must follow in this order. The length counts encoded
        // bytes and not ids, as an id above 127 takes more than one byte.
        output.WriteTag((ReqBatchUpgrade::kObjIdsFieldNumber << kWireTypeBits) | kDelimited);
        output.WriteVarint32(static_cast<std::uint32_t>(ids.size()));
        output.WriteString(ids);
    }
    // The other fields are serialized from a copy without the ids. Left in, they would be added to
    // the packed ones when the message is parsed, and each id would count twice. Fields may come
    // in any order, so joining the two strings gives a valid message.
    ReqBatchUpgrade rest = upgrade;
    rest.clear_obj_ids();
    return bytes + rest.SerializeAsString();
}

class ServerVillage : public ServerFixture {
protected:
    /// Fails on a footprint that leaves the building area or covers a cell twice.
    std::set<std::pair<int, int>> groundOf(const ResUserData& village) const {
        std::set<std::pair<int, int>> cells;
        // A position is the corner with the highest x and y, and the footprint reaches back from
        // it: side 3 at (50, 52) covers x 48 to 50 and y 50 to 52. The building area is 30 to 69
        // both ways, and `emplace` reports a cell that is already taken.
        const auto cover = [&](const Pos2D& front, int side) {
            for (int x = front.posx() - side + 1; x <= front.posx(); ++x) {
                for (int y = front.posy() - side + 1; y <= front.posy(); ++y)
                    EXPECT_TRUE(x >= 30 && x < 70 && y >= 30 && y < 70 && cells.emplace(x, y).second) << x << ' ' << y;
            }
        };
        for (const Building& building : village.buildings())
            cover(building.position(), row(building.building_type_id()).side);
        // Obstacles go into the same set as the buildings, so one that lies under a building fails
        // as well.
        for (const Obstacle& obstacle : village.obstacles())
            cover(obstacle.position(), tables.obstacles.at(obstacle.obstacle_id()).side);
        return cells;
    }
};

TEST(ServerPrices, FollowTheClientsCurves) {
    // The last two times lie on either side of 14 days, 1209600 seconds, where the price leaps
    // from 1860 to 9999.
    for (const auto& [time, gems] :
         {std::pair{0, 0}, {60, 1}, {3600, 20}, {86400, 260}, {1209600, 1860}, {1209601, 9999}})
        EXPECT_EQ(gemsForTime(time), gems) << time;
    // A negative amount costs nothing, rather than giving gems back.
    for (const auto& [amount, gems] : {std::pair{-5, 0}, {101, 1}, {1000, 5}, {5000, 13}, {10'000'000, 3000}})
        EXPECT_EQ(gemsForResource(amount), gems) << amount;
}

TEST_F(ServerVillage, TheStarterVillageHasTheRoomAndTheMeansForTheGuide) {
    Player player(server->webUrl());
    const ResUserData village = player.logIn("new");
    EXPECT_EQ(village.weapon_levels_size(), 15);
    const auto ground = groundOf(village);
    // Each pair is the front corner of a free square of side 3. The division and the remainder of
    // `cell` by 3 both run from 0 to 2, so (47, 52) checks x 45 to 47 and y 50 to 52.
    for (const auto& [x, y] : {std::pair{50, 52}, {47, 52}, {48, 47}}) {
        for (int cell = 0; cell < 9; ++cell)
            EXPECT_FALSE(ground.contains({x - cell / 3, y - cell % 3}));
    }

    const int townHall = player.building(kTownHall).id();
    EXPECT_EQ(player.create(kCannon, 50) + player.finishNow(50), 0);
    EXPECT_EQ(player.create(kBarrack, 51) + player.finishNow(51), 0);
    EXPECT_EQ(player.train(51, kBarbarian, 20) + player.finishNow(51), 0);
    EXPECT_EQ(player.upgrade(townHall) + player.finishNow(townHall), 0);
    EXPECT_EQ(player.units(kBarbarian), 20);
    EXPECT_GT(player.amount(kGold), tables.searchCost[1]);
}

TEST_F(ServerVillage, BotsRiseInStrengthUpToEveryKindOfBuilding) {
    // An empty village has no trophies and no buildings, so the first bot is held to the same
    // checks and must have at least one trophy. The order of `bots()` matters, since each is
    // compared with the one before.
    ResUserData last;
    for (const std::string& uid : server->bots()) {
        const ResUserData village = server->userData(uid);
        groundOf(village);
        EXPECT_GT(village.user_info().trophy(), last.user_info().trophy());
        EXPECT_GE(village.buildings_size(), last.buildings_size());
        last = village;
    }
    std::set<int> types;
    for (const Building& building : last.buildings())
        types.insert(building.building_type_id());
    EXPECT_EQ(types.size(), tables.buildings.size());
}

TEST_F(ServerVillage, ConstructionAndUpgradeCostTimeAndGiveExperience) {
    Player& player = join("ann");
    const BuildingRow& cannon = row(kCannon);
    const int gold = player.amount(kGold);

    ASSERT_EQ(player.create(kCannon, 20), 0);
    EXPECT_EQ(player.building(kCannon).level(), 1);
    // The level is already 1 during construction, so the status tells the phases apart: 2 while it
    // is built, 3 while it is upgraded, 1 when it is at rest.
    EXPECT_EQ(player.building(kCannon).status(), 2);
    EXPECT_EQ(player.extra(kCannon).number("upgradeCompleteTime"), now() + cannon.seconds[0]);
    EXPECT_NE(player.create(kCannon, 20), 0) << "the id is taken";
    EXPECT_NE(player.create(kMortar, 21), 0) << "the town hall is too small";

    // The client's timer has ended a second before ours.
    pass(seconds(cannon.seconds[0] - 1));
    ASSERT_EQ(player.upgrade(20), 0);
    EXPECT_EQ(player.building(kCannon).level(), 1);
    EXPECT_EQ(player.building(kCannon).status(), 3);
    // The upgrade's time runs from the request. Counted from the end of our own construction
    // timer, it would still lack a second here.
    pass(seconds(cannon.seconds[1]));
    EXPECT_EQ(player.building(kCannon).level(), 2);
    EXPECT_EQ(player.building(kCannon).status(), 1);
    EXPECT_EQ(player.village().user_info().exp(), cannon.experience[0] + cannon.experience[1]);
    EXPECT_EQ(player.amount(kGold), gold - cannon.cost[0] - cannon.cost[1]);

    // The gold is read before the cannon is paid for, so the check below covers the full price
    // going out and the percentage coming back.
    const int before = player.amount(kGold);
    player.create(kCannon, 21);
    EXPECT_EQ(player.actOn<ReqCancel>(FrameType::Cancel, 21), 0);
    EXPECT_EQ(player.amount(kGold),
              before - cannon.cost[0] + cannon.cost[0] * tables.global("BUILD_CANCEL_MULTIPLIER") / 100);
    EXPECT_EQ(player.create(kWall, 21), 0) << "the id is free again";
    EXPECT_EQ(player.building(kWall).status(), 1);
}

TEST_F(ServerVillage, ABatchThatFailsHalfwayChangesNothing) {
    Player& player = join("ann", [](PlayerEditor& edit) { edit.addBuilding("Wall"); });
    const std::string before = player.village().SerializeAsString();
    auto batch = player.request<ReqBatchUpgrade>();
    // The wall that can be found comes first, so the batch has begun its work when 999 makes it
    // fail. Equal serialized villages then show that the wall's upgrade was undone too.
    batch.add_obj_ids(player.building(kWall).id());
    batch.add_obj_ids(999);
    EXPECT_NE(player.ask(FrameType::BatchUpgrade, batch).code(), 0);
    EXPECT_EQ(player.village().SerializeAsString(), before);
}

TEST_F(ServerVillage, ABatchNamesNoMoreBuildingsThanTheVillageHas) {
    constexpr int kWalls = 8;
    Player& player = join("ann", [](PlayerEditor& edit) {
        for (int wall = 0; wall < kWalls; ++wall)
            edit.addBuilding("Wall");
        edit.gold(1'000'000);
    });
    // Eight of the sixteen buildings are walls. Naming each wall twice gives 16 ids, exactly the
    // number of buildings, and one more entry makes 17, which is refused.
    const ResUserData village = player.village();
    // Walls go up at once, so that each of them can be named twice.
    ASSERT_EQ(village.buildings_size(), 2 * kWalls);
    auto move = player.request<ReqBatchMove>();
    auto upgrade = player.request<ReqBatchUpgrade>();
    for (const Building& building : village.buildings()) {
        IdPos& entry = *move.add_buildings();
        entry.set_obj_id(building.id());
        *entry.mutable_position() = building.position();
        if (building.building_type_id() == kWall) {
            upgrade.add_obj_ids(building.id());
            upgrade.add_obj_ids(building.id());
        }
    }
    // The other entries repeat the positions that the buildings have, so this is the one change
    // that tells whether a move was carried out.
    move.mutable_buildings(0)->mutable_position()->set_posx(31);

    ReqBatchMove longerMove = move;
    *longerMove.add_buildings() = move.buildings(0);
    ReqBatchUpgrade longerUpgrade = upgrade;
    longerUpgrade.add_obj_ids(upgrade.obj_ids(0));
    EXPECT_EQ(player.ask(FrameType::BatchMove, longerMove).code(), 1);
    EXPECT_EQ(player.ask(FrameType::BatchUpgrade, longerUpgrade).code(), 1);
    // The packed list is a single field on the wire however many ids it holds, so the limit has to
    // count the ids and not the fields.
    EXPECT_EQ(player.ask(FrameType::BatchUpgrade, packedForm(longerUpgrade)).code(), 1);
    EXPECT_EQ(player.village().SerializeAsString(), village.SerializeAsString());

    EXPECT_EQ(player.ask(FrameType::BatchMove, move).code(), 0);
    EXPECT_EQ(player.ask(FrameType::BatchUpgrade, packedForm(upgrade)).code(), 0);
    const ResUserData after = player.village();
    EXPECT_EQ(after.buildings(0).position().posx(), 31);
    // A wall named twice rises twice, from level 1 to 3, while the other buildings stay at 1.
    for (const Building& building : after.buildings())
        EXPECT_EQ(building.level(), building.building_type_id() == kWall ? 3 : 1) << building.id();
}

TEST_F(ServerVillage, BuildingsMoveButOnlyOnTheMapAndAreNeverSold) {
    Player& player = join("ann");
    auto batch = player.request<ReqBatchMove>();
    // `target` refers to the entry inside `batch`, so setting its position below changes the
    // request that is sent next.
    IdPos& target = *batch.add_buildings();
    target.set_obj_id(player.building(kGoldMine).id());
    target.mutable_position()->set_posy(41);
    for (const int x : {40, -1}) {
        target.mutable_position()->set_posx(x);
        // The move to 40 must succeed and the one to -1 must fail. In this order, the last check
        // shows that the refused move left the mine at 40.
        EXPECT_EQ(player.ask(FrameType::BatchMove, batch).code() == 0, x > 0);
    }
    EXPECT_NE(player.actOn<ReqSell>(FrameType::Sell, target.obj_id()), 0);
    EXPECT_EQ(player.building(kGoldMine).position().posx(), 40);
}

TEST_F(ServerVillage, AMineProducesFasterWhileBoostedAndKeepsWhatTheStoresRefuse) {
    server->setDynamicConfig({{"ResourceProductionBoostMins", 1}, {"ResourceProductionBoostCost", 7}});
    Player& player = join("ann", [](PlayerEditor& edit) { edit.gold(0).gems(10); });
    const int mine = player.building(kGoldMine).id();
    ASSERT_EQ(player.actOn<ReqBoost>(FrameType::Boost, mine), 0);
    EXPECT_EQ(player.amount(kGems), 3);

    pass(2min);
    // The boost lasts one of the two minutes: 60 seconds count by the multiplier and 60 at the
    // plain rate. The division by 3600 comes last, so that whole numbers lose no more than the
    // final fraction.
    const int made = (60 * tables.boost(kGoldMine, 0).multiplier + 60) * row(kGoldMine).perHour[0] / 3600;
    EXPECT_EQ(player.extra(kGoldMine).number("storage"), made);
    player.actOn<ReqCollect>(FrameType::Collect, mine);
    EXPECT_EQ(player.amount(kGold), made);

    // A thousand hours fill the mine up to its own room. The stores are then left with room for
    // 10, so collecting moves 10 and the rest stays in the mine.
    pass(1000h);
    const int capacity = row(kTownHall).goldRoom[0] + row(kGoldStorage).goldRoom[0];
    server->edit(player.uid(), [&](PlayerEditor& edit) { edit.gold(capacity - 10); });
    player.actOn<ReqCollect>(FrameType::Collect, mine);
    EXPECT_EQ(player.amount(kGold), capacity);
    EXPECT_EQ(player.extra(kGoldMine).number("storage"), row(kGoldMine).productRoom[0] - 10);
}

TEST_F(ServerVillage, TrainingWaitsForRoomAndGoesOnWhenACampGrows) {
    const int room = row(kTroopHousing).housing[0];
    const UnitRow& unit = tables.units.at(kBarbarian);
    int barrack = 0;
    Player& player = join("ann", [&](PlayerEditor& edit) {
        barrack = edit.addBuilding("Barrack");
        edit.troops("Archer", room - 2).upgrading("Troop Housing", 1h);
    });
    const int elixir = player.amount(kElixir);
    player.train(barrack, kBarbarian, 8);
    // A negative count takes units off the queue and returns their price, so 8 less 2 leaves 6
    // paid for.
    player.train(barrack, kBarbarian, -2);
    EXPECT_EQ(player.amount(kElixir), elixir - 6 * unit.trainingCost[0]);

    pass(seconds(unit.trainingSeconds + 1));
    EXPECT_EQ(player.units(kBarbarian), 1);
    EXPECT_EQ(player.extra(kBarrack).number("buildQueue.0.1"), 5);
    // The refresh time is the moment when the barbarian was finished, one second ago, and not the
    // time of the request.
    EXPECT_EQ(player.extra(kBarrack).number("armyRefresh"), now() - 1);

    // The one that has waited moves in when the camp is ready, and the next takes its full time.
    pass(1h - 1s);
    // Two barbarians fill the camp and the third waits, trained. At one hour the camp grows and
    // the third moves in; the fourth starts then and is finished after one training time, which is
    // now. That makes 4.
    EXPECT_EQ(player.units(kBarbarian), 4);

    // Taking off more than are queued removes just the 2 that are left, so the 4 trained ones stay
    // paid for.
    player.train(barrack, kBarbarian, -1000);
    EXPECT_EQ(player.amount(kElixir), elixir - 4 * unit.trainingCost[0]);
}

TEST_F(ServerVillage, ResearchRestsWhileTheLaboratoryIsUpgraded) {
    int laboratory = 0;
    Player& player = join("ann", [&](PlayerEditor& edit) {
        laboratory = edit.addBuilding("Laboratory");
        edit.elixir(1'000'000);
    });
    auto research = player.request<ReqResearch>();
    research.set_weapon_id(kArcher);
    ASSERT_EQ(player.ask(FrameType::Research, research).code(), 0);
    EXPECT_NE(player.ask(FrameType::Research, research).code(), 0);
    ASSERT_EQ(player.upgrade(laboratory), 0);

    // The upgrade begins at the same moment as the research, so the research still needs its full
    // time once the laboratory is ready. One second before that sum, it is not yet done.
    pass(seconds(row(kLaboratory).seconds[1] + tables.units.at(kArcher).researchSeconds[0] - 1));
    EXPECT_EQ(player.extra(kLaboratory).number("researchCompleteTime"), now() + 1);
    pass(1s);
    EXPECT_EQ(player.village().weapon_levels(kArcher - 1).weapon_level(), 2);
}

TEST_F(ServerVillage, ClearingAnObstacleChargesAndPaysAtOnce) {
    Player& player = join("ann", [](PlayerEditor& edit) {
        // Gold and elixir start equal, so the check of the cost holds whichever of them the
        // obstacle's row charges. The 9 is the number of gems that clearing it pays.
        edit.removeObstacles().gems(0).gold(5000).elixir(5000).addObstacle("stone_3_01", 35, 35, 9);
    });
    EXPECT_EQ(player.actOn<ReqRemove>(FrameType::Remove, 1), 0);
    EXPECT_NE(player.actOn<ReqRemove>(FrameType::Remove, 1), 0);
    EXPECT_EQ(player.amount(tables.obstacles.at(1).resource), 5000 - tables.obstacles.at(1).cost);
    EXPECT_EQ(player.amount(kGems), 9);
}

TEST_F(ServerVillage, GemsBuyResourcesAndShieldsButNothingElse) {
    Player& player = join("ann", [](PlayerEditor& edit) { edit.gold(0).gems(300); });
    EXPECT_EQ(player.buy(kGold, 1000), 0);
    EXPECT_EQ(player.buy(kShieldDays, 2), 0);
    // These come after the two purchases, with 145 gems left. The two-day shield is refused now
    // although it was sold a moment ago, as its cool-down has begun.
    for (const auto& [resource, amount] : {std::pair<int, int>{kGold, -1000},
                                           {kGems, 10},
                                           {kShieldDays, 2},
                                           {kShieldDays, 3},
                                           {kShieldDays, 5},
                                           {77, 1}})
        EXPECT_NE(player.buy(resource, amount), 0) << resource << ' ' << amount;

    EXPECT_EQ(player.amount(kGold), 1000);
    EXPECT_EQ(player.amount(kGems), 300 - 5 - 150);
    EXPECT_EQ(player.village().user_info().shield_expire(), now() + 2 * kDay);
    const auto coolDowns = player.fetch<ReqShieldCoolDown, ResShieldCoolDown>(FrameType::ShieldCoolDown);
    EXPECT_GT(coolDowns.cd2(), now());
    EXPECT_EQ(coolDowns.cd3(), 0);
}

TEST_F(ServerVillage, OnlyATimersPriceMayBeAsLowAsTheClientsClockMakesIt) {
    const int searchCost = tables.searchCost[0];
    Player& player = join("ann", [&](PlayerEditor& edit) { edit.gold(searchCost - 1).gems(0); });
    // Several tries in a row show that small purchases without gems cannot add up to the one gold
    // that the search lacks.
    for (int exchange = 0; exchange < 5; ++exchange)
        EXPECT_EQ(player.buy(kGold, 100), 4);
    EXPECT_EQ(player.ask(FrameType::SearchOpponent, player.request<ReqSearchOpponent>()).code(), 4);
    EXPECT_EQ(player.amount(kGold), searchCost - 1);

    // Ten seconds on, the client's price is one gem lower than ours.
    ASSERT_EQ(gemsForTime(246), 2);
    ASSERT_EQ(gemsForTime(236), 1);
    for (const int gems : {0, 1}) {
        server->edit(player.uid(), [&](PlayerEditor& edit) { edit.gems(gems).upgrading("Gold Mine", 246s); });
        // With 246 seconds left the price is 2 by our clock, yet a single gem is enough, as the
        // client may already see 236. With none the request is refused, so the concession never
        // makes it free.
        EXPECT_EQ(player.finishNow(player.building(kGoldMine).id()), gems == 0 ? 4 : 0) << gems;
        EXPECT_EQ(player.amount(kGems), 0);
    }
}

TEST_F(ServerVillage, StonesMergeOnlyWhenSpareAndSurviveAFailure) {
    // The gold pays for exactly four stones, so both the negative and the huge amount must be
    // refused without touching it for the last purchase to succeed.
    Player& player = join("ann", [](PlayerEditor& edit) { edit.gold(4 * kStoneLevels[0].price).gems(100); });
    ReqBuyMagicStone purchase;
    purchase.set_id(kRed);
    purchase.set_level(0);
    for (const int amount : {-4, 0x7fffffff, 4}) {
        purchase.set_amount(amount);
        EXPECT_EQ(player.ask(FrameType::BuyMagicStone, purchase).code() == 0, amount == 4);
    }

    ReqEmbedMagicStone embed;
    embed.set_id(kRed);
    embed.set_level(0);
    embed.set_target(player.building(kTownHall).id());
    ASSERT_EQ(player.ask(FrameType::EmbedMagicStone, embed).code(), 0);
    EXPECT_EQ(player.extra(kTownHall).number("addon.0.id"), kRed);

    ReqMergeMagicStone merge;
    merge.set_id(kRed);
    merge.set_level(0);
    // One of the four stones is embedded, which leaves three spare. `rigMerges` fixes the outcome
    // of each try, and after the failure enough are left for the success.
    for (const bool succeeds : {false, true}) {
        server->rigMerges(succeeds);
        EXPECT_EQ(player.ask(FrameType::MergeMagicStone, merge).as<ResMergeMagicStone>().succ(), succeeds);
    }
    // The one stone left of this level is embedded in the town hall, so it may not be used up. The
    // gems below show that the failed try was charged like the successful one, and this refused
    // one was not.
    EXPECT_NE(player.ask(FrameType::MergeMagicStone, merge).code(), 0);
    EXPECT_EQ(player.amount(kGems), 100 - 2 * kStoneLevels[1].mergeGems);

    const auto pack = player.village().packitems();
    ASSERT_EQ(pack.size(), 2);
    EXPECT_EQ(std::tuple(pack[0].type().level(), pack[0].total(), pack[0].used()), std::tuple(0, 1, 1));
    EXPECT_EQ(std::tuple(pack[1].type().level(), pack[1].total(), pack[1].used()), std::tuple(1, 1, 0));
    EXPECT_EQ(player.village(server->bots().back()).packitems_size(), 2) << "a visit brings the visitor's pack";
}

}  // namespace
}  // namespace kro::Testing
