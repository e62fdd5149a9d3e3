/*
 * Checks how a village under attack is set up and how hits on its buildings turn into loot, stars
 * and a destruction rate. Most tests fill the opponent in a search reply through add() and
 * offer(), then call begin(), which queues that reply and enters the battle scene; the hits come
 * after that. The order matters, since the battle is built from what the reply holds when begin()
 * pushes it. Two tests take other ways in: one hands a bare record to StoreResource, and one loads
 * the village from a JSON tree.
 */
#include "Model/Battle/Loot.h"
#include "Model/Village/ServerTime.h"
#include "Tests/Model/Battle/BattleFixture.h"
#include "Tests/Support/Trees.h"

namespace kro::Game::Model {
namespace {

using namespace Data;
using testing::ElementsAre;
using testing::IsEmpty;
namespace Type = BuildingTypeId;

/// Battles against villages made up on the spot, which the server knows nothing of.
class Accounts : public Testing::BattleFixture {
protected:
    Accounts() {
        // The attacker starts with nothing, so what the village holds later is what it has looted;
        // goldTaken() relies on this.
        logInWith([](auto& player) { player.gold(0).elixir(0); });
        found.set_battle_id(0);
        opponent.set_user_id("rival");
        opponent.set_name("Rival");
        opponent.set_exp(70);
        opponent.set_trophy(80);
        opponent.set_win_trophy(30);
        opponent.set_loose_trophy(-10);
    }

    /// Ids count from 1, and so do levels.
    int add(int type, int level = 1, const std::string& extra = {}) {
        kro::Building& building = *opponent.add_buildings();
        // The new building is already counted here, so the first one gets 1.
        building.set_id(opponent.buildings_size());
        building.set_building_type_id(type);
        building.set_level(level);
        building.set_status(1);
        building.set_extra(extra);
        building.mutable_position()->set_posx(40);
        building.mutable_position()->set_posy(41);
        return building.id();
    }

    void offer(int resourceType, int amount) {
        // Type 1 arrives as gold and type 2 as elixir.
        kro::Resource& loot = *opponent.add_loot_resource();
        loot.set_resource_type(resourceType);
        loot.set_resource_amount(amount);
    }

    void begin() {
        // The reply is queued before the search starts, and searchBattle is called directly,
        // without the preparing step that attack() goes through.
        push(replyTo(FrameType::SearchOpponent), found);
        switchScene([](const auto& onReady) { model().searchBattle(onReady, 0); });
    }

    static int goldIn(int id) { return defender().resourceCurrent(id, ResourceType::Gold); }
    static int goldTaken() { return village().Resource(ResourceType::Gold); }

    std::vector<int> announced(Name event, Key<int> key) {
        std::vector<int> values;
        for (const auto& parameters : frontend.take(event))
            values.push_back(parameters.get(key));
        return values;
    }

    using ResourceType = Model::ResourceType;
    // Has to stay above the reference into it, since members are initialised in the order of their
    // declaration.
    ResSearchOpponent found;
    OpponentInfo& opponent = *found.mutable_opponent_info();
};

TEST_F(Accounts, TheOpponentsVillageIsBuiltFromTheReply) {
    // The hall and the trap both carry 40 hit points, but the hall is expected to stand at 100
    // percent and the trap to keep its 40.
    const int hall =
        add(Type::TownHall, 4, R"({"hp":40,"unionInfo":{"id":"u","name":"Oaks","flag":3,"memberType":1}})");
    const int trap = add(Type::Mine, 1, R"({"hp":40})");
    // The boost runs out a second from now, so it still counts as running when the battle is
    // built.
    const int mine = add(Type::GoldMine, 1, engine::concat(R"({"storage":300,"boostExpire":)", localNow() + 1, "}"));
    const int bow = add(Type::Bow, 1, R"({"ammo":12,"addon":[{"type":1,"id":2,"level":3}]})");
    add(Type::Wall);
    offer(1, 500);
    offer(4, 99);
    kro::Obstacle& tree = *opponent.add_obstacles();
    tree.set_id(7);
    tree.set_obstacle_id(1);
    tree.set_loot_amount(5);
    *tree.mutable_position() = opponent.buildings(0).position();
    kro::Troop& spells = *found.add_attack_troops();
    spells.set_weapon_id(18);
    spells.set_weapon_level(2);
    spells.set_amount(3);
    begin();

    EXPECT_EQ(model().sceneMode(), SceneMode::ServerBattle);
    EXPECT_EQ(defender().userName(), "Rival");
    EXPECT_EQ(defender().unionInfo().name(), "Oaks");
    // Obstacles of a reply have 40,000 added to their ids: 7 becomes 40,007.
    EXPECT_EQ(defender().obstacles().at(0).id(), 40'007);
    // Levels count from 1 in the reply and from 0 in the model, so 4 becomes 3 here, and the
    // spells' 2 becomes 1 below.
    EXPECT_EQ(defender().findBuilding(hall)->level(), 3);
    EXPECT_EQ(defender().findBuilding(hall)->hppercent(), 100);
    EXPECT_EQ(defender().findBuilding(trap)->hppercent(), 40);
    EXPECT_EQ(defender().findBuilding(mine)->extrastatus(), BuildingExtraStatus_Boost);
    EXPECT_EQ(defender().findBuilding(bow)->ammocur(), 12);
    EXPECT_EQ(defender().findBuilding(bow)->addon(0).level(), 3);
    // Five buildings were added, but the trap and the wall do not count towards destruction.
    EXPECT_EQ(accounts().buildingTotal, 3);

    // The 500 offered go to the hall and the mine keeps its own 300, which makes 800. The 99 of
    // type 4 do not turn up as gems.
    EXPECT_EQ(defender().resources()->gold(), 800);
    EXPECT_EQ(defender().resources()->gems(), 0);
    EXPECT_EQ(goldIn(hall), 500);
    EXPECT_EQ(goldIn(mine), 300);
    for (const auto& attacker : {model().localUser(), model().selfUser(), model().localUserReally()}) {
        EXPECT_EQ(count(attacker->spells(), gGetTroopName(18)), 3);
        EXPECT_EQ(attacker->spells().at(0).level(), 1);
    }
}

TEST_F(Accounts, LootFillsTheTownHallAndTheStoragesShareTheRestSmallestFirst) {
    int inHall = 0;
    int inSmallest = 0;
    CDataConfig::Building_MaxStoredGold("Town Hall", 0, inHall);
    CDataConfig::Building_MaxStoredGold("Gold Storage", 0, inSmallest);
    // Lies above what the smallest storage holds, so that one is full before the others have their
    // share.
    const int each = inSmallest + 100;

    const int ids[] = {add(Type::TownHall), add(Type::GoldStorage, 3), add(Type::GoldStorage, 1),
                       add(Type::GoldStorage, 2)};
    // After the hall is full, an equal third of the rest would be about 67 more than the smallest
    // storage holds. It therefore takes its fill, and the other two split 2 * each + 1: the middle
    // one gets each, and the largest, which comes last, gets the odd unit too.
    offer(1, inHall + inSmallest + 2 * each + 1);
    begin();
    EXPECT_THAT((std::array{goldIn(ids[0]), goldIn(ids[1]), goldIn(ids[2]), goldIn(ids[3])}),
                ElementsAre(inHall, each + 1, inSmallest, each));
}

TEST_F(Accounts, AStoreWithoutAConfigurationStopsTheSpreading) {
    for (const auto& [type, result] :
         {std::pair{Type::TownHall, kUnknownTownHall}, {Type::GoldStorage, kUnknownStorage}}) {
        // The building has a type id and nothing else, so no capacity is found for it; the result
        // tells whether a hall or a storage was the cause.
        Data::PlayerData record;
        record.add_buildings()->set_type_id(type);
        record.add_resources()->set_type(ResourceType_Gold);
        record.mutable_resources(0)->set_amount(10);
        EXPECT_EQ(StoreResource(record), result);
    }
}

TEST_F(Accounts, SmallHitsAddUpUntilTheyYieldAUnit) {
    const int hall = add(Type::TownHall);
    offer(1, 100);
    begin();

    // Worth 0.005 of a gold piece: the hit is accepted, though it yields nothing yet. An id that
    // is not in the village is turned down instead.
    EXPECT_TRUE(model().hitBuilding(hall, 0.00005f));
    EXPECT_FALSE(model().hitBuilding(99, 0.5f));
    // Every hit is worth 0.4 gold, so the sum passes 0.4, 0.8, 1.2 and 1.6, and whole units alone
    // are paid out.
    for (const int expected : {0, 0, 1, 1}) {
        EXPECT_TRUE(model().hitBuilding(hall, 0.004f));
        EXPECT_EQ(goldTaken(), expected);
    }
    // Five times the whole building still yields no more than the 100 that were there, and a
    // destroyed building takes no further hit.
    EXPECT_TRUE(model().hitBuilding(hall, 5));
    EXPECT_EQ(goldTaken(), 100);
    EXPECT_EQ(defender().resources()->gold(), 0);
    EXPECT_FALSE(model().hitBuilding(hall, 0.5f));
}

TEST_F(Accounts, TheScarcestResourceHoldsTheOthersBack) {
    const int hall = add(Type::TownHall);
    offer(1, 100);
    offer(2, 1);
    begin();

    // Half of the single elixir is no whole unit yet, so the 50 gold that would be due wait with
    // it. The second half releases both in full.
    model().hitBuilding(hall, 0.5f);
    EXPECT_EQ(goldTaken(), 0);
    model().hitBuilding(hall, 0.5f);
    EXPECT_EQ(goldTaken(), 100);
    EXPECT_EQ(village().Resource(ResourceType::Elixir), 1);
}

TEST_F(Accounts, StarsComeForTheTownHallForHalfAndForAll) {
    for (const int type : {Type::Wall, Type::Mine, Type::TownHall, Type::Cannon, Type::Cannon})
        add(type);
    begin();

    // Wall and trap fall too but leave the rate alone, so three buildings count. The hall brings
    // 33 percent and its own star, the first cannon 66 and the star for half, the second 100 and
    // the last star.
    hit(1);
    EXPECT_THAT(announced(NOTIFY_BATTLE_STARS, PARAMETER_BATTLE_STARS), ElementsAre(1, 2, 3));
    EXPECT_THAT(announced(NOTIFY_BATTLE_DESTROYED_RATE, PARAMETER_BATTLE_DESTROYED_RATE), ElementsAre(33, 66, 100));
    EXPECT_THAT(defender().buildings(), IsEmpty());
    EXPECT_EQ(model().achievements().GetAchievement(AchievementId::DestroyWalls).currentCount(), 1);
}

TEST_F(Accounts, AbsurdNumbersDoNoHarm) {
    constexpr int kMost = std::numeric_limits<int>::max();
    const std::string brimming = engine::concat(R"({"storage":)", kMost, "}");
    // This is the smallest int, which has no counterpart one lower when the reply's level is
    // turned into the model's.
    add(Type::GoldMine, -kMost - 1, brimming);
    add(Type::GoldMine, kMost, brimming);
    add(Type::GoldMine, 1, R"({"storage":-5})");
    add(777, 1, brimming);
    // Together with the brimming mines, this is more gold than an int can hold.
    offer(1, kMost);
    offer(2, -kMost);
    begin();

    // NaN compares false with every number, so it passes unnoticed through plain range checks. The
    // next hit leaves a sliver of each building, and the infinite one has to finish it.
    hit(std::numeric_limits<float>::quiet_NaN());
    hit(0.9998f);
    hit(std::numeric_limits<float>::infinity());
    EXPECT_EQ(accounts().resultDestroyed, 100);
    // The loot is far more than the village can store, so its gold stops at the capacity.
    EXPECT_EQ(goldTaken(), village().ResourceStorageCapacity(ResourceType::Gold));
}

TEST_F(Accounts, AFileGivesAVillageWithItsOwnLootUnlessAMissionReplacesIt) {
    const auto file = Testing::treeFromJson(R"({"basicInfo": {
        "userName": "Camp", "level": 3, "resources": [{"type": 1, "amount": 40}, {"type": 9, "amount": 1}],
        "buildings": [{"id": 5, "type": "Town Hall", "level": 1, "position": "{44.7, 45}"},
                      {"id": 6, "type": "Wall", "status": 99}],
        "obstacles": [{"id": 40001, "type": "Stump"}], "characters": [{"type": "Archer", "ids": [8, 9]}]}})");
    // Without loot of its own, the call keeps the file's: the 40 gold end up in the hall. The
    // unknown resource type 9 and status 99 must not stop the loading.
    model().loadSceneData(*file, "", nullptr);
    EXPECT_EQ(defender().userName(), "Camp");
    EXPECT_EQ(defender().exp(), model().globals().LevelToExperience(3));
    // Unlike in a reply, levels and obstacle ids are taken from the file as they stand; a position
    // loses its fraction, so 44.7 becomes 44.
    EXPECT_EQ(defender().findBuilding(5)->level(), 1);
    EXPECT_EQ(defender().findBuilding(5)->position().x(), 44);
    EXPECT_EQ(defender().findBuilding(5)->storage(0).amount(), 40);
    EXPECT_EQ(defender().obstacles().at(0).id(), 40'001);
    EXPECT_EQ(count(defender().characters(), "Archer"), 2);

    Resources loot;
    loot.setResource(ResourceType::Elixir, 7);
    // The loot passed in replaces the file's rather than adding to it, so the 40 gold are gone.
    model().loadSceneData(*file, "Mission", &loot);
    EXPECT_EQ(defender().userName(), "Mission");
    EXPECT_EQ(*defender().resources(), loot);
}

}  // namespace
}  // namespace kro::Game::Model
