/*
 * Exercises unit training, spell making and research through the village's public calls. Tests
 * place orders with CreateWeapon, let seconds go by with pass or skip them with FinishNow, then
 * compare the queue, the resource counters and the notifications that take returns. The camp and
 * the barrack exist before a test body starts, and the expected numbers depend on the order of
 * calls, since elapsed time and earlier orders both count.
 */
#include "Tests/Model/Support/VillageFixture.h"

namespace kro::Game::Model::Data {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class Training : public VillageFixture {
protected:
    // Joins type and unit count of the entries in queue order, so two archers ahead of two giants
    // read "Archer2Giant2".
    std::string queue(int buildingId) const {
        std::string text;
        for (const auto& entry : village.TrainingCharacters(buildingId))
            text += entry.type() + std::to_string(entry.ids_size());
        return text;
    }

    const int camp = add(BuildingTypeId::TroopHousing);
    const int barrack = add(BuildingTypeId::Barrack);
};

TEST_F(Training, UnitsComeOutInOrderAndWaitWhenTheCampsAreFull) {
    ASSERT_TRUE(village.CreateWeapon(barrack, kArcher, 1) && village.CreateWeapon(barrack, kGiant, 2) &&
                village.CreateWeapon(barrack, kArcher, 1));
    // The second archer order joins the first entry instead of queueing behind the giants.
    EXPECT_EQ(queue(barrack), "Archer2Giant2");
    EXPECT_EQ(elixir(), 770);
    EXPECT_EQ(village.TrainingRemainTime(barrack), 28);
    EXPECT_THAT(take(NOTIFY_CHARACTER_TRAINING_BEGIN), SizeIs(1));
    expectRefused([&] { return village.FinishNow(barrack); }, "the camps cannot take them all");

    // The archers are done at 4 and 8 seconds and one giant at 18. The other is due at 28 but
    // finds no room, so the ticks at 28, 29 and 30 report a full camp.
    pass(30);
    EXPECT_THAT(take(NOTIFY_CHARACTER_TRAINING_COMPLETED, PARAMETER_CHARACTER_NAME),
                ElementsAre("Archer", "Archer", "Giant"));
    EXPECT_THAT(take(NOTIFY_CHARACTER_TROOPHOUSING_FULLUP, PARAMETER_ID), ElementsAre(camp));
    EXPECT_THAT(take(NOTIFY_CHARACTER_TROOPHOUSING_FULL), SizeIs(3));

    // Asking for nine giants when one is housed takes just that one, and the waiting giant moves
    // in on the next tick.
    village.RemoveTroop(kGiant, 9);
    pass(1);
    EXPECT_EQ(village.GetTroop(kGiant)->count, 1);
    EXPECT_THAT(take(NOTIFY_CHARACTER_TRAINING_END), SizeIs(1));
}

TEST_F(Training, OrdersThatDoNotFitAreRefused) {
    ASSERT_TRUE(village.CreateWeapon(barrack, kArcher, 6));
    expectRefused([&] { return village.CreateWeapon(barrack, kGiant, 3); }, "21 of 20 places");
    expectRefused([&] { return village.CreateWeapon(camp, kArcher, 1); }, "a camp trains nothing");
    expectRefused([&] { return village.CreateWeapon(barrack, 11, 1); }, "no such troop");
    expectRefused([&] { return village.CreateWeapon(barrack, kArcher, -7); }, "fewer are queued");
    // Six archers at 15 elixir left 910, so 10 remain, less than one archer costs.
    village.ChangeResource(kElixir, -900);
    expectRefused([&] { return village.CreateWeapon(barrack, kArcher, 1); }, "too dear");
}

TEST_F(Training, RemovingUnitsRefundsAndRestartsTheClockOnlyWithANewHead) {
    ASSERT_TRUE(village.CreateWeapon(barrack, kArcher, 4) && village.CreateWeapon(barrack, kGiant, 1));
    pass(3);
    ASSERT_TRUE(village.CreateWeapon(barrack, kArcher, -3));
    // Half of 3 * 15 is 22.5, rounded down. The archer at the head keeps its 3 seconds, which
    // leaves 4 - 3 + 10 = 11.
    EXPECT_EQ(elixir(), 840 + 22);
    EXPECT_EQ(village.TrainingRemainTime(barrack), 11);

    events.clear();
    ASSERT_TRUE(village.CreateWeapon(barrack, kArcher, -1));
    // With the last archer gone the giant becomes the head and starts its full 10 seconds.
    EXPECT_THAT(take(NOTIFY_CHARACTER_TRAINING_START, PARAMETER_REMAINTIME), ElementsAre(10));
    ASSERT_TRUE(village.CreateWeapon(barrack, kGiant, -1));
    EXPECT_THAT(take(NOTIFY_CHARACTER_TRAINING_END), SizeIs(1));
}

TEST_F(Training, FinishingHandsOverTroopsByTypeAndSpellsOneByOne) {
    const int forge = add(BuildingTypeId::SpellForge);
    ASSERT_TRUE(village.CreateWeapon(barrack, kArcher, 7) && village.CreateWeapon(forge, kLightning, 2));
    ASSERT_TRUE(village.FinishNow(barrack) && village.FinishNow(forge));
    EXPECT_EQ(gems(), 98);
    EXPECT_THAT(take(NOTIFY_CHARACTER_TRAINING_COMPLETED, PARAMETER_CHARACTER_AMOUNT), ElementsAre(7, 1, 1));
    EXPECT_THAT(take(NOTIFY_CHARACTER_SPELLFORGE_FULLUP, PARAMETER_ID), ElementsAre(forge));
    expectRefused([&] { return village.CreateWeapon(forge, kLightning, 1); }, "the finished spells take the room");
    expectRefused([&] { return village.CreateWeapon(forge, kLightning, -1); }, "it has finished meanwhile");
}

TEST_F(Training, ResearchPausesWithTheLaboratoryAndRaisesTheTroopsLevel) {
    kro::WeaponLevel archer;
    archer.set_weapon_id(kArcher);
    village.AddWeaponLevel(archer);
    village.PresentCharacters(kArcher, 2);
    const int laboratory = add(BuildingTypeId::Laboratory);
    expectRefused([&] { return village.Research(laboratory, kGiant); }, "it has no research");
    ASSERT_TRUE(village.Research(laboratory, kArcher) && village.Upgrade(laboratory));

    pass(59);
    std::string name;
    int level = -1;
    int remain = 0;
    ASSERT_TRUE(village.IsResearching(name, level, remain));
    EXPECT_EQ(std::tuple(name, level, remain), std::tuple("Archer", 0, 450));

    // Research takes 450 seconds and stood still during the laboratory's 60-second upgrade: one
    // second ends the upgrade, the other 450 the research.
    pass(451);
    EXPECT_THAT(take(NOTIFY_LABORATORY_RESEARCHING_COMPLETED, PARAMETER_CHARACTER_LEVEL), ElementsAre(1));
    EXPECT_EQ(village.GetTroop(kArcher)->level, 1);
    ASSERT_TRUE(village.CreateWeapon(barrack, kArcher, 1));
    // Research cost 500, and an archer of level 1 costs 20 instead of 15.
    EXPECT_EQ(elixir(), 1000 - 500 - 20);
}

}  // namespace
}  // namespace kro::Game::Model::Data
