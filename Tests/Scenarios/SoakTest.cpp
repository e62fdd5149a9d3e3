#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "Around/AppGlobal.h"
#include "Engine/Application/Director.h"
#include "Engine/Nodes/MenuItem.h"
#include "Tests/Support/GameDriver.h"

// Plays at random for a while: taps on shown buttons, on buildings and on the map, drags, back keys, stays in the
// background and dropped connections. The game must neither crash nor stick, and every so often a fresh login must
// find the village as the client had it. KRO_SOAK_SEED picks the seed and KRO_SOAK_MINUTES the game time.

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using Game::Model::ResourceType;
using Game::Model::SceneMode;
using Seconds = GameDriver::Seconds;

// A timer this close to its end may end while the village is loaded again.
constexpr int kSettlingSeconds = 60;
// Battles, replays and loadings end within this; longer away from the village is a game that sticks.
constexpr Seconds kLongestAway = 10min;
// Past it the application asks to be started again.
constexpr Seconds kLongestStay = 300s;

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

/// What a fresh login must give back as the client had it.
struct Village {
    std::vector<std::tuple<int, std::string, int, int, int, int>> buildings;
    std::vector<std::tuple<int, int, int>> troops;
    int gold = 0, elixir = 0, darkElixir = 0, gems = 0;
    std::size_t obstacles = 0;
    bool settling = false;
};

Village villageOf(GameDriver& game) {
    Village seen;
    auto& village = game.village();
    for (const auto& building : village.buildings()) {
        const auto& info = building->info();
        seen.buildings.emplace_back(building->id(), building->typeName(), building->level(), info.position().x(),
                                    info.position().y(), building->status());
        const bool nearlyDone = building->isUnderWork() && building->UpdateRemainTime() < kSettlingSeconds;
        seen.settling = seen.settling || nearlyDone || building->IsTraining() || building->IsResearching();
    }
    for (const auto& troop : village.troops())
        seen.troops.emplace_back(troop->typeId, troop->level, troop->count);
    std::ranges::sort(seen.buildings);
    std::ranges::sort(seen.troops);
    seen.gold = village.Resource(ResourceType::Gold);
    seen.elixir = village.Resource(ResourceType::Elixir);
    seen.darkElixir = village.Resource(ResourceType::DarkElixir);
    seen.gems = village.Resource(ResourceType::Gems);
    seen.obstacles = village.obstacles().size();
    return seen;
}

class Soak : public Scenario {
protected:
    void SetUp() override {
        seed = fromEnvironment("KRO_SOAK_SEED", 1);
        played = Seconds(60.0 * fromEnvironment("KRO_SOAK_MINUTES", 5));
        random.seed(seed);
        RecordProperty("seed", seed);
    }

    void TearDown() override {
        if (HasFailure())
            for (std::size_t i = history.size() > 40 ? history.size() - 40 : 0; i < history.size(); ++i)
                std::cout << "  " << history[i] << '\n';
    }

    void note(std::string what) { history.push_back(std::to_string(int(clock.count())) + " s: " + std::move(what)); }

    int chance(int below) { return std::uniform_int_distribution(0, below - 1)(random); }
    double between(double low, double high) { return std::uniform_real_distribution(low, high)(random); }
    engine::Point anywhere() {
        return {float(between(0, Stage::kDefaultSize.width)), float(between(0, Stage::kDefaultSize.height))};
    }

    void play(Seconds time) {
        game.advance(time);
        clock += time;
    }

    void tapAnyButton() {
        std::vector<engine::MenuItem*> shown;
        for (auto* button : game.findAll<engine::MenuItem>())
            if (button->isShown() && button->isEnabled())
                shown.push_back(button);
        if (!shown.empty()) {
            engine::MenuItem* button = shown[chance(int(shown.size()))];
            note("button " + std::string(button->getHandlerName()));
            game.tap(*button);
        }
        clock += 4 * GameDriver::kFrame;
    }

    void tapAnyBuilding() {
        if (!game.isInGame() || game.village().buildings().empty())
            return;
        const auto& buildings = game.village().buildings();
        const std::string name = buildings[chance(int(buildings.size()))]->typeName();
        note("building " + name);
        game.tapBuilding(name);
        clock += 4 * GameDriver::kFrame;
    }

    /// Answers what the host asks until it asks no more (a "reload" dialog turned down asks again), and starts the
    /// application again when it ends or asks to be started again.
    void answerTheHost() {
        for (std::string dialog; !(dialog = game.nativeDialog()).empty();) {
            const int button = 1 + chance(2);
            note("native dialog " + dialog + ", button " + std::to_string(button));
            game.answerNativeDialog(dialog, button);
        }
        if (engine::Director::shared().hasEnded() || game.host().java().restartRequested()) {
            ++relaunches;
            note("launch");
            game.launch().waitForVillage();
        }
    }

    /// A fresh login must find what the client has, but for what is never sent: gems spent on obstacles, a clearing
    /// under way, and what was unsent when the connection dropped (a dropped connection logs in again anyway). Only at
    /// home: a visit, a battle or a replay empties the local village until the player is back.
    void checkAgreement() {
        if (!game.isInGame() || !game.nativeDialog().empty() || game.model().sceneMode() != SceneMode::Home)
            return;
        note("check");
        game.settle();
        const Village before = villageOf(game);
        game.restart();
        const Village after = villageOf(game);
        ++checks;
        if (before.settling || after.settling) {
            obstaclesAtLogin = after.obstacles;
            return;
        }
        ++comparisons;
        EXPECT_EQ(after.buildings, before.buildings) << "seed " << seed;
        EXPECT_EQ(after.troops, before.troops) << "seed " << seed;
        EXPECT_EQ(after.gold, before.gold) << "seed " << seed;
        EXPECT_EQ(after.elixir, before.elixir) << "seed " << seed;
        EXPECT_EQ(after.darkElixir, before.darkElixir) << "seed " << seed;
        if (after.obstacles == before.obstacles && before.obstacles == obstaclesAtLogin) {
            EXPECT_EQ(after.gems, before.gems) << "seed " << seed;
        }
        obstaclesAtLogin = after.obstacles;
    }

    int seed = 1;
    Seconds played{};
    Seconds clock{};
    std::mt19937 random;
    std::vector<std::string> history;
    std::size_t obstaclesAtLogin = 0;
    int checks = 0, comparisons = 0, relaunches = 0, drops = 0, stays = 0;
};

TEST_F(Soak, RandomPlayNeverCrashesOrSticksAndALoginAgreesWithIt) {
    game.start([](auto& player) { player.develop(3).fillStores(); });
    obstaclesAtLogin = game.village().obstacles().size();
    Seconds lastInVillage{};
    while (clock < played) {
        const int roll = chance(100);
        if (roll < 36)
            tapAnyButton();
        else if (roll < 50)
            tapAnyBuilding();
        else if (roll < 64) {
            note("tap");
            game.tap(anywhere());
            clock += 4 * GameDriver::kFrame;
        } else if (roll < 72) {
            game.drag(anywhere(), anywhere());
            clock += 8 * GameDriver::kFrame;
        } else if (roll < 82) {
            note("back");
            game.pressBack();
            clock += 3 * GameDriver::kFrame;
        } else if (roll < 93)
            play(Seconds(between(0.5, 20)));
        else if (roll < 96) {
            // Now and then longer than the application stays in the background without starting again.
            const Seconds away = chance(8) == 0 ? kLongestStay + 1s : Seconds(between(1, 120));
            ++stays;
            note("away " + std::to_string(int(away.count())) + " s");
            game.stayAway(away);
            clock += away;
        } else if (roll < 98) {
            ++drops;
            note("drop");
            game.server.dropConnection();
            game.frames(1);
        } else
            checkAgreement();
        answerTheHost();

        if (game.isInGame())
            lastInVillage = clock;
        ASSERT_LT(clock - lastInVillage, kLongestAway) << "the game sticks away from the village, seed " << seed;
    }
    answerTheHost();
    if (!game.isInGame())
        game.runUntil([&] { return game.isInGame() || !game.nativeDialog().empty(); }, kLongestAway, 250ms);
    answerTheHost();
    checkAgreement();
    std::cout << "seed " << seed << ": " << clock.count() << " s played, " << drops << " drops, " << stays
              << " stays away, " << relaunches << " starts again, " << checks << " logins checked, " << comparisons
              << " compared\n";
    // Warnings are allowed here; crashes, hangs and disagreement are not.
    std::map<std::string, int> warnings;
    for (const std::string& warning : game.takeWarnings())
        ++warnings[warning.substr(0, warning.find('\n'))];
    for (const auto& [warning, count] : warnings)
        std::cout << "  " << count << " x " << warning << '\n';
}

}  // namespace
}  // namespace kro::Testing
