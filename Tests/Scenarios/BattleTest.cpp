#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>
#include <tuple>

#include "Engine/Base/Random.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Utilities/Texts.h"
#include "LocalServer/Rules/Types.h"
#include "Model/Battle/BattleIds.h"
#include "Model/Battle/BattleRecord.h"
#include "Model/ModelNames.h"
#include "Protocols/kro.pb.h"
#include "Scene/Battle/BattleComputer.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Battle/BattleParts.h"
#include "Scene/Game/UI/Battle/PlaybackUILayer.h"
#include "Scene/Game/UI/Dialogs/Battle/CCBattleResultDlg.h"
#include "Scene/Game/UIBridge/UINames.h"
#include "Tests/Support/BattleSteps.h"
#include "Tests/Support/ChildProcess.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/ProtocolClient.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using namespace Game;
using namespace Game::Components;

const std::map<std::string, int> kArmy{{"Barbarian", 8}, {"Archer", 6}, {"Giant", 6},  {"Wall Breaker", 3},
                                       {"Balloon", 1},   {"Healer", 1}, {"Dragon", 1}, {"Wizard", 1}};
const std::vector<std::string> kSpells{"LighningStorm", "HealingWave", "Haste", "Jump", "Freeze"};

class Raid : public Scenario {
protected:
    static GameScene& scene() { return BattleSteps::scene(); }
    static Battle::BattleManager& battle() { return BattleSteps::battle(); }
    static Cell landingCell() { return BattleSteps::landingCell(); }

    const Model::BattleData& accounts() const { return *game.model().localUser()->battleData(); }
    auto outcome() const {
        return std::tuple(accounts().resultDestroyed, accounts().resultStars, accounts().resultGold,
                          accounts().resultElixir);
    }

    void travel(Name request, int battleId = 0) { steps.travel(request, battleId); }
    void place(const std::string& name, Cell cell) { steps.place(name, cell); }

    void findOpponent(bool strongest = false) {
        game.start([](Server::PlayerEditor& player) {
            player.develop(4).fillStores();
            // One of each kind stays in hand, so that only the clock or the test ends a battle.
            for (const auto& [name, count] : kArmy)
                player.troops(name, count + 1);
            for (const std::string& name : kSpells)
                player.troops(name, 1);
        });
        const std::vector<std::string> bots = game.server.bots();
        steps.raid(strongest ? bots.back() : bots.front());
        engine::Random::shared().seed(1);
    }

    static int destroyed(Model::BuildingClass buildingClass) {
        return static_cast<int>(std::ranges::count_if(scene().playground()->buildings(), [&](const auto& building) {
            return building->buildingClass() == buildingClass && building->status() == Model::BuildingStatus::Destroyed;
        }));
    }

    static bool isAnyTroopHurt() {
        for (const auto& [type, troops] : battle().enemiesByType())
            for (const auto& [id, troop] : troops)
                if (troop->entity()->property(ENTITY_PROPERTY_LIFEPAR) < 100)
                    return true;
        return false;
    }

    /// What the server was sent of the battle, a packet a line.
    std::vector<std::string> uploadedRecord() const {
        constexpr std::string_view kDigits = "0123456789abcdef";
        std::vector<std::string> lines;
        for (const Server::SeenRequest& request : game.server.requests(FrameType::SubmitBattle)) {
            ReqSubmitBattle part;
            Battle::CommandSequence sequence;
            if (!part.ParseFromString(request.body) || !Model::readBattleRecord(part.serials(), sequence))
                lines.emplace_back("an unreadable part");
            for (const Battle::CommandPacket& packet : sequence.commands()) {
                std::string line(32, '\0');
                line.resize(std::snprintf(line.data(), line.size(), "%9.4f %2d ", packet.time(), packet.command()));
                for (const unsigned char byte : packet.parameter())
                    line += {kDigits[byte >> 4], kDigits[byte & 15]};
                lines.push_back(std::move(line));
            }
        }
        return lines;
    }

    /// The whole army on one spot, and the spells after the first casualties.
    void attack() {
        const Cell landing = landingCell();
        for (const auto& [name, count] : kArmy)
            for (int i = 0; i < count; ++i)
                place(name, landing);
        ASSERT_TRUE(battle().isLive());
        game.runUntil(isAnyTroopHurt, 30s);
        for (const std::string& name : kSpells)
            place(name, landing + Cell{4, -4});
    }

    /// That attack, three minutes, and the end.
    void fightAndEnd() {
        ASSERT_NO_FATAL_FAILURE(attack());
        game.advance(3min - battle().commandSequence()->commands().rbegin()->time() * 1s);
        battle().endBattle();
        game.advance(1s);
    }

    BattleSteps steps{game};
};

constexpr std::string_view kRecordLine = "record| ";

// Against red, blue and purple stones, with every spell, uploaded in several parts.
TEST_F(Raid, ReplaysOfSeveralSeedsEndAsTheirBattles) {
    constexpr int kSeeds = 3;
    game.start([](Server::PlayerEditor& player) {
        player.develop(4).fillStores();
        for (const auto& [name, count] : kArmy)
            player.troops(name, count * kSeeds);
        for (const std::string& name : kSpells)
            player.troops(name, kSeeds);
    });
    for (int seed = 1; seed <= kSeeds; ++seed) {
        const std::size_t partsBefore = game.server.requests(FrameType::SubmitBattle).size();
        steps.raid(game.server.bots().back());
        engine::Random::shared().seed(seed);
        // Each seed lands a little further up the edge, clear of the end button below the landing cell.
        const Cell landing = landingCell() - Cell{seed, seed};
        for (const auto& [name, count] : kArmy)
            for (int i = 0; i < count; ++i)
                place(name, landing);
        game.runUntil(isAnyTroopHurt, 30s);
        for (const std::string& name : kSpells)
            place(name, landing + Cell{4, -4});
        game.advance(15s);
        battle().endBattle();
        const auto fought = outcome();
        game.advance(1s);
        EXPECT_GE(game.server.requests(FrameType::SubmitBattle).size(), partsBefore + 3) << seed;
        travel(UI::MESSAGE_UI_BATTLE_BACKTOSELF);

        // The servers number the battles as they are fought.
        travel(UI::MESSAGE_DIALOG_BATTLEDLG_PLAYBACK, Model::kFirstLoggedBattleId + seed - 1);
        ASSERT_TRUE(battle().isReplay()) << seed;
        game.runUntil([] { return !battle().isReplay(); }, 2min);
        battle().endBattle();
        EXPECT_EQ(outcome(), fought) << seed;
        EXPECT_GT(std::get<0>(fought), 0) << seed;
        game.advance(1s);
        travel(UI::MESSAGE_UI_BATTLE_BACKTOSELF);
    }
}

// The computer answers whenever it is done, as in the game; its scene is destroyed on the way home.
TEST_F(Raid, AFreeRunningBattleFightsOnAndLeavesCleanly) {
    BattleComputer::setLockstep(false);
    findOpponent(/*strongest=*/true);
    attack();
    game.runUntil([&] { return accounts().resultDestroyed > 0; });
    game.advance(10s);
    battle().endBattle();
    game.advance(1s);
    travel(UI::MESSAGE_UI_BATTLE_BACKTOSELF);
    EXPECT_FALSE(battle().isLive());
}

// The answers come a frame or several after their questions, whenever the thread has them ready; the record holds
// what they brought about, so the replay ends as the battle did.
TEST_F(Raid, AFreeRunningBattleEndsAsItsReplay) {
    game.freeComputer(/*frames=*/4);
    findOpponent();
    attack();
    // Ended while the village still stands in part, so that the replay could take too much as well as too little.
    game.runUntil([&] { return accounts().resultDestroyed > 0; }).advance(20s);
    battle().endBattle();
    const auto fought = outcome();
    game.advance(1s);
    travel(UI::MESSAGE_UI_BATTLE_BACKTOSELF);

    travel(UI::MESSAGE_DIALOG_BATTLEDLG_PLAYBACK, Model::kFirstLoggedBattleId);
    ASSERT_TRUE(battle().isReplay());
    game.runUntil([] { return !battle().isReplay(); }, 2min);
    battle().endBattle();
    EXPECT_EQ(outcome(), fought);
    EXPECT_GT(std::get<0>(fought), 0);
    EXPECT_LT(std::get<0>(fought), 100);
    game.advance(1s);
    travel(UI::MESSAGE_UI_BATTLE_BACKTOSELF);
}

/// Every building's or troop's life by object id.
template <class Records>
std::map<int, int> livesOf(const Records& records) {
    std::map<int, int> lives;
    for (const auto& record : records)
        lives[record->entity()->property(ENTITY_PROPERTY_OBJECT_ID)] = record->entity()->property(ENTITY_PROPERTY_LIFE);
    return lives;
}

TEST_F(Raid, EachSpellGivesItsTableRowAndTheHealerHeals) {
    game.start([](Server::PlayerEditor& player) {
        player.develop(4).fillStores().troops("Giant", 4).troops("Barbarian", 4).troops("Healer", 1);
        for (const std::string& name : kSpells)
            player.troops(name, 1);
    });
    steps.raid(game.server.bots().front());
    const Map::BuildingList& buildings = scene().playground()->buildings();
    const auto hall = std::ranges::find(buildings, Model::BuildingClass::TownHall, &Map::BuildingInfo::buildingClass);
    ASSERT_NE(hall, buildings.end());

    // Without troops nothing else hurts a building: each loses whole bolts or hailstones of the first level.
    for (const auto& [spell, damage] : {std::pair{"LighningStorm", 60}, {"Freeze", 20}}) {
        const std::map<int, int> before = livesOf(buildings);
        place(spell, (*hall)->cell());
        game.advance(4s);
        int hits = 0;
        for (const auto& [id, life] : livesOf(buildings)) {
            // What fell lost what it had left.
            EXPECT_TRUE(life == 0 || (before.at(id) - life) % damage == 0) << spell << " on " << id;
            hits += (before.at(id) - life + damage - 1) / damage;
        }
        EXPECT_GT(hits, 0) << spell;
    }

    const Cell landing = landingCell();
    for (const std::string name : {"Giant", "Giant", "Giant", "Giant", "Barbarian", "Barbarian"})
        place(name, landing);
    // Those inside a boost have its speed and damage, and lose both when it ends.
    for (const auto& [spell, speed, strength] : {std::tuple{"Haste", 1.4f, 1.4f}, {"Jump", 1.9f, 1.0f}}) {
        place(spell, cellOf(battle().enemiesByType().begin()->second.begin()->second->location()));
        game.advance(1s);
        const auto hasBoost = [&, speed = speed, strength = strength] {
            for (const auto& [type, troops] : battle().enemiesByType())
                for (const auto& [id, troop] : troops)
                    if (troop->entity()->property(ENTITY_PROPERTY_SPEED_MUTI) == speed &&
                        troop->entity()->property(ENTITY_PROPERTY_HURT_MUTI) == strength)
                        return true;
            return false;
        };
        EXPECT_TRUE(hasBoost()) << spell;
        game.advance(11s);
        EXPECT_FALSE(hasBoost()) << spell;
    }

    // A hurt giant heals by whole waves, up to its full life, and then by the healer.
    const Map::CharacterInfoPtr giant = battle().enemiesByType().at(Model::CharacterType::Giant).begin()->second;
    const auto lifeOf = [&] { return giant->entity()->property(ENTITY_PROPERTY_LIFE); };
    const int full = lifeOf();
    const auto hurt = [&] {
        battle().getBatchProcessor()->sendMessage(
            REQUEST_ENTITY_MAKE_DAMAGE, {{PARAMETER_TARGET, giant->entity()}, {PARAMETER_HIT_VALUE, full / 2}});
        game.advance(1s);
        EXPECT_EQ(lifeOf(), full - full / 2);
    };
    hurt();
    place("HealingWave", cellOf(giant->location()));
    game.advance(2s);
    EXPECT_GT(lifeOf(), full - full / 2);
    EXPECT_TRUE(lifeOf() == full || (lifeOf() - (full - full / 2)) % 18 == 0) << lifeOf();
    game.advance(8s);
    EXPECT_EQ(lifeOf(), full);

    place("Healer", landing);
    hurt();
    game.runUntil([&] { return lifeOf() > full - full / 2; }, 20s);
}

/// The object ids of the troops in play.
std::set<int> troopIds() {
    std::set<int> ids;
    for (const auto& [type, troops] : Battle::BattleManager::sharedInstance()->enemiesByType())
        for (const auto& [id, troop] : troops)
            ids.insert(id);
    return ids;
}

TEST_F(Raid, AHeldFingerKeepsPlacingAPanPlacesNothingAndATouchOffTheMapLandsOnItsEdge) {
    game.start([](Server::PlayerEditor& player) { player.develop(4).fillStores().troops("Barbarian", 30); });
    steps.raid(game.server.bots().front());
    steps.select("Barbarian");
    const PlaygroundLayer& map = *scene().playground();
    const auto pointOf = [&](Cell cell) { return map.convertToWorldSpace(map.blockPositon(locationOf(cell))); };

    // Held still: the first at 0.2 s, then one every 0.125 s until the finger lifts.
    const engine::Point landing = pointOf(landingCell());
    game.stage.touchDown(landing);
    game.advance(0.15s);
    EXPECT_EQ(BattleSteps::troopCount(), 0);
    game.advance(0.85s);
    game.stage.touchUp(landing);
    const int held = BattleSteps::troopCount();
    EXPECT_NEAR(held, 7, 1);
    game.advance(1s);
    EXPECT_EQ(BattleSteps::troopCount(), held);

    // A finger that strays past the threshold before the hold begins pans, even when it comes back.
    game.stage.touchDown(landing);
    game.stage.touchMove(landing + engine::Point{60, 0});
    game.advance(0.1s);
    game.stage.touchMove(landing);
    game.advance(1s);
    game.stage.touchUp(landing);
    game.advance(0.5s);
    EXPECT_EQ(BattleSteps::troopCount(), held);

    // Beyond the left edge a tap lands on the edge line, its other coordinate held within the village's rows.
    for (const auto& [touched, edge] : {std::pair{Cell{23, 50}, Cell{28, 50}}, {Cell{23, 75}, Cell{28, 70}}}) {
        const std::set<int> before = troopIds();
        game.tap(pointOf(touched));
        std::set<int> added;
        std::ranges::set_difference(troopIds(), before, std::inserter(added, added.end()));
        ASSERT_EQ(added.size(), 1U) << touched.x << "," << touched.y;
        const Cell landed =
            cellOf(battle().enemiesByType().at(Model::CharacterType::Barbarian).at(*added.begin())->location());
        EXPECT_LE(std::abs(landed.x - edge.x) + std::abs(landed.y - edge.y), 1)
            << landed.x << "," << landed.y << " for " << touched.x << "," << touched.y;
    }

    // In the middle of the town hall nothing lands, and the player is told why in words.
    const std::set<int> before = troopIds();
    game.tap(game.positionOf("Town Hall")).advance(0.5s);
    EXPECT_EQ(troopIds(), before);
    EXPECT_TRUE(game.showsText(Utilities::getStringByTID("TID_INVALID_PLACEMENT")));
}

// The next test also runs this one twice, each in a process of its own, and compares what it prints.
TEST_F(Raid, AThreeMinuteBattleIsUploadedWholeInParts) {
    findOpponent(/*strongest=*/true);
    fightAndEnd();
    const std::vector<std::string> record = uploadedRecord();
    EXPECT_GT(game.server.requests(FrameType::SubmitBattle).size(), 2U);
    ASSERT_GT(record.size(), 2U);
    EXPECT_THAT(record.front(), testing::StartsWith("   0.0000  0 "));
    EXPECT_THAT(record.back(), testing::StartsWith(" 180."));
    for (const std::string& line : record)
        std::printf("%s%s\n", kRecordLine.data(), line.c_str());
    std::fflush(stdout);
}

TEST(SeededBattle, GivesTheSameRecordInTwoProcesses) {
    const auto play = [] {
        return std::make_unique<ChildProcess>(
            "scenarios-tests",
            std::vector<std::string>{"--gtest_filter=Raid.AThreeMinuteBattleIsUploadedWholeInParts"});
    };
    const auto recordOf = [](const ChildProcess& child) {
        std::vector<std::string> record;
        std::string said;
        // A closed stream reads as empty lines without end.
        constexpr int kEmptyLinesOfAnEnd = 100;
        for (int empty = 0; empty < kEmptyLinesOfAnEnd && !said.ends_with("[  PASSED  ] 1 test.");) {
            const std::string line = child.readLine();
            empty = line.empty() ? empty + 1 : 0;
            if (line.starts_with(kRecordLine))
                record.push_back(line.substr(kRecordLine.size()));
            else
                said += line;
        }
        EXPECT_THAT(said, testing::EndsWith("[  PASSED  ] 1 test."));
        return record;
    };

    const auto first = play();
    const auto second = play();
    const std::vector<std::string> one = recordOf(*first);
    const std::vector<std::string> other = recordOf(*second);
    ASSERT_GT(one.size(), 1000U);
    const auto [mine, theirs] = std::ranges::mismatch(one, other);
    EXPECT_TRUE(mine == one.end() && theirs == other.end())
        << "packet " << mine - one.begin() << " of " << one.size() << ": " << (mine == one.end() ? "none" : *mine)
        << " against " << (theirs == other.end() ? "none" : *theirs);
}

TEST_F(Raid, TroopsBreakInUnderFireTheReplayEndsTheSameAndNothingIsCarriedOver) {
    findOpponent();
    const Cell landing = landingCell();
    for (const auto& [name, count] : kArmy)
        for (int i = 0; i < count; ++i)
            place(name, landing);
    ASSERT_TRUE(battle().isLive());

    game.runUntil(isAnyTroopHurt, 30s).screenshot("battle-under-fire");
    for (const std::string& name : kSpells)
        place(name, landing + Cell{4, -4});
    game.runUntil([&] { return destroyed(Model::BuildingClass::Wall) > 0 && accounts().resultDestroyed > 0; });
    game.advance(5s).screenshot("battle-inside");

    battle().endBattle();
    const auto fought = outcome();
    game.advance(1s);
    travel(UI::MESSAGE_UI_BATTLE_BACKTOSELF);
    const std::size_t atHome = Core::Entity::liveCount();

    travel(UI::MESSAGE_DIALOG_BATTLEDLG_PLAYBACK, Model::kFirstLoggedBattleId);
    ASSERT_TRUE(battle().isReplay());
    game.advance(3s).screenshot("battle-replay");
    game.runUntil([] { return !battle().isReplay(); }, 2min);
    battle().endBattle();
    EXPECT_EQ(outcome(), fought);
    game.advance(1s);
    travel(UI::MESSAGE_UI_BATTLE_BACKTOSELF);
    EXPECT_EQ(Core::Entity::liveCount(), atHome);

    // The same village again: what fell before stands whole.
    steps.raid(game.server.bots().front());
    game.advance(2s);
    for (const auto& building : scene().playground()->buildings()) {
        EXPECT_NE(building->status(), Model::BuildingStatus::Destroyed) << building->objectId();
        EXPECT_EQ(building->entity()->property(ENTITY_PROPERTY_LIFEPAR), 100) << building->objectId();
    }
    battle().endBattle();
    game.advance(1s);
    travel(UI::MESSAGE_UI_BATTLE_BACKTOSELF);
    EXPECT_EQ(Core::Entity::liveCount(), atHome);
}

// The record's clock runs on while the attacker's game is in the background, so the record of this raid runs past the
// countdown of its replay, which stops at a battle's length.
TEST_F(Raid, ADefenceWhoseAttackerWasAwayEndsItsReplayWithTheLootOfItsBattle) {
    const std::filesystem::path folder = game.options.dataFolder;
    game.options.dataFolder = folder / "defender";
    game.start([](Server::PlayerEditor& player) {
        player.develop(2).gold(3000).elixir(3000).produced("Gold Mine", 500).produced("Elixir Pump", 1000);
    });
    const std::string defender = game.uid();

    // Eight dragons land, the attacker's game spends 169 s in the background, and a giant follows.
    game.options.dataFolder = folder / "attacker";
    game.start([](Server::PlayerEditor& player) { player.develop(4).troops("Dragon", 8).troops("Giant", 1); });
    steps.raid(defender);
    engine::Random::shared().seed(1);
    for (int i = 0; i < 8; ++i)
        place("Dragon", landingCell());
    game.advance(10s).stayAway(169s);
    place("Giant", landingCell());
    game.runUntil([] { return !battle().isLive(); }, 3min);
    const auto fought = outcome();
    ASSERT_EQ(std::get<1>(fought), 3);
    game.advance(1s);
    travel(UI::MESSAGE_UI_BATTLE_BACKTOSELF);

    // The defender comes back and watches it from his log, the countdown ending the replay as it does for a player.
    game.options.dataFolder = folder / "defender";
    game.launch().waitForVillage();
    const Model::Data::BattleLog defence = game.model().localUser()->BattleLog().front();
    EXPECT_EQ(std::tuple(defence.destruction, defence.stars, defence.loot.gold(), defence.loot.elixir()), fought);
    travel(UI::MESSAGE_DIALOG_BATTLEDLG_PLAYBACK, defence.battleId);
    ASSERT_GT(battle().playbackTime(), UI::kBattleSeconds + 1);
    game.runUntil([&] { return game.find<UI::CCBattleResultDlg>() != nullptr; }, 4min);
    EXPECT_FALSE(battle().isReplay());
    EXPECT_EQ(outcome(), fought);
    // The replay's own count, which the attacker's figures on its screen show, stops where the result does.
    const auto counted = [&] {
        return std::pair(game.village().Resource(Model::ResourceType::Gold),
                         game.village().Resource(Model::ResourceType::Elixir));
    };
    EXPECT_EQ(counted(), std::pair(std::get<2>(fought), std::get<3>(fought)));
    game.advance(3s).screenshot("replay-result");
    EXPECT_EQ(counted(), std::pair(std::get<2>(fought), std::get<3>(fought)));
    EXPECT_TRUE(game.showsText(Utilities::strSpaceNum(std::get<2>(fought))));
    travel(UI::MESSAGE_UI_BATTLE_BACKTOSELF);
}

// Long frames swallow ticks of the countdown, which the record's clock counts in full: late in this raid the
// attacker's game hitches, and its record runs on past the countdown of its replay.
TEST_F(Raid, AnAttackWhoseGameHitchedEndsItsReplayWithTheLootOfItsBattle) {
    game.start([](Server::PlayerEditor& player) { player.develop(4).troops("Barbarian", 1).troops("Dragon", 8); });
    steps.raid(game.server.bots().front());
    engine::Random::shared().seed(1);
    place("Barbarian", landingCell());
    constexpr GameDriver::Seconds kHitch{1.5};
    game.advance(225s, kHitch);
    for (int i = 0; i < 8; ++i)
        place("Dragon", landingCell());
    game.runUntil([] { return !battle().isLive(); }, 3min, kHitch);
    const auto fought = outcome();
    ASSERT_GT(std::get<2>(fought), 0);
    game.advance(1s);
    travel(UI::MESSAGE_UI_BATTLE_BACKTOSELF);

    travel(UI::MESSAGE_DIALOG_BATTLEDLG_PLAYBACK, game.model().localUser()->BattleLog().front().battleId);
    ASSERT_GT(battle().playbackTime(), UI::kBattleSeconds + 1);
    game.runUntil([&] { return game.find<UI::CCBattleResultDlg>() != nullptr; }, 4min);
    EXPECT_EQ(outcome(), fought);
    travel(UI::MESSAGE_UI_BATTLE_BACKTOSELF);
}

// The end of a replay reaches its screen a frame after the replay has stopped, here by catching up on a record that
// claims a time far beyond its end.
TEST_F(Raid, BackInTheFrameAReplayEndsLeavesWithoutItsResult) {
    Battle::CommandSequence record;
    for (const auto& [command, time] :
         {std::pair{Battle::Command_Start, 0.0f}, {Battle::Command_Start, 1e6f}, {Battle::Command_End, 5.0f}}) {
        Battle::CommandPacket& packet = *record.add_commands();
        packet.set_command(command);
        packet.set_time(time);
    }
    game.start();
    const int battleId =
        game.server.letBotAttack(game.uid(), {.recording = Model::makeRecordChunk(record.SerializeAsString(), 0)});
    game.restart();

    travel(UI::MESSAGE_DIALOG_BATTLEDLG_PLAYBACK, battleId);
    ASSERT_TRUE(battle().isReplay());
    game.runUntil([] { return !battle().isReplay(); }, 30s);
    ASSERT_FALSE(game.find<UI::CCBattleResultDlg>());
    game.stage.pressBack();
    game.runUntil(
        [&] {
            EXPECT_FALSE(game.find<UI::CCBattleResultDlg>());
            return game.isInGame() && game.model().sceneMode() == Model::SceneMode::Home &&
                   !game.find<UI::PlaybackUILayer>();
        },
        30s);
}

TEST_F(Raid, AGameClosedInABattleAndStartedAgainLeavesItsDefenderFreeAtOnce) {
    // Another player on the same server is away from his village.
    const std::string badger = game.server.account("badger");
    game.server.edit(badger, [](Server::PlayerEditor& player) { player.skipGuide().name("Old Badger").gold(5000); });
    game.start([](Server::PlayerEditor& player) { player.troops("Barbarian", 10); });
    const auto barbarians = [this] {
        const ResUserData village = game.server.userData(game.uid());
        const auto troop = std::ranges::find(village.troops(), Server::kBarbarian, &Troop::weapon_id);
        return troop == village.troops().end() ? 0 : troop->amount();
    };

    // Find a match brings up his village; troops land, and the game is closed in the battle and started again.
    game.server.setNextOpponent(badger);
    travel(UI::MESSAGE_DIALOG_BATTLEDLG_SEARCHENEMY);
    for (int i = 0; i < 4; ++i)
        place("Barbarian", landingCell());
    ASSERT_TRUE(battle().isLive());
    game.advance(10s);
    game.launch().waitForVillage();
    EXPECT_FALSE(battle().isLive());
    EXPECT_EQ(barbarians(), 10);

    // He comes in at once, and nothing has happened to his village.
    ProtocolClient defender(game.server.webUrl());
    defender.webLogin("badger");
    defender.connect();
    const ServerFrame login = defender.gameLogin();
    ASSERT_EQ(login.code(), 0) << "kept out by a battle that nobody fights";
    EXPECT_EQ(login.as<ResUserData>().user_info().resources(0).resource_amount(), 5000);
    EXPECT_EQ(
        defender.ask(FrameType::BattleLog, defender.request<ReqBattleLog>()).as<ResBattleLog>().battle_logs_size(), 0);
}

}  // namespace
}  // namespace kro::Testing
