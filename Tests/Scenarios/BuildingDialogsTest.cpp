/*
 * Drives the running game through its building dialogs and compares the texts on screen with
 * numbers worked out from the building configuration. The fixture's helpers open a dialog for one
 * building, gather its visible texts, build the list of texts that must be among them, and close
 * the dialog again. One test walks the village in three languages, at the developed levels and
 * again at level 0. Further tests follow single stories: an upgrade that is refused, started or
 * paid for with gems, and a mine whose store changes while its dialog is open. The game must be
 * started before a helper is used, as the helpers look into the current scene and village.
 */
#include <set>

#include "Components/ComponentNames.h"
#include "Engine/Nodes/BitmapLabel.h"
#include "Engine/Nodes/MenuItem.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/Config/BuildingConfigElement.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/Building/CCBuildingInfoDlg.h"
#include "Scene/Game/UI/Dialogs/Building/CCUpgradeDlg.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Generic/CCUseGemsDlg.h"
#include "Scene/Game/UI/control/CShopTableView.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/Trees.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using namespace Game;
using namespace Game::UI;
using Model::BuildingClass;
using Model::ResourceType;
using Stat = Model::LevelSpecifiedDataType;
using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;

/// The buildings that the screenshots show, in all three languages.
const std::set<std::string> kPictured{
    "Gold Mine",   "Cannon",          "Mine", "Wall", "Town Hall", "Troop Housing", "Barrack",
    "Spell Forge", "Worker Building", "Bow"};

// Takes the name by value so that the caller's string stays as it is. "Town Hall" becomes
// "Town-Hall", which keeps spaces out of the screenshot names.
std::string slug(std::string name) {
    std::ranges::replace(name, ' ', '-');
    return name;
}

// Walks the tree depth first and appends to the caller's vector, a parent's text before its
// children's. An invisible node ends the walk for its whole subtree, so a text counts only if its
// ancestors from the starting node down are visible too.
void collectTexts(const engine::Node& node, std::vector<std::string>& texts) {
    if (!node.isVisible())
        return;
    const auto* label = dynamic_cast<const engine::TextHolder*>(&node);
    // The cast gives null both for a root without a parent and for a parent that holds no text; in
    // either case the label's own text is kept.
    const auto* parent = dynamic_cast<const engine::TextHolder*>(node.getParent());
    // A stroked label draws its face with a child of the same text.
    if (label && !(parent && parent->getString() == label->getString()))
        texts.push_back(label->getString());
    for (const auto& child : node.getChildren())
        collectTexts(*child, texts);
}

class BuildingDialogs : public Scenario {
protected:
    static std::shared_ptr<Core::Entity> entityOf(int objectId) {
        return GameScene::currentScene()->playground()->getBuildingByObjectID(objectId);
    }

    /// One building of each name that the village has, by name.
    std::map<std::string, int> oneOfEach() const {
        // The emplace keeps the first building of a name and ignores later ones, so a village with
        // three cannons gives one entry, with the id of the first that buildings() lists.
        std::map<std::string, int> ids;
        for (const auto& building : game.village().buildings())
            ids.emplace(building->typeName(), building->id());
        return ids;
    }

    // A failed opening is recorded without ending the test, and the result may then be null.
    // Callers that go on to use the dialog should assert the pointer first. The 0.3 seconds let
    // the dialog appear before it is looked up by its type.
    template <class Dialog>
    Dialog* open(const char* layout, int objectId) {
        EXPECT_TRUE(openDialog(layout, {{PARAMETER_ENTITYPTR, entityOf(objectId)}}));
        game.advance(0.3s);
        return game.find<Dialog>();
    }

    /// With its close button.
    void close(const CCDialog* dialog) {
        // A null dialog skips only the tap, since there would be no button to press. Time still
        // passes and the warnings are still checked, so a warning raised while the dialog was open
        // fails the test here.
        if (dialog)
            game.tapButton("OnBtnClose");
        game.advance(0.3s);
        EXPECT_THAT(game.takeWarnings(), testing::IsEmpty());
    }

    /// The lines of defence information that a defence or a trap shows at that level.
    static std::vector<std::string> defenceTexts(const std::string& name, int level) {
        // Anything but a defence or a trap gives an empty list, which IsSupersetOf accepts for any
        // texts, so callers need not ask for the class first. The result holds the damage type
        // first, then the preferred target. The bow is picked out by name before its
        // PreferredTarget is looked at; for the others a filled PreferredTarget is the name of a
        // character, whose own title is expected.
        const auto& row = config(name);
        if (row.buildingClass() != BuildingClass::Defense && row.buildingClass() != BuildingClass::Trap)
            return {};
        std::string preferred = "TID_PREFERRED_TARGET_ANY";
        if (name == "Bow")
            preferred = "TID_PREFERRED_TARGET_BOW";
        else if (!row.PreferredTarget().empty())
            preferred = Model::GameModel::sharedInstance()->characterConfigOfName(row.PreferredTarget())->tid();
        const bool splash = row.levelInt(Stat::DamageRadius, level) > 0;
        return {Utilities::getStringByTID(splash ? "TID_INFO_DAMAGE_TYPE_AOE" : "TID_INFO_DAMAGE_TYPE_SINGLE"),
                Utilities::getStringByTID(preferred)};
    }

    /// The rows of the town hall's list of new buildings, each of which must hold the building's model.
    void expectRowModels(const CCUpgradeDlg* dialog, std::size_t count) const {
        // More than one table view may exist at a time, so each candidate's chain of parents is
        // climbed until the dialog turns up. Once a list is found, the condition of the inner loop
        // stops further searching.
        CShopTableView* list = nullptr;
        for (auto* found : game.findAll<CShopTableView>())
            for (const engine::Node* node = found; node && !list; node = node->getParent())
                if (node == dialog)
                    list = found;
        // A failed assertion returns from this helper alone; the caller goes on and closes the
        // dialog.
        ASSERT_TRUE(list);
        EXPECT_EQ(list->GetTableItem().size(), count);
        for (const auto& row : list->GetTableItem()) {
            // Only direct children of the row that are entities count as models. Exactly one is
            // wanted, so both an empty row and a row with a model left over from an earlier
            // filling would fail.
            const auto models = std::ranges::count_if(row->getChildren(), [&](const auto& child) {
                return dynamic_cast<const Core::Entity*>(child.get()) && child->getParent() == row.get();
            });
            EXPECT_EQ(models, 1);
        }
    }

    // A null node gives no texts, which lets callers pass the result of a search without checking
    // it. A lookup in a closed dialog then simply finds nothing.
    static std::vector<std::string> textsOf(const engine::Node* node) {
        std::vector<std::string> texts;
        if (node)
            collectTexts(*node, texts);
        return texts;
    }

    static const Model::BuildingConfigElement& config(const std::string& name) {
        return *Model::GameModel::sharedInstance()->buildingConfigOfName(name);
    }

    /// The statistics that both dialogs show of a kind of building, beside the hit points of all but the traps.
    static std::vector<Stat> statisticsOf(const std::string& name) {
        // Built once, at the first call, and shared by later calls. A building missing from this
        // table yields an empty list, so only its hit points and price are checked; a new kind
        // with statistics of its own needs an entry here.
        static const std::map<std::string, std::vector<Stat>> kStatistics{
            {"Gold Mine", {Stat::ResourceMax, Stat::ResourcePerHour}},
            {"Elixir Pump", {Stat::ResourceMax, Stat::ResourcePerHour}},
            {"Gold Storage", {Stat::MaxStoredGold}},
            {"Elixir Storage", {Stat::MaxStoredElixir}},
            {"Town Hall", {Stat::MaxStoredElixir, Stat::MaxStoredGold}},
            {"Troop Housing", {Stat::HousingSpace}},
            {"Spell Forge", {Stat::HousingSpace}},
            {"Mine", {Stat::Damage, Stat::DamageRadius, Stat::RearmCost}},
            {"Superbomb", {Stat::Damage, Stat::DamageRadius, Stat::RearmCost}},
        };
        // The class is asked before the table, so a defence expects damage alone, even if somebody
        // gave it an entry above.
        if (config(name).buildingClass() == BuildingClass::Defense)
            return {Stat::Damage};
        const auto found = kStatistics.find(name);
        return found != kStatistics.end() ? found->second : std::vector<Stat>{};
    }

    static bool hasHitpoints(const std::string& name) { return config(name).buildingClass() != BuildingClass::Trap; }

    /// What the information dialog must show of the building at its level. Stores show what they hold of their room.
    std::vector<testing::Matcher<std::string>> infoNumbers(const std::string& name, int level) const {
        // Builds matchers rather than plain strings, because the amount held in a store changes
        // with time and only the part after the slash is fixed. With 360 hit points, 9000 an hour
        // and room for 1500, a gold mine must show "360/360", a text ending in "/1500", and
        // "9000".
        const auto& row = config(name);
        const auto at = [&](Stat stat, int atLevel) { return std::to_string(row.levelInt(stat, atLevel)); };
        // The tables hold the radius in hundredths, so 150 becomes 1.5 before it is turned into
        // text.
        const auto tenths = [&](int atLevel) { return tenthsText(row.levelInt(Stat::DamageRadius, atLevel) / 100.0); };
        const int last = row.maxLevel();
        std::vector<testing::Matcher<std::string>> numbers;
        if (hasHitpoints(name))
            numbers.emplace_back(at(Stat::Hitpoints, level) + "/" + at(Stat::Hitpoints, level));
        for (const Stat stat : statisticsOf(name)) {
            switch (stat) {
                case Stat::Damage:
                case Stat::ResourcePerHour: numbers.emplace_back(at(stat, level)); break;
                case Stat::DamageRadius: numbers.emplace_back(tenths(level) + "/" + tenths(last)); break;
                case Stat::RearmCost: numbers.emplace_back(at(stat, level) + "/" + at(stat, last)); break;
                case Stat::HousingSpace:
                    // An army camp tells about the whole army.
                    numbers.emplace_back(
                        testing::EndsWith("/" + (name == "Troop Housing"
                                                     ? std::to_string(game.model().localUser()->maxUnitOfTroopHousing())
                                                     : at(stat, level))));
                    break;
                // ResourceMax and the two stored maxima end up here. A statistic newly added to
                // statisticsOf also lands here unless it gets a case of its own, and would then be
                // expected as a capacity behind a slash.
                default: numbers.emplace_back(testing::EndsWith("/" + at(stat, level))); break;
            }
        }
        return numbers;
    }

    /// The same for the upgrade dialog: each statistic with its rise to the next level, and the price.
    static std::vector<std::string> upgradeNumbers(const std::string& name, int level) {
        // The level must be below the building's last one, as the row of the next level is read
        // throughout; walkTheVillage skips the others.
        const auto& row = config(name);
        const auto rise = [&](Stat stat) {
            const int now = row.levelInt(stat, level);
            const int next = row.levelInt(stat, level + 1);
            // An unchanged statistic is expected as a bare number. With 360 now and 420 next, the
            // pair is made of 360 and the difference 60, not of 360 and 420.
            return next == now ? std::to_string(now) : pairText(now, "+", next - now);
        };
        const auto tenthsRise = [&] {
            const double now = row.levelInt(Stat::DamageRadius, level) / 100.0;
            const double next = row.levelInt(Stat::DamageRadius, level + 1) / 100.0;
            // Comparing the doubles for equality is exact enough here, because equal whole numbers
            // divided by 100.0 give equal results.
            return next == now ? tenthsText(now) : tenthsText(now) + "+" + tenthsText(next - now);
        };
        // A level's cost is stored with the level it leads to: for costs of 150 and 350, a
        // building at level 0 must show 350.
        std::vector<std::string> numbers{std::to_string(row.levelInt(Stat::BuildCost, level + 1))};
        if (hasHitpoints(name))
            numbers.push_back(rise(Stat::Hitpoints));
        for (const Stat stat : statisticsOf(name)) {
            if (name == "Town Hall")
                // The town hall's stores are not compared, only shown.
                numbers.push_back(std::to_string(row.levelInt(stat, level)));
            else
                numbers.push_back(stat == Stat::DamageRadius ? tenthsRise() : rise(stat));
        }
        return numbers;
    }

    /// Opens the information dialog of every building and trap, and the upgrade dialog of those that can be upgraded.
    void walkTheVillage(const std::string& when) {
        // The map is made afresh for each walk, so ids from before a restart are not reused. The
        // assertions inside the loop leave the whole walk, as a missing dialog would make the
        // following checks meaningless.
        for (const auto& [name, id] : oneOfEach()) {
            SCOPED_TRACE(name + " " + when);
            const int level = game.village().GetBuilding(id)->level();
            const auto& row = config(name);

            auto* info = open<CCBuildingInfoDlg>(kBuildingInfoDialog, id);
            ASSERT_TRUE(info);
            const std::vector<std::string> shown = textsOf(info);
            EXPECT_THAT(shown, IsSupersetOf(infoNumbers(name, level)));
            EXPECT_THAT(shown, IsSupersetOf(defenceTexts(name, level)));
            const std::string title = Utilities::getStringByTID(row.tid());
            // The worker building shows its bare title; the other titles go on with a bracket, so
            // only their beginning is compared.
            if (name == "Worker Building")
                EXPECT_THAT(shown, Contains(title));
            else
                EXPECT_THAT(shown, Contains(testing::StartsWith(title + " (")));
            if (kPictured.contains(name))
                game.screenshot("info-" + slug(name) + "-" + when);
            close(info);

            // Levels count from 0 and maxLevel is the last valid one. A building that has reached
            // it has no next level, and upgradeNumbers would read past the end of its row.
            if (level >= row.maxLevel())
                continue;
            auto* upgrade = open<CCUpgradeDlg>(kUpgradeDialog, id);
            ASSERT_TRUE(upgrade);
            EXPECT_THAT(textsOf(upgrade), IsSupersetOf(upgradeNumbers(name, level)));
            EXPECT_THAT(textsOf(upgrade), IsSupersetOf(defenceTexts(name, level)));
            // Players see levels counted from 1. A building at level 0 is shown as level 1, so its
            // upgrade must mention 2, which is level + 2.
            EXPECT_THAT(textsOf(upgrade), Contains(HasSubstr(std::to_string(level + 2))));
            if (kPictured.contains(name))
                game.screenshot("upgrade-" + slug(name) + "-" + when);
            if (name == "Town Hall")
                expectRowModels(upgrade, game.model().townhallLevels().newBuildings(level + 1).size());
            close(upgrade);
        }
    }
};

// A class of its own keeps the repetition to the one test that needs it: tests on the plain
// fixture run once, those on this one run once for each language.
class BuildingDialogsInEveryLanguage : public BuildingDialogs, public testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Languages, BuildingDialogsInEveryLanguage, testing::Values("EN", "CN", "RU"));

TEST_P(BuildingDialogsInEveryLanguage, EveryBuildingIsDescribedAtItsFirstAndLastLevel) {
    game.options.java.language = GetParam();
    game.start([](auto& player) { player.develop(4).removeObstacles().fillStores().troops("Archer", 10); });
    // Every building and trap of the tables stands in the village.
    std::vector<std::string> tables;
    for (const char* table : {"buildings.json", "traps.json"})
        for (const auto& [name, row] : *Core::ResourceManager::sharedInstance()->loadConfiguration(table))
            tables.emplace_back(name);
    std::vector<std::string> names;
    for (const auto& [name, id] : oneOfEach())
        names.push_back(name);
    // The names must match in both directions, whatever their order. A building added to the
    // tables but not placed in the village fails here, instead of being silently left out of the
    // walk.
    EXPECT_THAT(names, testing::UnorderedElementsAreArray(tables));
    walkTheVillage(std::string("last-") + GetParam());

    // The levels are changed on the server's side and the game is restarted before the second
    // walk, so the dialogs are opened on a village loaded anew. The names are copied into the
    // lambda before the edit begins.
    game.server.edit(game.uid(), [names = oneOfEach()](Server::PlayerEditor& player) {
        for (const auto& [name, id] : names)
            player.level(name, 0);
    });
    game.restart();
    walkTheVillage(std::string("first-") + GetParam());
}

}  // namespace
}  // namespace kro::Testing

namespace kro::Testing {
namespace {

class UpgradeDialog : public BuildingDialogs {
protected:
    // Opens the dialog directly, without selecting the building or pressing its button, so a story
    // can start at the dialog itself.
    CCUpgradeDlg* openUpgrade(const std::string& name) {
        return open<CCUpgradeDlg>(kUpgradeDialog, game.building(name).id());
    }

    bool isUpgrading(const std::string& name) const {
        return game.building(name).status() == Model::Data::BuildingStatus_Upgrading;
    }

    std::size_t upgradesSent() const { return game.server.requests(FrameType::Upgrade).size(); }
};

// Follows one player through a refused and an accepted upgrade. Both the button of a selected
// building and the one inside the dialog go by "OnBtnUpgrade", so the first tap opens the dialog
// and the second, made while it is open, asks for the upgrade.
TEST_F(UpgradeDialog, AnUpgradeStartedInTheDialogIsThereAfterARestart) {
    game.start([](auto& player) {
        player.develop(1).level("Town Hall", 0).level("Cannon", 0).level("Barrack", 0).fillStores();
    });

    // The player reaches both dialogs with the buttons that a selected building shows.
    game.tapBuilding("Cannon").tapButton("OnBtnInfo").advance(0.3s);
    ASSERT_TRUE(game.find<CCBuildingInfoDlg>());
    EXPECT_TRUE(game.showsText(Utilities::getStringByTID(config("Cannon").tid())));
    close(game.find<CCBuildingInfoDlg>());

    // The cannon's next level needs a bigger town hall, so its button is grey and does nothing.
    game.tapButton("OnBtnUpgrade").advance(0.3s);
    ASSERT_TRUE(game.find<CCUpgradeDlg>());
    EXPECT_TRUE(game.showsText("Needs a town hall of level 2"));
    game.tapButton("OnBtnUpgrade").advance(0.3s);
    // The dialog must still be there and no request may have gone out; together these show that
    // the grey button neither closes nor sends anything.
    EXPECT_TRUE(game.find<CCUpgradeDlg>());
    EXPECT_EQ(upgradesSent(), 0U);
    close(game.find<CCUpgradeDlg>());

    game.tapBuilding("Barrack").tapButton("OnBtnUpgrade").advance(0.3s);
    ASSERT_TRUE(game.find<CCUpgradeDlg>());
    EXPECT_FALSE(game.showsText("Needs a town hall"));
    // An accepted upgrade closes the dialog by itself, so close() is not called here. Settling
    // comes before the count of requests is read.
    game.tapButton("OnBtnUpgrade").advance(0.3s).settle();
    EXPECT_FALSE(game.find<CCUpgradeDlg>());
    EXPECT_TRUE(isUpgrading("Barrack"));
    EXPECT_EQ(upgradesSent(), 1U);

    // A status held only by the running scene would be lost in the restart. After that, 31 seconds
    // must be enough for the job to end and raise the barrack from level 0 to 1.
    game.restart();
    EXPECT_TRUE(isUpgrading("Barrack"));
    game.advance(31s, 1s);
    EXPECT_EQ(game.building("Barrack").level(), 1);
}

TEST_F(UpgradeDialog, MissingElixirIsBoughtFirstAndThenABusyWorkerIsFreedWithGems) {
    game.start([](auto& player) {
        player.develop(1).level("Town Hall", 0).level("Gold Mine", 0).elixir(50).gems(500);
        // Every one of the five workers is busy, and the barrack's job ends first.
        player.upgrading("Town Hall", 10min).upgrading("Barrack", 5min).upgrading("Elixir Pump", 10min);
        player.upgrading("Gold Storage", 10min);
    });
    // The call writes its answer into this variable. Starting from -1 makes the assertion fail if
    // nothing is written, as 0 is the value wanted.
    int idle = -1;
    game.village().WorkerBuildingNum(idle);
    ASSERT_EQ(idle, 0);

    // The dialog stays open behind both gem dialogs, so the second press below needs no reopening.
    openUpgrade("Gold Mine");
    game.tapButton("OnBtnUpgrade").advance(0.5s);
    ASSERT_TRUE(game.find<CCUseGemsDlg>());
    EXPECT_TRUE(game.showsText("300"));
    game.screenshot("upgrade-buy-elixir").tapButton("OnBtnFinishNow").advance(0.5s).settle();
    // The price is 350 and 50 are at hand, so the 300 missing are offered for gems and bring the
    // store to exactly 350. Buying does not start the upgrade; a second press is needed.
    EXPECT_EQ(game.village().Resource(ResourceType::Elixir), 350);
    EXPECT_FALSE(isUpgrading("Gold Mine"));

    // No worker is idle, so the second press offers to finish the shortest job.
    game.tapButton("OnBtnUpgrade").advance(0.5s);
    ASSERT_TRUE(game.find<CCUseGemsDlg>());
    game.screenshot("upgrade-free-worker").tapButton("OnBtnFinishNow").advance(0.5s).settle();
    // Paying once more does three things in a row: the barrack's job of five minutes ends before
    // the ten-minute ones, its worker takes on the mine, and the 350 elixir are spent, leaving 0.
    EXPECT_FALSE(game.find<CCUpgradeDlg>());
    EXPECT_TRUE(isUpgrading("Gold Mine"));
    EXPECT_FALSE(isUpgrading("Barrack"));
    EXPECT_EQ(game.village().Resource(ResourceType::Elixir), 0);
}

TEST_F(UpgradeDialog, APriceBeyondTheStoresOrTheGemsIsRefusedAndOneInAnotherResourceDoesNothing) {
    game.start([](auto& player) { player.develop(1).level("Gold Mine", 0).gems(100); });
    // The sample content has no such prices, so the mine is given each of them in turn for this story.
    const auto mine = game.model().buildingConfigOfName("Gold Mine");
    const Model::BuildingConfigElement original = *mine;
    // A shared pointer runs its deleter even when it holds null, which a unique pointer would not
    // do. The original row is therefore put back however the test is left. It is declared after
    // the copy and the pointer it uses, so it is destroyed before them.
    const std::shared_ptr<void> restore(nullptr, [&](void*) { *mine = original; });
    // Overwrites the row of the model in place, so it has to run before the dialog is opened. Only
    // the resource and the cost of level 1 vary; the rest is a complete row, since the assignment
    // replaces every field.
    const auto priceIn = [&](const std::string& resource, int cost) {
        Model::BuildingConfigElement priced;
        priced.initialize(*treeFromJson(R"({"model": "building.gold_mine", "TID": "TID_BUILDING_GOLD_MINE",
            "BuildingClass": "Resource", "BuildingW": 2, "BuildingH": 2, "BuildResource": ")" +
                                        resource + R"(", "BuildCost": [150, )" + std::to_string(cost) +
                                        R"(], "BuildTimeM": [0.25, 0.5], "TownHallLevel": [1, 1],
            "Hitpoints": [360, 420], "ResourcePerHour": [9000, 18000], "ResourceMax": [1500, 3500],
            "ExportName": ["gold_mine_1", "gold_mine_2"]})"));
        *mine = priced;
    };

    struct Price {
        const char* resource;
        int cost;
        /// The refusal shown, if any.
        const char* prompt;
    };
    // Dark elixir can be neither bought nor counted; no store holds that much gold; a hundred gems are too few.
    for (const auto& [resource, cost, prompt] :
         {Price{"DarkElixir", 350, ""}, Price{"Gold", 1'000'000, "TID_RESOURCE_CAP_FULL_GOLD"},
          Price{"Diamonds", 5'000, "TID_POPUP_NOT_ENOUGH_DIAMONDS_BUTTON"}}) {
        SCOPED_TRACE(resource);
        priceIn(resource, cost);
        openUpgrade("Gold Mine");
        game.tapButton("OnBtnUpgrade").advance(0.5s).settle();
        EXPECT_TRUE(game.find<CCUpgradeDlg>());
        EXPECT_FALSE(game.find<CCUseGemsDlg>());
        // Both refusals are tested in each round, so the wrong prompt fails as surely as a missing
        // one. For gold the first must be shown and the second must not; for dark elixir neither
        // may appear.
        for (const std::string_view refusal : {"TID_RESOURCE_CAP_FULL_GOLD", "TID_POPUP_NOT_ENOUGH_DIAMONDS_BUTTON"})
            EXPECT_EQ(game.showsText(Utilities::getStringByTID(refusal)), refusal == prompt) << refusal;
        EXPECT_FALSE(isUpgrading("Gold Mine"));
        EXPECT_EQ(upgradesSent(), 0U);
        EXPECT_EQ(game.village().Resource(ResourceType::Gems), 100);
        close(game.find<CCUpgradeDlg>());
        // A prompt left on screen would still be found by the next round's search: the one about
        // gold would fail the round for diamonds, where it must be absent.
        GameScene::currentScene()->clearPrompt();
        game.frames(2);
    }
}

}  // namespace
}  // namespace kro::Testing

namespace kro::Testing {
namespace {

TEST_F(BuildingDialogs, AStoneIsNamedAndAMineFillsWhileItsDialogIsOpen) {
    constexpr int kBlue = 2;
    game.start([](auto& player) { player.develop(2).stones(kBlue, 2, 1).produced("Gold Mine", 2000); });
    ASSERT_TRUE(game.model().MagicStone_Embed(kBlue, 2, game.building("Cannon").id()));
    game.settle();
    auto* cannon = open<CCBuildingInfoDlg>(kBuildingInfoDialog, game.building("Cannon").id());
    // The three parts must stand in the same text, not merely somewhere in the dialog. The stone
    // is embedded as level 2, counted from 0, and so is shown as 3.
    EXPECT_THAT(textsOf(cannon), Contains(testing::AllOf(HasSubstr("3 lvl"), HasSubstr("Sapphire"), HasSubstr("%"))));
    game.screenshot("info-stone");
    close(cannon);

    const int mine = game.building("Gold Mine").id();
    const int capacity = config("Gold Mine").levelInt(Stat::ResourceMax, game.building("Gold Mine").level());
    // Reads the dialog anew at each call. The text is known by its ending, and stoi stops at the
    // slash, so "2000/3500" gives 2000. A result of -1 means that no such text is visible, which
    // keeps it apart from an empty store's 0.
    const auto storedShown = [&] {
        for (const std::string& text : textsOf(game.find<CCBuildingInfoDlg>()))
            if (text.ends_with("/" + std::to_string(capacity)))
                return std::stoi(text);
        return -1;
    };
    open<CCBuildingInfoDlg>(kBuildingInfoDialog, mine);
    const int before = storedShown();
    game.advance(20s, 0.5s);
    EXPECT_GT(storedShown(), before);
    // The mine tells what it holds once a second or so.
    const int perSecond =
        config("Gold Mine").levelInt(Stat::ResourcePerHour, game.building("Gold Mine").level()) / 3600;
    // The label may lag behind the village, so two seconds of production are allowed: at 9000 an
    // hour the whole division gives 2 a second, and a difference of up to 4 passes.
    EXPECT_NEAR(storedShown(), game.village().GetBuilding(mine)->ResourceCurrent(ResourceType::Gold), 2 * perSecond);

    // News of another building changes nothing. An empty store hides the bar, which stays hidden as it fills again.
    const auto produce = [&](int id, int amount) {
        currentUI()->sendMessage(Model::Data::NOTIFY_BUILDING_RESOURCE_PRODUCE,
                                 {{Model::Data::PARAMETER_ID, id}, {Model::Data::PARAMETER_RESOURCE_AMOUNT, amount}});
        return storedShown();
    };
    // Finds the label by its ending and takes the first child of the label's parent as the bar, so
    // this depends on the order in which the layout lists its children. It also gives false when
    // no label matches; the amounts checked beside it show that the text is still there.
    const auto barShown = [&] {
        for (const auto* label : game.findAll<engine::BitmapLabel>())
            if (label->isShown() && label->getString().ends_with("/" + std::to_string(capacity)))
                return label->getParent()->getChildren().front()->isVisible();
        return false;
    };
    const int shown = storedShown();
    // The amount is 0 on purpose: a dialog that overlooked the id would show an empty store and
    // hide its bar, and both checks would fail.
    EXPECT_EQ(produce(game.building("Elixir Pump").id(), 0), shown);
    EXPECT_TRUE(barShown());
    EXPECT_EQ(produce(mine, 0), 0);
    EXPECT_FALSE(barShown());
    EXPECT_EQ(produce(mine, capacity), capacity);
    EXPECT_FALSE(barShown());
}

}  // namespace
}  // namespace kro::Testing
