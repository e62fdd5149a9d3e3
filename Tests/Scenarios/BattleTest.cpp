#include <cstdio>
#include <tuple>

#include "Engine/Base/Random.h"
#include "KroFramework/Core/Entity.h"
#include "Model/Battle/BattleIds.h"
#include "Model/Battle/BattleRecord.h"
#include "Model/ModelNames.h"
#include "Protocols/kro.pb.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UIBridge/UINames.h"
#include "Tests/Support/BattleSteps.h"
#include "Tests/Support/ChildProcess.h"
#include "Tests/Support/GameDriver.h"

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

    /// The whole army on one spot, the spells after the first casualties, three minutes, and the end.
    void fightAndEnd() {
        const Cell landing = landingCell();
        for (const auto& [name, count] : kArmy)
            for (int i = 0; i < count; ++i)
                place(name, landing);
        ASSERT_TRUE(battle().isLive());
        game.runUntil(isAnyTroopHurt, 30s);
        for (const std::string& name : kSpells)
            place(name, landing + Cell{4, -4});
        game.advance(3min - battle().commandSequence()->commands().rbegin()->time() * 1s);
        battle().endBattle();
        game.advance(1s);
    }

    BattleSteps steps{game};
};

constexpr std::string_view kRecordLine = "record| ";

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

}  // namespace
}  // namespace kro::Testing
