#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <tuple>
#include <vector>

#include "Components/Common/GameComponent.h"
#include "Engine/Base/Random.h"
#include "Engine/Nodes/MenuItem.h"
#include "Engine/Nodes/TextHolder.h"
#include "KroFramework/Utilities/Texts.h"
#include "LocalServer/PlayerEditor.h"
#include "Model/Config/ServerTypes.h"
#include "Model/GameModel.h"
#include "Model/ModelNames.h"
#include "Scene/Game/Map/BuildingInfo.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Battle/BattleUILayer.h"
#include "Scene/Game/UI/Battle/PlaybackUILayer.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/Army/CCBarrackDlg.h"
#include "Scene/Game/UI/Dialogs/Army/CCCharacterInfoDlg.h"
#include "Scene/Game/UI/Dialogs/Army/CCLaboratoryDlg.h"
#include "Scene/Game/UI/Dialogs/Battle/CCBattleResultDlg.h"
#include "Scene/Game/UI/Dialogs/Battle/CCLogDlg.h"
#include "Scene/Game/UI/Dialogs/Generic/CCUseGemsDlg.h"
#include "Scene/Game/UI/Dialogs/Shop/CCShopDlg.h"
#include "Scene/Game/UI/Dialogs/Union/CCAllianceDlg.h"
#include "Scene/Game/UI/Dialogs/Union/CCJoinDlg.h"
#include "Scene/Game/UI/Guide/CCGuiderLayer.h"
#include "Scene/Game/UI/Guide/CCGuiderMgr.h"
#include "Scene/Game/UI/control/CShopTableView.h"
#include "Tests/Support/BattleSteps.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/GuideSteps.h"
#include "Tests/Support/Members.h"
#include "Tests/Support/ProtocolClient.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using namespace Game;
using engine::MenuItem;
using Model::ResourceType;

/// What a village holds, in the server's terms: resources by type, buildings as (type, level, x, y), the army and
/// the research levels by kind, and the union.
struct Village {
    std::map<int, int> resources;
    std::multiset<std::tuple<int, int, int, int>> buildings;
    std::map<int, std::pair<int, int>> army;  ///< Level and amount.
    std::map<int, int> research;
    std::string unionId;

    bool operator==(const Village&) const = default;
};

void PrintTo(const Village& village, std::ostream* out) {
    *out << "resources";
    for (const auto& [type, amount] : village.resources)
        *out << ' ' << type << ':' << amount;
    *out << "; buildings";
    for (const auto& [type, level, x, y] : village.buildings)
        *out << ' ' << type << '/' << level << '@' << x << ',' << y;
    *out << "; army";
    for (const auto& [type, troop] : village.army)
        *out << ' ' << type << '/' << troop.first << 'x' << troop.second;
    *out << "; research";
    for (const auto& [type, level] : village.research)
        *out << ' ' << type << '/' << level;
    *out << "; union " << village.unionId;
}

constexpr std::array kResourceTypes{1, 2, 4};
constexpr int kRecruits = 5;
/// Where the owl's speech is tapped away.
constexpr engine::Point kOwlSpeech{825, 490};

/// A reload makes the guide anew, so it is asked for each time.
const UI::CCGuiderMgr& currentGuide() {
    return *UI::CCGuiderMgr::sharedInstance();
}

class WholeGame : public Scenario {
protected:
    WholeGame() {
        if (const char* language = std::getenv("KRO_LANGUAGE"))
            game.options.java.language = language;
    }

    /// The shown button with that tag, as the shop's rows and tabs are.
    MenuItem& tagged(int tag) const {
        for (MenuItem* item : game.findAll<MenuItem>())
            if (item->getTag() == tag && item->isShown())
                return *item;
        throw std::runtime_error("no button " + std::to_string(tag) + " shows");
    }

    /// The row of the list on top that has a label of that text.
    engine::Node& rowShowing(std::string_view text) const {
        const std::function<bool(const engine::Node&)> shows = [&](const engine::Node& node) {
            const auto* label = dynamic_cast<const engine::TextHolder*>(&node);
            return (label && label->getString() == text) ||
                   std::ranges::any_of(node.getChildren(), [&](const auto& child) { return shows(*child); });
        };
        if (auto* table = game.find<UI::CShopTableView>())
            for (const auto& row : table->GetTableItem())
                if (shows(*row))
                    return *row;
        throw std::runtime_error("no row shows " + std::string(text));
    }

    template <class Page>
    bool isOnTop() const {
        return dynamic_cast<Page*>(UI::currentUI()->getCurrentDialog()) != nullptr;
    }

    template <class Page>
    void waitForPage(const char* what) {
        game.runUntil([this] { return isOnTop<Page>(); }, 5s).advance(0.5s).settle().advance(0.2s);
        if (!isOnTop<Page>())
            throw std::runtime_error(std::string("no ") + what);
    }

    /// Taps the building unless it is already the one selected, which a tap would let go.
    GameDriver& select(const std::string& name) {
        const auto& selected = Components::currentPlayground()->selectedBuildings();
        if (selected.empty() || selected.front()->objectId() != game.building(name).id())
            game.tapBuilding(name);
        // The bar takes no touch while it slides in.
        return game.advance(1s);
    }

    /// Lands that share of each kind in hand, at least one, left of the village.
    void land(int share) {
        BattleSteps battle(game);
        const Cell landing = BattleSteps::landingCell();
        std::map<std::string, int> army;
        for (const auto& kind : game.model().localUser()->characters())
            army[kind.type()] = std::max(1, kind.ids_size() / share);
        for (const auto& [kind, count] : army)
            for (int i = 0; i < count; ++i)
                battle.place(kind, landing);
    }

    /// The village as the client shows it.
    Village shown() {
        Village village;
        const auto& data = game.village();
        for (const int type : kResourceTypes)
            village.resources[type] = data.Resource(Model::Data::gGetModelResourceType(type));
        for (const auto& building : data.buildings()) {
            const auto& info = building->info();
            village.buildings.emplace(info.type_id(), info.level(), info.position().x(), info.position().y());
        }
        for (const auto& troop : data.troops())
            if (troop->count > 0)
                village.army[troop->typeId] = {troop->level, troop->count};
        // The server keeps a level for each kind that the player has had.
        const kro::ResUserData record = game.server.userData(game.uid());
        for (const kro::WeaponLevel& research : record.weapon_levels())
            village.research[research.weapon_id()] = data.WeaponLevel(research.weapon_id());
        village.unionId = game.model().unionData().id;
        return village;
    }

    /// The village as the server keeps it, with levels counted from 0 as the client counts them. The union is the
    /// one whose members list the player, as another player is told.
    Village stored() {
        Village village;
        const kro::ResUserData record = game.server.userData(game.uid());
        for (const int type : kResourceTypes)
            village.resources[type] = game.server.resource(game.uid(), type);
        for (const kro::Building& building : record.buildings())
            village.buildings.emplace(building.building_type_id(), building.level() - 1, building.position().posx(),
                                      building.position().posy());
        for (const kro::Troop& troop : record.troops())
            if (troop.amount() > 0)
                village.army[troop.weapon_id()] = {troop.weapon_level() - 1, troop.amount()};
        for (const kro::WeaponLevel& research : record.weapon_levels())
            village.research[research.weapon_id()] = research.weapon_level() - 1;
        village.unionId = unionListing(game.model().unionData().id);
        return village;
    }

    std::string unionListing(const std::string& unionId) {
        if (unionId.empty())
            return {};
        ProtocolClient onlooker(game.server.webUrl());
        game.server.edit(game.server.account("onlooker"), [](auto& player) { player.skipGuide().name("Onlooker"); });
        onlooker.logIn("onlooker");
        kro::ReqUnionMembers ask;
        ask.set_id(unionId);
        const auto members = onlooker.ask(FrameType::UnionMembers, ask).as<kro::ResUnionMembers>().members();
        const bool listed =
            std::ranges::any_of(members, [this](const auto& member) { return member.user_id() == game.uid(); });
        onlooker.logOut();
        return listed ? unionId : std::string();
    }

    int held(ResourceType type) const { return game.village().Resource(type); }
    /// The game server drops the connection, and the player answers the dialog that offers to load the village again.
    void loseTheConnection() {
        game.server.dropConnection(game.uid());
        game.answerNativeDialog("reload").waitForVillage().advance(1s);
    }
    const Model::BattleData& accounts() const { return *game.model().localUser()->battleData(); }
    int troops() const {
        int count = 0;
        for (const auto& kind : game.model().localUser()->characters())
            count += kind.ids_size();
        return count;
    }
};

TEST_F(WholeGame, ANewcomerPlaysTheWholeGameAndFindsItAgainAfterARestart) {
    game.startAsNewcomer();
    GuideSteps guide(game);
    guide.followThrough("Hazel");
    // Building: a laboratory from the shop's army page, placed where the shop puts it and built in half a minute.
    game.tapButton("showShopDlg_main").advance(0.4s);
    game.tap(tagged(UI::CCShopDlg::kArmyPage)).advance(0.5s).screenshot("whole-shop-army");
    game.tap(tagged(UI::CCShopDlg::kArmyPage + 3)).advance(0.5s).screenshot("whole-placing");
    for (MenuItem* item : game.findAll<MenuItem>())
        if (item->getHandlerName() == "doAction" && item->getTag() == 0 && item->isShown()) {
            game.tap(*item);
            break;
        }
    game.settle().advance(1s).screenshot("whole-lab-building");
    ASSERT_EQ(game.village().BuildingsNum("Laboratory"), 1);
    game.runUntil([this] { return game.building("Laboratory").isNormal(); }, 60s, 0.5s).advance(1s);
    game.screenshot("whole-lab-built");

    // Research: the barbarians' next level, in a minute and a half.
    select("Laboratory").tapButton("OnBtnResearch");
    waitForPage<UI::CCLaboratoryDlg>("laboratory");
    game.tap(memberOfDialog("btnBarbarian")).advance(0.5s).screenshot("whole-research");
    game.tap(memberOfDialog("btnUpgrade")).advance(0.5s).settle();
    game.screenshot("whole-researching").tapButton("OnBtnClose").advance(0.5s);

    // Training: the camps are filled at the barrack.
    const int room = game.village().MaxUnitOfTroopHousing() - game.village().UnitOfTroopHousing();
    select("Barrack").tapButton("OnBtnTraining");
    waitForPage<UI::CCBarrackDlg>("barrack");
    for (int i = 0; i < room; ++i)
        game.tap(memberOfDialog("btnBarbarian"));
    game.advance(0.5s).screenshot("whole-training").tapButton("OnBtnClose").advance(0.5s);
    game.runUntil(
        [this] { return game.village().UnitTraining() == 0 && game.village().CharacterLevel("Barbarian") == 1; }, 150s,
        0.5s);
    game.advance(1s).screenshot("whole-trained");
    EXPECT_EQ(game.village().CharacterLevel("Barbarian"), 1);

    // A mission: the second on the map, as the guide won the first.
    game.tapButton("showBattleDlg").advance(1s).screenshot("whole-map");
    game.tapButton("OnBtnBattle");
    guide.travel();
    ASSERT_EQ(game.model().sceneMode(), Model::SceneMode::LocalBattle);
    land(/*share=*/2);
    game.runUntil([this] { return game.find<UI::CCBattleResultDlg>() != nullptr; }, 240s);
    game.advance(2s).screenshot("whole-mission-result").tapButton("OnBtnBack");
    guide.comeHome();
    // The campaign task that the guide gave is done, and its prize is claimed.
    game.runUntil([this] { return game.showsText(Utilities::getStringByTID("TID_PROGRESS_TASK_DONE_TITLE")); }, 5s);
    const int gems = held(ResourceType::Gems);
    game.screenshot("whole-task-done").tapButton(Utilities::getStringByTID("TID_PROGRESS_CLAIM"));
    game.runUntil([&] { return held(ResourceType::Gems) > gems; }, 5s).advance(1s);

    // An attack on the weakest bot with the rest, which leaves a record to replay.
    game.server.setNextOpponent(game.server.bots().front());
    game.tapButton("showBattleDlg").advance(1s).screenshot("whole-battle-dialog").tapButton("OnBtnSearch");
    guide.travel();
    ASSERT_TRUE(game.find<UI::BattleUILayer>());
    land(/*share=*/1);
    game.runUntil([this] { return game.find<UI::CCBattleResultDlg>() != nullptr; }, 240s);
    ASSERT_TRUE(game.find<UI::CCBattleResultDlg>());
    const auto fought = std::tuple(accounts().resultStars, accounts().resultDestroyed);
    game.advance(2s).screenshot("whole-attack-result").tapButton("OnBtnBack");
    guide.comeHome();
    game.settle();

    // New troops train while the player watches the replay and finds a union.
    select("Barrack").tapButton("OnBtnTraining");
    waitForPage<UI::CCBarrackDlg>("barrack");
    for (int i = 0; i < kRecruits; ++i)
        game.tap(memberOfDialog("btnBarbarian"));
    game.tapButton("OnBtnClose").advance(0.5s);

    // Its replay from the attack log ends as the attack did.
    game.tapButton("showLogDlg").advance(1s).screenshot("whole-log");
    game.tapButton(Utilities::getStringByTID("TID_ATTACK_LOG")).advance(1s).screenshot("whole-attack-log");
    game.tapButton(Utilities::getStringByTID("TID_BUTTON_REPLAY"));
    guide.travel();
    ASSERT_TRUE(game.find<UI::PlaybackUILayer>());
    game.runUntil([this] { return game.find<UI::CCBattleResultDlg>() != nullptr; }, 240s);
    EXPECT_EQ(std::tuple(accounts().resultStars, accounts().resultDestroyed), fought);
    game.advance(1s).screenshot("whole-replay-result").tapButton("OnBtnBack");
    guide.comeHome();

    // A union: the open one that the search lists, joined at once.
    game.tapButton("OnBtnAlliance");
    waitForPage<UI::CCJoinDlg>("union search");
    game.screenshot("whole-unions");
    game.tap(rowShowing("Meadow Friends"));
    waitForPage<UI::CCAllianceDlg>("union page");
    game.screenshot("whole-union").tapButton("OnBtnJoin").settle().advance(0.5s);
    EXPECT_EQ(game.model().unionData().id, Server::kOpenUnion);
    game.screenshot("whole-joined");

    game.runUntil([this] { return game.village().UnitTraining() == 0; }, 30s, 0.5s).settle();
    EXPECT_EQ(troops(), kRecruits);

    // Each time the village came back the task list came with it; the tasks were told as new only the first time.
    const std::string hint = Utilities::getStringByTID("TID_KRO_TASKACCEPTED_HINT");
    std::vector<std::string> announced;
    std::ranges::copy_if(game.texts(), std::back_inserter(announced),
                         [&](const std::string& text) { return text.starts_with(hint.substr(0, hint.find('<'))); });
    EXPECT_TRUE(announced.empty()) << testing::PrintToString(announced);

    // After a restart the client shows what the server keeps, and both are what the player had before.
    const Village played = shown();
    const Village kept = stored();
    game.restart();
    EXPECT_EQ(played, kept);
    EXPECT_EQ(shown(), kept);
    EXPECT_EQ(kept.research.at(Model::Data::gGetTroopTypeID("Barbarian")), 1);
    EXPECT_EQ(kept.unionId, Server::kOpenUnion);
    EXPECT_EQ(kept.army.at(Model::Data::gGetTroopTypeID("Barbarian")).second, kRecruits);
    EXPECT_EQ(std::ranges::count(kept.buildings, Model::Data::gGetBuildingType("Laboratory"),
                                 [](const auto& building) { return std::get<0>(building); }),
              1);
    game.screenshot("whole-restarted");
}

TEST_F(WholeGame, AGuideThatFindsItsSpotTakenLetsTheBuildingBeMoved) {
    // As for a newcomer who left in the middle of the guide: its cannon stands where the guide puts the next one.
    game.server.prepareNewPlayers([](Server::PlayerEditor& player) { player.addBuilding("Cannon", 0, 50, 52); });
    game.startAsNewcomer();
    GuideSteps(game).followToTheMission("Hazel");
    EXPECT_EQ(game.village().BuildingsNum("Cannon"), 2);
    EXPECT_EQ(game.village().BuildingsNum("Barrack"), 1);
}

/// The guide in the other languages, whose words run longer or shorter: the same steps point at the same controls
/// and leave in view what the screens below must show.
class GuideInLanguages : public WholeGame, public testing::WithParamInterface<const char*> {};

TEST_P(GuideInLanguages, LeadsANewcomerThroughTheFirstBattle) {
    const std::string language = GetParam();
    game.options.java.language = language;
    game.startAsNewcomer();
    GuideSteps(game, "-" + language).followThrough("Hazel");
}

INSTANTIATE_TEST_SUITE_P(WholeGame, GuideInLanguages, testing::Values("CN", "RU"));

TEST_F(WholeGame, ALostConnectionInTheMiddleOfTheGuideBeginsItAgainAtTheWelcome) {
    game.startAsNewcomer().advance(1s);
    // The town hall's upgrade is started and finished, and the guide points at the shop when the connection drops.
    game.tap(kOwlSpeech).advance(1s).tapBuilding("Town Hall").advance(1s);
    game.tapButton("OnBtnUpgrade").advance(1s).tapButton("OnBtnUpgrade").advance(1s);
    game.tapButton("OnBtnImmediately").advance(1s);
    ASSERT_EQ(currentGuide().stepName(), "shop_main");
    loseTheConnection();

    // As after a start of the application: from the welcome, with nothing of the first run left over, to the end.
    EXPECT_EQ(currentGuide().stepName(), "welcome");
    game.screenshot("guide-after-reload");
    GuideSteps(game).followThrough("Hazel");
    EXPECT_EQ(game.building("Town Hall").level(), 2);

    game.restart().advance(2s);
    EXPECT_FALSE(currentGuide().isEnabled());
    EXPECT_EQ(game.find<UI::CCGuiderLayer>(), nullptr) << "a finished guide shows nothing after a reload";
    EXPECT_EQ(game.server.requests(FrameType::NewbieFinish).size(), 1U);
}

TEST_F(WholeGame, AfterALostConnectionAtTheRaidTheFirstTapOnUpgradeAfterBuyingGoldUpgrades) {
    game.startAsNewcomer();
    GuideSteps(game).followToTheRaid("Hazel");
    // The gold is spent elsewhere meanwhile, so that the town hall's next level costs more than is left.
    game.server.edit(game.uid(), [](Server::PlayerEditor& player) { player.gold(100); });
    loseTheConnection();

    game.tap(kOwlSpeech).advance(1s).tapBuilding("Town Hall").advance(1s);
    game.tapButton("OnBtnUpgrade").advance(1s).tapButton("OnBtnUpgrade").advance(1s);
    ASSERT_NE(game.find<UI::CCUseGemsDlg>(), nullptr) << "the missing gold is offered";
    game.tapButton("OnBtnFinishNow").settle().advance(1s).screenshot("guide-gold-bought-after-reload");
    EXPECT_GT(held(ResourceType::Gold), 100);
    game.tapButton("OnBtnUpgrade").settle();
    EXPECT_EQ(game.building("Town Hall").status(), Model::Data::BuildingStatus_Upgrading);
}

/// A newcomer who leaves after the guide's upgrade, once or more, meets the guide again from its start with the town
/// hall where it stands; the parameter is its level, counted from 0.
class GuideBegunAgain : public WholeGame, public testing::WithParamInterface<int> {};

TEST_P(GuideBegunAgain, AsksForAnUpgradeThatTheStoresHoldAndGemsMakeUp) {
    const int level = GetParam();
    game.server.prepareNewPlayers([level](Server::PlayerEditor& player) { player.level("Town Hall", level); });
    game.startAsNewcomer().advance(1s);
    const UI::CCGuiderMgr& guide = *UI::CCGuiderMgr::sharedInstance();
    game.tap(kOwlSpeech).advance(1s).tapBuilding("Town Hall").advance(1s);
    game.tapButton("OnBtnUpgrade").advance(1s);
    ASSERT_EQ(guide.stepName(), "upgrade_start");
    const int gems = held(ResourceType::Gems);
    // Not the prompt that the stores are too small: the offer of the gold that is lacking.
    game.tapButton("OnBtnUpgrade").advance(1s).screenshot("guide-again-" + std::to_string(level));
    game.tapButton("OnBtnFinishNow").settle().roundTrip().advance(1s);
    EXPECT_LT(held(ResourceType::Gems), gems);
    // The gems' dialog has moved the guide on already; the upgrade itself waits for the next press.
    game.tapButton("OnBtnUpgrade").settle().roundTrip();
    EXPECT_EQ(game.building("Town Hall").status(), Model::Data::BuildingStatus_Upgrading);
    EXPECT_EQ(game.building("Town Hall").level(), level);
    EXPECT_TRUE(guide.isEnabled());
}

// Town halls 3 and 4; the guide's first pass has the one of level 1 made level 2.
INSTANTIATE_TEST_SUITE_P(WholeGame, GuideBegunAgain, testing::Values(2, 3));

}  // namespace
}  // namespace kro::Testing
