/*
 * Checks the snapshots of a player, which answer from a received message and need no running
 * village, and the scoring of a battle. someUser builds the message that most snapshot tests load
 * with initWithMessage, and army turns a unit list into a short text for comparison. The battle
 * tests work on a BattleData alone, feeding it events one by one and reading percentage, stars and
 * trophies after each.
 */
#include <gmock/gmock.h>

#include "Model/Snapshots/PlayerData.h"
#include "Model/Village/UnitIds.h"

namespace kro::Game::Model {
namespace {

using testing::ElementsAre;

std::shared_ptr<Data::UserData> someUser() {
    auto user = std::make_shared<Data::UserData>();
    user->set_shieldtime(60);
    auto& player = *user->mutable_basicinfo();
    player.set_username("Ada");
    player.set_exp(12);
    // Two entries of the same type are deliberate, as the snapshot has to add them up to 120. The
    // units below are likewise listed out of order to show that loading sorts them.
    for (const int amount : {100, 20}) {
        auto* gold = player.add_resources();
        gold->set_type(Data::ResourceType_Gold);
        gold->set_amount(amount);
    }
    *player.add_characters() = Data::makeUnits("Giant", 0, 1);
    *player.add_characters() = Data::makeUnits("Barbarian", 0, 3);
    return user;
}

std::string army(const PlayerData& player) {
    std::string text;
    for (const auto& entry : player.characters())
        text += entry.type() + std::to_string(entry.ids_size());
    return text;
}

TEST(Snapshot, TakesOnlyACompleteRecordOfItsOwnKind) {
    UserData user;
    ASSERT_TRUE(user.initWithMessage(someUser()));
    // These refusals follow a successful load on purpose: the checks after them prove that a
    // rejected message leaves the earlier data untouched.
    EXPECT_FALSE(user.initWithMessage(nullptr));
    EXPECT_FALSE(user.initWithMessage(std::make_shared<Data::UserData>()));
    EXPECT_FALSE(user.initWithMessage(std::make_shared<Data::PlayerData>(someUser()->basicinfo())));
    EXPECT_EQ(user.resources()->gold(), 120);
    EXPECT_EQ(user.shieldTime(), 60);
    EXPECT_EQ(army(user), "Barbarian3Giant1");
}

TEST(Snapshot, ACopySharesNothingAndStartsItsBattleAfresh) {
    UserData user;
    user.initWithMessage(someUser());
    user.battleData()->add_result_star_townhall();
    UserData copy;
    // A separate statement, so that the assignment operator runs and not the copy constructor.
    copy = user;
    user.setResource(ResourceType::Gold, 1);
    EXPECT_EQ(copy.resources()->gold(), 120);
    EXPECT_EQ(copy.battleData()->result_stars(), 0);
    EXPECT_EQ(copy.shieldTime(), 60);
    // The message holds 12 experience, but assignment does not carry it over.
    EXPECT_EQ(copy.exp(), 0);
}

TEST(Snapshot, UnitListsStaySortedAndGrowToTheAmountTold) {
    UserData user;
    user.initWithMessage(someUser());
    user.addCharacter("Archer", 1, 7);
    // The amount is a total and not an addition: three barbarians become five, not eight. The
    // smaller total of two that follows does not shrink the list.
    user.addCharacter(Data::makeUnits("Barbarian", 0, 5));
    user.addCharacter(Data::makeUnits("Barbarian", 0, 2));
    EXPECT_EQ(army(user), "Barbarian5Archer1Giant1");
    // Removing ten archers where one exists succeeds and drops the entry, so the next attempt
    // finds none and fails.
    EXPECT_TRUE(user.removeCharacters("Barbarian", 1) && user.removeCharacters("Archer", 10));
    EXPECT_FALSE(user.removeCharacters("Archer", 1));
    EXPECT_EQ(army(user), "Barbarian4Giant1");
}

TEST(Snapshot, AnswersFromItsOwnBuildingsWithoutAVillage) {
    PlayerData player;
    for (const auto& [id, x, y] : {std::tuple(1, 3, 5), {2, 9, 9}, {3, 3, 1}}) {
        Data::BuildingInfo building;
        building.set_id(id);
        building.mutable_position()->set_x(x);
        building.mutable_position()->set_y(y);
        player.addBuilding(building);
    }
    player.sortBuildings();
    const auto withId = [](int id) { return testing::Property(&Data::BuildingInfo::id, id); };
    // A larger x comes first, and on equal x the smaller y: (9,9), (3,1), (3,5).
    EXPECT_THAT(player.buildings(), ElementsAre(withId(2), withId(3), withId(1)));

    player.setBuildingStorage(3, Data::ResourceType_Elixir, 5);
    // Setting the storage again replaces the 5, so 8 is expected and not 13.
    player.setBuildingStorage(3, Data::ResourceType_Elixir, 8);
    EXPECT_EQ(player.resourceCurrent(3, ResourceType::Elixir), 8);
    EXPECT_EQ(player.resourceCurrent(3, ResourceType::Gold), 0);
    EXPECT_EQ(player.resourceStorageCapacity(ResourceType::None), 0);
    EXPECT_EQ(player.highestLevelOfBarrack(), -1);
    EXPECT_TRUE(player.TrainingCharacters(3).empty());
    EXPECT_FALSE(player.changeResource(ResourceType::Gold, 1));
}

TEST(BattleResult, DestroyingEverythingIsAlwaysAHundredPercent) {
    // Rounding could go wrong both ways: 299 of 300 must not show as 100 already, and three steps
    // of 33 must not end at 99.
    for (int total = 1; total <= 300; ++total) {
        BattleData battle{.buildingTotal = total};
        for (int i = 1; i < total; ++i)
            ASSERT_LT(battle.add_result_destroyedbuilding(), 100);
        ASSERT_EQ(battle.add_result_destroyedbuilding(), 100) << total;
    }
}

TEST(BattleResult, TrophiesFollowTheStarsAndALossNeedsAUsedUnit) {
    BattleData battle{.winTrophies = 10, .loseTrophies = -8};
    std::vector<int> trophies;
    const auto count = [&] {
        battle.calcTrophies();
        trophies.push_back(battle.result_trophies());
    };
    count();
    battle.add_result_characters({});
    count();
    // The 50 percent star is added twice to show that it counts once.
    for (const auto star : {&BattleData::add_result_star_destroyed50, &BattleData::add_result_star_destroyed50,
                            &BattleData::add_result_star_townhall, &BattleData::add_result_star_destroyed100}) {
        (battle.*star)();
        count();
    }
    // No unit used gives 0, and a used unit without a star gives the loss of -8. One, two and
    // three stars give 10 * stars / 3 rounded down: 3, 6 and 10.
    EXPECT_THAT(trophies, ElementsAre(0, -8, 3, 3, 6, 10));
}

}  // namespace
}  // namespace kro::Game::Model
