#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "Around/AppGlobal.h"
#include "Engine/Application/Director.h"
#include "Engine/Nodes/MenuItem.h"
#include "KroFramework/Utilities/Texts.h"
#include "Scene/Battle/BattleManager.h"
#include "Scene/Game/UI/Dialogs/Army/ArmyTools.h"
#include "Scene/Game/UI/Dialogs/Battle/CCBattleResultDlg.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/control/CShopTableView.h"
#include "Tests/Support/GameDriver.h"

// Plays at random for a while: taps on the buttons that the topmost dialog or the screen offers, on rows, buildings
// and the map, drags, back keys, stays in the background and dropped connections. Now and then it takes a step on
// its way to a battle, a replay or a visit, and back home; before a battle it trains what the camps hold and waits for
// it. The game must neither crash nor stick nor keep the player from playing on, every ten minutes of play hold a
// battle, and every so often a fresh login must find the village as the client had it. KRO_SOAK_SEED picks the seed and
// KRO_SOAK_MINUTES the game time.

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using Game::Model::ResourceType;
using Game::Model::SceneMode;
using Seconds = GameDriver::Seconds;

// A timer this close to its end may end while the village is loaded again.
constexpr int kSettlingSeconds = 60;
// Battles, replays and visits end within this; longer away from home is a game that sticks.
constexpr Seconds kLongestAway = 10min;
// A reload, from the answer to the "reload" dialog to the village, takes about a second of game time; longer than
// this without a game to play, or with a lost connection that nothing mends, is a player kept from playing on.
constexpr Seconds kLongestReload = 10s;
// From the first press on a button that leads straight home, the village is back within this. The way takes about two
// seconds, but a press may land on what lies over the button (the chat panel, say) and be made again later.
constexpr Seconds kLongestWayHome = 30s;
// How often the play looks whether the village is back while on the way home.
constexpr Seconds kLook = 0.25s;
// A dialog's list is filled within this of its opening.
constexpr Seconds kListFilling = 0.5s;
// Past it the application asks to be started again.
constexpr Seconds kLongestStay = 300s;
// A seed this long loses its connection in a battle at least once; a shorter one may have only one battle to replay.
constexpr Seconds kDropInABattleFrom = 30min;
// A seed this long gets to a battle, a replay and a visit. One that has not by its end plays on for them, up to the
// second bound: the way through all three is a random walk, which now and then takes a little more than five minutes.
constexpr Seconds kEverywhereFrom = 5min;
constexpr Seconds kEverywhereWithin = 10min;
// Every stretch of this much play holds a battle: training an army that fills the camps and waiting for it take a few
// minutes, and the visit and the replay on the way to the next battle a few more.
constexpr Seconds kBattleEvery = 10min;
// A player taps a troop's icon over and over to train many; this many taps train as many as a barrack's queue holds.
constexpr int kMostTapsOnATroop = 60;

enum class Action { Button, LeadOn, Row, Building, Tap, Drag, Back, Play, Stay, Drop, Check };

// How often each action is taken, in percent and in the order above: on a screen, over a dialog and in a battle. Over a
// dialog its buttons get most of the turns, or a tap beside it or the back key closes it before anything in it is
// pressed; the way to a battle, a replay or a visit takes a step over each of two or three dialogs, so a step on it
// gets the most, or five minutes seldom go all the way. In a battle taps on the map land the troops, so that there is
// a battle to replay, and a connection dropped there would leave none (a long seed drops one there once).
constexpr std::array kOnAScreen{20, 24, 0, 12, 12, 8, 8, 12, 2, 1, 1};
constexpr std::array kOverADialog{22, 45, 8, 2, 3, 4, 3, 9, 2, 1, 1};
constexpr std::array kInABattle{14, 14, 0, 0, 40, 4, 2, 24, 2, 0, 0};

// Where the play heads for, in turn; it heads for the next one once it has got there.
constexpr std::array kErrands{SceneMode::Visit, SceneMode::ServerBattle, SceneMode::Replay};
constexpr int kBattleErrand = 1;

// What five minutes of play get to, with the names that the play's summary gives them.
constexpr std::array kAwayFromHome{
    std::pair{SceneMode::ServerBattle, "battles"},
    std::pair{SceneMode::Replay, "replays"},
    std::pair{SceneMode::Visit, "visits"},
};

/// A button on the way to a battle, a replay or a visit, or, towards home, back from any of them (so only while away,
/// and once the errand is done there): by its handler, the text id of what it says or both, and where a dialog is
/// named, only on that one. A battle is given up only once troops have landed (the button says so then), which leaves
/// a battle to replay.
struct Leading {
    SceneMode towards;
    std::string_view handler, text;
    std::string_view dialog = {};
    /// Home at once, with no question or result on the way.
    bool straight = false;
    /// On the way to an army that fills the camps, which a battle waits for.
    bool trains = false;
};
constexpr std::array kLeadingOn{
    // A barrack's "Train" opens its dialog, whose troop icons train and whose step leads on to the next barrack.
    Leading{.towards = SceneMode::ServerBattle, .handler = "OnBtnTraining", .text = "TID_HUD_TRAIN", .trains = true},
    Leading{.towards = SceneMode::ServerBattle,
            .handler = "OnBtnTraining",
            .dialog = Game::UI::kBarrackDialog,
            .trains = true},
    Leading{.towards = SceneMode::ServerBattle,
            .handler = "OnBtnGoRight",
            .dialog = Game::UI::kBarrackDialog,
            .trains = true},
    Leading{.towards = SceneMode::ServerBattle, .handler = "showBattleDlg"},
    Leading{.towards = SceneMode::ServerBattle, .text = "TID_FIND_MATCH"},
    Leading{.towards = SceneMode::Replay, .handler = "showLogDlg"},
    Leading{.towards = SceneMode::Replay, .text = "TID_ATTACK_LOG", .dialog = Game::UI::kDefenseLogDialog},
    Leading{.towards = SceneMode::Replay, .text = "TID_BUTTON_REPLAY"},
    // A row of the players' ranking offers a visit.
    Leading{.towards = SceneMode::Visit, .handler = "showRankDlg"},
    Leading{.towards = SceneMode::Visit, .handler = "OnBtnTab", .text = "TID_SOCIAL_TAB_PLAYERS"},
    Leading{.towards = SceneMode::Visit, .text = "TID_VISIT_BUTTON"},
    Leading{.towards = SceneMode::Home, .text = "TID_SURRENDER_BUTTON"},
    Leading{.towards = SceneMode::Home, .handler = "OnBtnOK", .dialog = Game::UI::kConfirmDialog},
    Leading{.towards = SceneMode::Home, .text = "TID_BUTTON_HOME", .straight = true},
    Leading{.towards = SceneMode::Home, .text = "TID_HUD_GO_HOME", .straight = true},
};

Game::Battle::BattleManager& battle() {
    return *Game::Battle::BattleManager::sharedInstance();
}

const char* nameOf(SceneMode mode) {
    for (const auto& [away, name] : kAwayFromHome)
        if (away == mode)
            return name;
    return "missions";
}

bool isBattle(SceneMode mode) {
    return mode == SceneMode::ServerBattle || mode == SceneMode::LocalBattle;
}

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
    /// A troop may come out of training between the two looks, which changes only the troops.
    bool training = false;
};

/// Whether the troop at the head of a barrack's queue finds room in the camps, so that it may come out of training at
/// any moment. Without room it waits there, and the rest of the queue behind it.
bool troopMayComeOut(GameDriver& game) {
    const auto& village = game.village();
    const int room = village.MaxUnitOfTroopHousing() - village.UnitOfTroopHousing();
    return std::ranges::any_of(village.buildings(), [&](const auto& building) {
        if (building->typeName() != "Barrack" || !building->IsTraining())
            return false;
        const auto& head = game.model().characterConfigOfName(building->TrainingCharacters().front().type());
        return !head || head->housingSpace() <= room;
    });
}

Village villageOf(GameDriver& game) {
    Village seen;
    auto& village = game.village();
    for (const auto& building : village.buildings()) {
        const auto& info = building->info();
        seen.buildings.emplace_back(building->id(), building->typeName(), building->level(), info.position().x(),
                                    info.position().y(), building->status());
        const bool nearlyDone = building->isUnderWork() && building->UpdateRemainTime() < kSettlingSeconds;
        // A spell forge sends the orders of its last seconds only after the player has left its dialog a while.
        const bool forge = building->typeName() == "Spell Forge";
        seen.settling = seen.settling || nearlyDone || building->IsResearching() || (forge && building->IsTraining());
    }
    seen.training = troopMayComeOut(game);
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
        firstDropBy = Seconds(between(0.1, 0.5) * played.count());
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

    /// On the way home in short steps, so that the way is timed to the moment that the village is back.
    void play(Seconds time) {
        for (Seconds left = time; left > 0s;) {
            const Seconds step = wayHomeSince ? std::min(left, kLook) : left;
            game.advance(step);
            clock += step;
            left -= step;
            lookForHome();
        }
    }

    void lookForHome() {
        if (wayHomeSince && villageInSight()) {
            note("home again after " + std::to_string((clock - *wayHomeSince).count()) + " s");
            wayHomeSince.reset();
        }
    }

    /// The first of the buttons on the way that this one is, where it is wanted; else null.
    const Leading* leading(engine::MenuItem& button, const std::function<bool(const Leading&)>& wanted) const {
        const auto* dialog = dynamic_cast<const Game::UI::CCDialog*>(game.topDialog());
        const std::vector<std::string> texts = game.texts(button);
        const auto found = std::ranges::find_if(kLeadingOn, [&](const Leading& leading) {
            if (!wanted(leading) || (!leading.dialog.empty() && (!dialog || dialog->layoutName() != leading.dialog)))
                return false;
            return (leading.handler.empty() || button.getHandlerName() == leading.handler) &&
                   (leading.text.empty() || std::ranges::count(texts, Utilities::getStringByTID(leading.text)) > 0);
        });
        return found == kLeadingOn.end() ? nullptr : &*found;
    }

    bool leadsOn(engine::MenuItem& button) const {
        // Home only from where the errand did not lead, or once the errand has been done there. The camps are filled
        // whenever they have room (a greyed troop icon has none left in its barrack), and a battle waits for them.
        return leading(button, [this, &button](const Leading& leading) {
            if (leading.trains)
                return roomToTrain() && button.getUserData() != Game::UI::army::kGreyedMark;
            if (leading.towards == SceneMode::ServerBattle && !armyReady())
                return false;
            return leading.towards == kErrands[errand] ||
                   (leading.towards == SceneMode::Home && scene() != SceneMode::Home && scene() != kErrands[errand]);
        });
    }

    void press(engine::MenuItem& button) {
        const std::vector<std::string> texts = game.texts(button);
        note("button " + std::string(button.getHandlerName()) + (texts.empty() ? "" : " " + texts.front()));
        if (!wayHomeSince && scene() != SceneMode::Home &&
            leading(button, [](const Leading& leading) { return leading.straight; })) {
            wayHomeSince = clock;
            note("on the way home");
        }
        game.tap(button);
        clock += 4 * GameDriver::kFrame;
    }

    void tapAnyButton() {
        const std::vector<engine::MenuItem*> shown = game.pressableButtons();
        if (!shown.empty())
            press(*shown[chance(int(shown.size()))]);
    }

    /// Presses a button on the way to a battle, a replay or a visit, or back home. Where none shows, a row of a list
    /// may lead to a visit, a barrack to an army, and a dialog that offers neither is left with the back key; an army
    /// in training is waited for.
    void leadOn() {
        std::vector<engine::MenuItem*> leading;
        const auto look = [&] {
            leading.clear();
            std::ranges::copy_if(game.pressableButtons(), std::back_inserter(leading),
                                 [this](engine::MenuItem* button) { return leadsOn(*button); });
        };
        look();
        // A dialog fills its list a moment after it opens.
        if (leading.empty() && game.topDialog()) {
            play(kListFilling);
            look();
        }
        // Whatever the errand, the army is trained again at home once the camps have room, as a player does on his
        // way to a visit or a replay, so that it is ready, or nearly, by the next battle.
        const bool toABarrack = roomToTrain() && !game.topDialog();
        engine::MenuItem* chosen = leading.empty() ? nullptr : leading[chance(int(leading.size()))];
        if (toABarrack && (!chosen || chance(2) == 0))
            tapABarrack();
        else if (chosen && isTroopIcon(*chosen))
            train(*chosen);
        else if (chosen)
            press(*chosen);
        else if ((kErrands[errand] != SceneMode::Visit || !tapAnyRow()) && game.topDialog())
            pressBack();
        else if (kErrands[errand] == SceneMode::ServerBattle && !armyReady()) {
            note("wait for the army: " + troopsAtHome() + ", " + std::to_string(game.village().UnitTraining()) +
                 " in training");
            play(Seconds(between(1, 10)));
        }
    }

    /// The barracks that can train, which are the ones whose dialog opens.
    std::vector<const GameDriver::Building*> barracks() const {
        std::vector<const GameDriver::Building*> found;
        for (const auto& building : game.village().buildings())
            if (building->typeName() == "Barrack" && building->isNormal())
                found.push_back(building.get());
        return found;
    }

    /// At home, where the village is the player's own: whether the army is all that the camps hold, which is when the
    /// troop at the head of no barrack's queue finds room in them any more (it waits there for room, and the rest of
    /// the queue behind it), or when nothing trains and the camps are full.
    bool armyReady() const {
        if (!villageInSight())
            return true;
        const auto& village = game.village();
        const int room = village.MaxUnitOfTroopHousing() - village.UnitOfTroopHousing();
        for (const GameDriver::Building* barrack : barracks()) {
            const auto& queue = barrack->TrainingCharacters();
            const auto& head = queue.empty() ? nullptr : game.model().characterConfigOfName(queue.front().type());
            if (head && head->housingSpace() <= room)
                return false;
        }
        return room <= 0 || village.UnitTraining() > 0;
    }

    /// Whether the camps have room for more than the barracks are training, and a barrack room for more in its queue.
    bool roomToTrain() const {
        if (!villageInSight())
            return false;
        const auto& village = game.village();
        const bool queueRoom = std::ranges::any_of(barracks(), [](const GameDriver::Building* barrack) {
            return barrack->UnitTraining() < barrack->MaxUnitProduction();
        });
        return queueRoom && village.UnitOfTroopHousing() + village.UnitTraining() < village.MaxUnitOfTroopHousing();
    }

    /// Taps a troop icon as a player does, until the camps or the barrack have no room for more of it, or something
    /// comes in front of its dialog (an offer to buy the elixir that it lacks).
    void train(engine::MenuItem& icon) {
        const engine::Node* dialog = game.topDialog();
        for (int taps = 0; taps < kMostTapsOnATroop && game.topDialog() == dialog && roomToTrain() &&
                           icon.getUserData() != Game::UI::army::kGreyedMark;
             ++taps)
            press(icon);
    }

    bool isTroopIcon(engine::MenuItem& button) const {
        const Leading* found = leading(button, [](const Leading& leading) { return leading.trains; });
        return found && found->dialog == Game::UI::kBarrackDialog && found->handler == "OnBtnTraining";
    }

    /// One of the barracks that can train, whose buttons then offer its dialog.
    void tapABarrack() {
        const std::vector<const GameDriver::Building*> found = barracks();
        if (found.empty())
            return;
        note("building Barrack");
        game.tapBuilding(*found[chance(int(found.size()))]);
        clock += 4 * GameDriver::kFrame;
    }

    /// A row of a list in the topmost dialog, where one is in sight; false when none is.
    bool tapAnyRow() {
        engine::Node* dialog = game.topDialog();
        std::vector<engine::Point> rows;
        for (Game::UI::CShopTableView* table : game.findAll<Game::UI::CShopTableView>()) {
            if (!dialog || !table->isShown() || !isUnder(*table, *dialog))
                continue;
            const engine::Point corner = table->convertToWorldSpace({});
            const engine::Point far =
                table->convertToWorldSpace({table->getContentSize().width, table->getContentSize().height});
            const engine::Rect sight{corner, {far.x - corner.x, far.y - corner.y}};
            for (const auto& row : table->GetTableItem()) {
                const engine::Point middle = row->convertToWorldSpace(row->getContentSize().center());
                if (row->isRunning() && row->isShown() && sight.contains(middle))
                    rows.push_back(middle);
            }
        }
        if (rows.empty())
            return false;
        note("row");
        game.tap(rows[chance(int(rows.size()))]);
        clock += 4 * GameDriver::kFrame;
        return true;
    }

    void pressBack() {
        note("back");
        game.pressBack();
        clock += 3 * GameDriver::kFrame;
    }

    static bool isUnder(const engine::Node& node, const engine::Node& root) {
        for (const engine::Node* above = &node; above; above = above->getParent())
            if (above == &root)
                return true;
        return false;
    }

    void tapAnyBuilding() {
        // Away from home the map shows another village than the local one.
        if (!game.isInGame() || game.model().sceneMode() != SceneMode::Home || game.village().buildings().empty())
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
            // The first "reload" dialog of a seed is turned down, so that every seed sees it come back.
            const bool first = dialog == "reload" && !reloadTurnedDown;
            const int button = first ? 2 : 1 + chance(2);
            reloadTurnedDown = reloadTurnedDown || first;
            note("native dialog " + dialog + ", button " + std::to_string(button));
            game.answerNativeDialog(dialog, button);
        }
        if (engine::Director::shared().hasEnded() || game.host().java().restartRequested()) {
            // Starting the game again is no way on from a lost connection that the game itself leaves unmended.
            EXPECT_FALSE(connectionLeftLost()) << "the player must start the game again to play on, seed " << seed;
            ++relaunches;
            note("launch");
            game.launch().waitForVillage();
        }
    }

    /// A fresh login must find what the client has, but for what is never sent: gems spent on obstacles, a clearing
    /// under way, and what was unsent when the connection dropped (a dropped connection logs in again anyway). Only at
    /// home: a visit, a battle or a replay empties the local village until the player is back. Never while a lost
    /// connection is left unmended, which the fresh login would hide.
    void checkAgreement() {
        if (!game.isInGame() || !game.nativeDialog().empty() || connectionLeftLost() ||
            game.model().sceneMode() != SceneMode::Home)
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
        if (!before.training && !after.training) {
            ++troopComparisons;
            EXPECT_EQ(after.troops, before.troops) << "seed " << seed;
        }
        EXPECT_EQ(after.gold, before.gold) << "seed " << seed;
        EXPECT_EQ(after.elixir, before.elixir) << "seed " << seed;
        EXPECT_EQ(after.darkElixir, before.darkElixir) << "seed " << seed;
        if (after.obstacles == before.obstacles && before.obstacles == obstaclesAtLogin) {
            EXPECT_EQ(after.gems, before.gems) << "seed " << seed;
        }
        obstaclesAtLogin = after.obstacles;
    }

    /// What the camps hold, of their room: "122/126".
    std::string troopsAtHome() const {
        if (!villageInSight())
            return "?";
        const auto& village = game.village();
        return std::to_string(village.UnitOfTroopHousing()) + "/" + std::to_string(village.MaxUnitOfTroopHousing());
    }

    /// A "reload" dialog that went away unanswered leaves a lost connection that nothing mends.
    static bool connectionLeftLost() { return AppGlobal::s_inst->reloadDialogShown; }

    /// The village is on the screen, with nothing in front of it but the dialogs and prompts of the game.
    bool villageInSight() const {
        return game.isInGame() && game.model().sceneMode() == SceneMode::Home && !game.behindClouds();
    }

    /// A battle against another player's village that has begun and not ended. A mission, which is fought against
    /// the content alone, does not count.
    bool inABattleUnderWay() const {
        return game.isInGame() && game.model().sceneMode() == SceneMode::ServerBattle && battle().isLive();
    }

    /// Whether the play has got to a battle, a replay and a visit.
    bool beenEverywhere() {
        return std::ranges::all_of(kAwayFromHome, [this](const auto& away) { return scenes[away.first] > 0; });
    }

    /// Home while at home (or loading), else the battle, replay or visit under way.
    SceneMode scene() const { return game.isInGame() ? game.model().sceneMode() : SceneMode::Home; }

    /// Whether the battle, replay or visit under way has got where the play heads for: troops landed in a live
    /// battle, a replay playing, another player's village in sight. The result of a battle or replay shows that it
    /// was fought or played, even one that began and ended between two looks. A mission counts once it has loaded.
    bool arrived(SceneMode now) const {
        const bool result = game.find<Game::UI::CCBattleResultDlg>();
        switch (now) {
            case SceneMode::ServerBattle: return (battle().isLive() && battle().isTroopPlaced()) || result;
            case SceneMode::Replay: return battle().isReplay() || result;
            case SceneMode::Visit:
                return game.model().currentSceneOwner()->userName() != game.model().selfUser()->userName() &&
                       !game.behindClouds();
            case SceneMode::LocalBattle: return true;
            default: return false;
        }
    }

    /// Counts each battle fought, replay played and village visited, and turns the play to its next errand once one
    /// is. A battle left before its result (a lost connection, say) leaves nothing to replay, so another one is fought.
    void countScenes() {
        const SceneMode now = scene();
        if (now != lastScene)
            counted = false;
        if (!counted && arrived(now)) {
            counted = true;
            ++scenes[now];
            note(std::string("one more of the ") + nameOf(now));
            if (now == SceneMode::ServerBattle) {
                longestWithoutBattle = std::max(longestWithoutBattle, clock - lastBattle);
                lastBattle = clock;
            }
            if (now == kErrands[errand])
                errand = (errand + 1) % int(kErrands.size());
        }
        if (now == SceneMode::ServerBattle)
            battleResultShown = battleResultShown || game.find<Game::UI::CCBattleResultDlg>();
        else if (lastScene == SceneMode::ServerBattle && !std::exchange(battleResultShown, false) &&
                 kErrands[errand] == SceneMode::Replay)
            errand = kBattleErrand;
        lastScene = now;
    }

    int seed = 1;
    Seconds played{};
    Seconds clock{};
    Seconds firstDropBy{};
    Seconds lastBattle{}, longestWithoutBattle{};
    std::optional<Seconds> wayHomeSince;
    bool reloadTurnedDown = false;
    std::mt19937 random;
    std::vector<std::string> history;
    std::size_t obstaclesAtLogin = 0;
    SceneMode lastScene = SceneMode::Home;
    int errand = 0;
    bool counted = false;
    bool battleResultShown = false;
    std::map<SceneMode, int> scenes;
    int checks = 0, comparisons = 0, troopComparisons = 0, relaunches = 0, drops = 0, dropsInBattles = 0, stays = 0;
};

TEST_F(Soak, RandomPlayNeverCrashesOrSticksAndALoginAgreesWithIt) {
    // The camps are full, so that the first battle need not wait for an army.
    game.start([](auto& player) { player.develop(3).fillStores().troops("Barbarian", 86).troops("Archer", 40); });
    obstaclesAtLogin = game.village().obstacles().size();
    Seconds lastPlaying{}, lastAtHome{};
    while (clock < played || (played >= kEverywhereFrom && !beenEverywhere() && clock < kEverywhereWithin)) {
        const auto& odds = game.topDialog() ? kOverADialog : isBattle(scene()) ? kInABattle : kOnAScreen;
        // Every seed loses its connection at least once, by a moment of its own in its first half; a seed of half an
        // hour or more also loses it in a battle under way in its second half.
        const bool dropDue =
            (drops == 0 && clock >= firstDropBy && game.isInGame() && !isBattle(scene())) ||
            (played >= kDropInABattleFrom && dropsInBattles == 0 && clock >= played / 2 && inABattleUnderWay());
        switch (dropDue ? Action::Drop : Action(std::discrete_distribution(odds.begin(), odds.end())(random))) {
            case Action::Button: tapAnyButton(); break;
            case Action::LeadOn: leadOn(); break;
            case Action::Row: tapAnyRow(); break;
            case Action::Building: tapAnyBuilding(); break;
            case Action::Tap:
                note("tap");
                game.tap(anywhere());
                clock += 4 * GameDriver::kFrame;
                break;
            case Action::Drag:
                game.drag(anywhere(), anywhere());
                clock += 8 * GameDriver::kFrame;
                break;
            case Action::Back: pressBack(); break;
            case Action::Play: play(Seconds(between(0.5, 10))); break;
            case Action::Stay: {
                // Now and then longer than the application stays in the background without starting again, where
                // that leaves some of the seed to play; never past its end. Time away keeps nobody from playing, and is
                // no play in which a battle is due.
                const Seconds left = (clock < played ? played : kEverywhereWithin) - clock;
                const bool restarts = chance(8) == 0 && left > 2 * kLongestStay;
                const Seconds away = std::min(restarts ? kLongestStay + 1s : Seconds(between(1, 30)), left);
                ++stays;
                note("away " + std::to_string(int(away.count())) + " s");
                game.stayAway(away);
                clock += away;
                lastPlaying += away;
                lastAtHome += away;
                lastBattle += away;
                if (wayHomeSince)
                    *wayHomeSince += away;
                break;
            }
            case Action::Drop:
                ++drops;
                dropsInBattles += inABattleUnderWay();
                note(inABattleUnderWay() ? "drop in a battle" : "drop");
                game.server.dropConnection();
                game.frames(1);
                break;
            case Action::Check: checkAgreement(); break;
        }
        answerTheHost();
        countScenes();

        if (game.isInGame() && !connectionLeftLost()) {
            lastPlaying = clock;
            if (game.model().sceneMode() == SceneMode::Home)
                lastAtHome = clock;
        }
        ASSERT_LT(clock - lastPlaying, kLongestReload) << "the player is kept from playing on, seed " << seed;
        ASSERT_LT(clock - lastAtHome, kLongestAway) << "the game sticks away from home, seed " << seed;
        lookForHome();
        ASSERT_LT(clock - wayHomeSince.value_or(clock), kLongestWayHome)
            << "the way home does not lead home, seed " << seed;
        ASSERT_LT(clock - lastBattle, kBattleEvery) << "no battle in ten minutes of play, seed " << seed;
    }
    answerTheHost();
    if (!game.isInGame())
        game.runUntil([&] { return game.isInGame() || !game.nativeDialog().empty(); }, kLongestAway, 250ms);
    answerTheHost();
    // The last check is made at home; a battle, a replay or a visit still under way is left by loading the village.
    if (game.isInGame() && game.model().sceneMode() != SceneMode::Home) {
        note("home");
        game.restart();
    }
    checkAgreement();
    longestWithoutBattle = std::max(longestWithoutBattle, clock - lastBattle);
    std::cout << "seed " << seed << ": " << clock.count() << " s played, ";
    for (const auto& [away, name] : kAwayFromHome)
        std::cout << scenes[away] << ' ' << name << ", ";
    std::cout << scenes[SceneMode::LocalBattle] << " missions, " << drops << " drops (" << dropsInBattles
              << " in battles under way), " << stays << " stays away, " << relaunches << " starts again, " << checks
              << " logins checked, " << comparisons << " compared (" << troopComparisons << " with their troops), "
              << int(longestWithoutBattle.count()) << " s of play at most without a battle, " << troopsAtHome()
              << " troops at home\n";
    EXPECT_GT(comparisons, 0) << "no login was compared with the client, seed " << seed;
    if (played >= kEverywhereFrom) {
        for (const auto& [away, name] : kAwayFromHome)
            EXPECT_GT(scenes[away], 0) << "no " << name << " in "
                                       << int(std::max(played, kEverywhereWithin).count() / 60)
                                       << " minutes of play, seed " << seed;
    }
    if (played >= kDropInABattleFrom) {
        EXPECT_GT(dropsInBattles, 0) << "no connection was dropped in a battle under way, seed " << seed;
    }
    // Warnings are allowed here; crashes, hangs and disagreement are not.
    std::map<std::string, int> warnings;
    for (const std::string& warning : game.takeWarnings())
        ++warnings[warning.substr(0, warning.find('\n'))];
    for (const auto& [warning, count] : warnings)
        std::cout << "  " << count << " x " << warning << '\n';
}

}  // namespace
}  // namespace kro::Testing
