/*
 * Plays the training, spell and laboratory dialogs through taps and holds, and checks the model,
 * the texts on screen and the requests that reached the server. A scenario first describes a
 * player to `game.start`, then opens a building's dialog and advances the game's time by hand.
 * After `game.restart` the first three classes of result, trained troops, brewed spells and
 * finished research, must still be there. `ArmyLooks` runs one more scenario per language and
 * compares the texts of each dialog with the lists in `kLooks`.
 */
#include "Engine/Application/GLView.h"
#include "Engine/Nodes/MenuItem.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Protocols/kro.pb.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/Army/CCCharacterInfoDlg.h"
#include "Scene/Game/UI/Dialogs/Army/CCLaboratoryDlg.h"
#include "Scene/Game/UI/Dialogs/Army/CCSpellsInfoDlg.h"
#include "Scene/Game/UI/Dialogs/Army/CCTrainingDlg.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Generic/CCConfirmDlg.h"
#include "Scene/Game/UI/Dialogs/Generic/CCUseGemsDlg.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/Members.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using namespace Game::UI;
using engine::MenuItem;

class Army : public Scenario {
protected:
    /// Opens a building's dialog as the home screen's buttons do.
    void open(const char* layout, const std::string& building) {
        openDialog(layout, {{PARAMETER_ENTITYPTR, entityOf(game.building(building).id())}});
        // Gives the dialog time to open before the test looks for its buttons. This half second
        // also counts towards training and research.
        game.advance(0.5s);
    }

    static std::shared_ptr<Core::Entity> entityOf(int objectId) {
        return Game::GameScene::currentScene()->playground()->getBuildingByObjectID(objectId);
    }

    // Throws when another dialog is on top, or none, since the cast then gives null. The tests use
    // it inside ASSERT_NO_THROW to check which dialog a tap has led to.
    template <class T>
    static T& dialog() {
        auto* shown = dynamic_cast<T*>(currentUI()->getCurrentDialog());
        if (!shown)
            throw std::runtime_error(std::string("the dialog on top is not a ") + typeid(T).name());
        return *shown;
    }

    // The centre is computed in the node's own coordinates and then converted, so it also holds
    // for nodes nested in others.
    static engine::Point middleOf(const engine::Node& node) {
        return node.convertToWorldSpace(node.getContentSize().center());
    }

    GameDriver& tapMember(const std::string& name) { return game.tap(memberOfDialog(name)); }

    /// The system takes the finger away, as when a call comes in.
    static void cancelTouch(engine::Point world) {
        engine::GLView& view = engine::GLView::shared();
        // World coordinates count upwards from the bottom and the view's downwards from the top,
        // so y is flipped before scaling: at a design height of 640, a world y of 600 becomes 40
        // times the scale.
        view.handleTouch(engine::TouchPhase::Cancelled, 0,
                         {world.x * view.getScaleX(), (view.getDesignSize().height - world.y) * view.getScaleY()});
    }

    // Looked up on each call and not kept, so the tests can go on using it after `game.restart`.
    const Game::Model::UserData& me() const { return *game.model().localUser(); }

    /// Whether the dialog on top shows that button in grey.
    static bool looksGrey(const std::string& name) {
        // A button whose face is not a Sprite counts as not grey.
        const auto* face = dynamic_cast<const Graphics::Sprite*>(memberOfDialog(name).getNormalImage());
        return face && face->isGray();
    }

    // Counts the finished units of one kind, not those still in a queue. A kind without an entry
    // counts as 0.
    int held(const std::string& unit, bool spell = false) const {
        for (const auto& kind : spell ? me().spells() : me().characters())
            if (kind.type() == unit)
                return kind.ids_size();
        return 0;
    }

    /// What the server was told to add to the queue of that building, in all.
    int sentToQueue(int buildingId) const {
        // What was taken out again must be balanced in these requests: two spells queued and one
        // cancelled have to add up to 1. Requests for other buildings are passed over.
        int amount = 0;
        for (const auto& request : game.server.requests(FrameType::CreateWeapon)) {
            kro::ReqCreateWeapon change;
            if (change.ParseFromString(request.body) && change.obj_id() == buildingId)
                amount += change.amount();
        }
        return amount;
    }
};

TEST_F(Army, AHeldButtonFillsTheQueueAndWhatIsLeftIsFinishedWithGemsAndKept) {
    game.start([](auto& player) { player.develop(3).level("Barrack", 0).fillStores().gems(500); });
    const int barrack = game.building("Barrack").id();
    const int atHome = held("Barbarian");
    open(kBarrackDialog, "Barrack");
    // The room for troops that this player's barrack can fill; the checks below count down from
    // it.
    const int capacity = 24;

    // Nothing happens for the first moments of a hold; then it trains faster and faster until the queue is full.
    const engine::Point barbarian = middleOf(memberOfDialog("btnBarbarian"));
    // The finger stays down until `touchUp`, and the button repeats as time advances. A tap would
    // queue a single Barbarian.
    game.stage.touchDown(barbarian);
    game.advance(0.5s);
    EXPECT_EQ(me().unitTraining(barrack), 0);
    game.runUntil([&] { return me().unitTraining(barrack) == capacity; }, 3s);
    // Half a second more with the finger still down: the repeating must stop at 24 and not run
    // past it.
    game.advance(0.5s).screenshot("barrack-full");
    game.stage.touchUp(barbarian);
    game.frames(2);
    EXPECT_EQ(me().unitTraining(barrack), capacity);
    // A full queue greys the button, and the mark in its user data is how that shows here. Once
    // some are taken out, the mark has to go again.
    EXPECT_EQ(memberOfDialog("btnBarbarian").getUserData(), army::kGreyedMark);

    // A tap takes one out; a hold takes more, until the system takes the finger away.
    tapMember("btnBarbarian_c");
    EXPECT_EQ(me().unitTraining(barrack), capacity - 1);
    // Found again after the tap, as the queue's button may have moved or been rebuilt.
    const engine::Point queued = middleOf(memberOfDialog("btnBarbarian_c"));
    game.stage.touchDown(queued);
    game.advance(1s);
    cancelTouch(queued);
    const int left = me().unitTraining(barrack);
    // The tap left 23, so fewer than 22 means that the hold took out at least two more and did not
    // count as just another tap.
    EXPECT_LT(left, capacity - 2);
    game.advance(1s);
    // The cancelled touch must stop the repeating as lifting the finger does; otherwise the queue
    // would go on shrinking.
    EXPECT_EQ(me().unitTraining(barrack), left);
    EXPECT_NE(memberOfDialog("btnBarbarian").getUserData(), army::kGreyedMark);
    // The first one may have come out of training meanwhile.
    const int trained = left + held("Barbarian") - atHome;

    const int gems = me().resources()->gems();
    tapMember("finishNow_btn").settle();
    EXPECT_LT(me().resources()->gems(), gems);
    EXPECT_EQ(me().unitTraining(barrack), 0);
    // Gems finish those still in the queue. Together with one that may have come out by itself
    // they make up `trained`, so nothing is lost or counted twice.
    EXPECT_EQ(held("Barbarian"), atHome + trained);
    // The server must have heard of the removals as well: 24 went in, and what it was told has to
    // add up to the smaller number that was kept.
    EXPECT_EQ(sentToQueue(barrack), trained);
    // With the queue empty there is nothing left to finish.
    EXPECT_FALSE(memberOfDialog("finishNow_btn").isShown());

    // The steps lead to another barrack or spell forge.
    game.tapButton("OnBtnGoRight").advance(0.5s);
    auto* next = dynamic_cast<CCTrainingDlg*>(currentUI()->getCurrentDialog());
    ASSERT_TRUE(next);
    // The step replaces the dialog; it does not put a second one on top of the first.
    EXPECT_EQ(game.findAll<CCDialog>().size(), 1u);

    // Starting afresh shows that the troops bought with gems were really kept, and that the queue
    // does not come back.
    game.restart();
    EXPECT_EQ(held("Barbarian"), atHome + trained);
    EXPECT_EQ(me().unitTraining(barrack), 0);
}

TEST_F(Army, MissingElixirIsBoughtAndTrainingWaitsWhileTheCampsAreFull) {
    // The buildings are removed first, so that exactly one barrack and one camp remain, both at
    // level 0. With 23 Barbarians at home there is room for one more.
    game.start([](auto& player) {
        player.develop(3).removeBuildings("Spell Forge").removeBuildings("Barrack").removeBuildings("Troop Housing");
        player.addBuilding("Barrack", 0);
        player.addBuilding("Troop Housing", 0);
        player.troops("Barbarian", 23).elixir(30).gems(100);
    });
    const int barrack = game.building("Barrack").id();
    open(kBarrackDialog, "Barrack");

    tapMember("btnBarbarian");
    // The 30 elixir pays for the Barbarian but not for the Archer as well, so this tap brings up
    // the offer to buy the rest with gems.
    tapMember("btnArcher").advance(0.3s);
    ASSERT_TRUE(dynamic_cast<CCUseGemsDlg*>(currentUI()->getCurrentDialog()));
    game.tapButton("OnBtnFinishNow").advance(0.3s);
    // Paying also carries out the tap that was held up: the Archer is in the queue without a
    // second tap.
    EXPECT_EQ(me().unitTraining(barrack), 2);
    // The 23 at home and the 2 in training make 25, one more than the camps hold. Queueing is
    // allowed all the same; it is the coming out that has to wait.
    EXPECT_TRUE(game.showsText("25/24"));

    // Troops that would find no room are not finished for gems.
    const int gems = me().resources()->gems();
    game.advance(1s);
    tapMember("finishNow_btn");
    EXPECT_EQ(me().resources()->gems(), gems);

    // The Barbarian takes the last place, 23 + 1 = 24, and the Archer behind it cannot come out,
    // which stops the queue.
    game.runUntil([&] { return game.showsText("Stopped"); }, 15s).screenshot("barrack-camps-full");
    EXPECT_TRUE(game.showsText("The army camps are full: training waits for room."));
    EXPECT_FALSE(memberOfDialog("finishNow_btn").isVisible());
    EXPECT_EQ(held("Barbarian"), 24);

    // With one barrack and no spell forge there is nowhere to step to.
    const Dialog* shown = currentUI()->getCurrentDialog();
    game.tapButton("OnBtnGoRight").advance(0.5s);
    EXPECT_EQ(currentUI()->getCurrentDialog(), shown);
}

TEST_F(Army, ASpellIsBrewedAndAnotherCancelledAfterAQuestion) {
    game.start([](auto& player) { player.develop(3).level("Spell Forge", 1).fillStores(); });
    const int forge = game.building("Spell Forge").id();
    open(kSpellForgeDialog, "Spell Forge");
    // Taken before the first spell is paid for, as the check of the refund starts from it.
    const int elixir = me().resources()->elixir();
    tapMember("btnLighningStorm");
    tapMember("btnHealingWave");
    game.advance(1s).screenshot("forge-brewing");
    EXPECT_EQ(me().unitTraining(forge), 2);
    // The barrack's dialog and this one word their texts differently, so no word about training
    // may turn up here.
    EXPECT_TRUE(game.showsText("Finish brewing"));
    EXPECT_FALSE(game.showsText("training"));

    // Taking a spell out asks first, unlike taking out a troop, and the question names the share
    // of the price that is given back.
    tapMember("btnHealingWave_c").advance(0.3s);
    ASSERT_TRUE(dynamic_cast<CCConfirmDlg*>(currentUI()->getCurrentDialog()));
    EXPECT_TRUE(game.showsText("50%"));
    game.tapButton("OnBtnOK").advance(0.3s);
    EXPECT_EQ(me().unitTraining(forge), 1);
    // The two spells cost 900 + 1000 elixir. Having more than the old stock less 1900 shows that
    // part of the price came back.
    EXPECT_GT(me().resources()->elixir(), elixir - 900 - 1000);

    // The second argument is the longest wait and the third the step, so the spell has 40 seconds
    // to be finished.
    game.runUntil([&] { return held("LighningStorm", true) == 1; }, 40s, 0.5s);
    EXPECT_TRUE(game.advance(0.5s).showsText("x1"));
    game.screenshot("forge-brewed");
    currentUI()->getCurrentDialog()->closeDialog(nullptr, {});
    game.advance(6s).settle();
    // Two were added and one was taken out, so the server's total has to be 1.
    EXPECT_EQ(sentToQueue(forge), 1);

    game.restart();
    EXPECT_EQ(held("LighningStorm", true), 1);
    // The cancelled spell must not appear after the restart, neither finished nor through a queue
    // that the server still remembers.
    EXPECT_EQ(held("HealingWave", true), 0);
}

TEST_F(Army, ATroopAndASpellAreResearchedOneAfterTheOther) {
    // Enough elixir for the troop's research, and not quite for the spell's.
    game.start([](auto& player) { player.develop(3).fillStores().elixir(4500).gems(500); });
    open(kLaboratoryDialog, "Laboratory");

    // In the laboratory a tap on a unit opens its description, and the research starts from there.
    tapMember("btnBarbarian").advance(0.5s);
    ASSERT_NO_THROW(dialog<CCCharacterInfoDlg>());
    // The dialog names the level to be reached. Levels are shown from 1 but counted from 0, so
    // this one is the `characterLevel` of 1 awaited below.
    EXPECT_TRUE(game.showsText("(2 lvl)"));
    game.screenshot("character-research");
    // The training cost is a price: its bar is not drawn in the green of the gains above it.
    const auto looksGreen = [this](const char* bar) {
        // One pixel in the middle of the bar is judged. Green has to exceed both red and blue by
        // more than 40: (60, 200, 60) passes, while the yellow (200, 200, 60) does not.
        const engine::Color4 colour = game.stage.pixel(middleOf(memberOfDialog<engine::Node>(bar)));
        return colour.g > colour.r + 40 && colour.g > colour.b + 40;
    };
    EXPECT_TRUE(looksGreen("progressbar2"));
    EXPECT_FALSE(looksGreen("progressbar3"));
    tapMember("btnUpgrade").advance(0.5s);
    // A research that starts closes the description and leads back to the laboratory; one that is
    // refused stays where it is. The checks below rely on this difference.
    ASSERT_NO_THROW(dialog<CCLaboratoryDlg>());
    EXPECT_TRUE(game.showsText("A research is under way"));
    // The other units turn grey while the one under research keeps its colours.
    EXPECT_TRUE(looksGrey("btnArcher"));
    EXPECT_FALSE(looksGrey("btnBarbarian"));
    game.screenshot("laboratory-busy");

    // While the laboratory is busy, another item's research cannot start. A lightning spell has two rows of values.
    tapMember("btnLighningStorm").advance(0.5s);
    ASSERT_NO_THROW(dialog<CCSpellsInfoDlg>());
    EXPECT_TRUE(memberOfDialog<engine::Node>("progressbar2").isShown());
    EXPECT_FALSE(memberOfDialog<engine::Node>("progressbar3").isShown());
    // With two rows the price is in the second, so here it is this bar that must not be green.
    EXPECT_FALSE(looksGreen("progressbar2"));
    game.screenshot("spell-research");
    tapMember("btnUpgrade").advance(0.5s);
    // The description is still on top, so the tap has started nothing.
    ASSERT_NO_THROW(dialog<CCSpellsInfoDlg>());
    game.tapButton("OnBtnBack").advance(0.5s);

    // Waits for the research to end by itself, without gems, for up to 100 seconds of game time.
    game.runUntil([&] { return me().characterLevel("Barbarian") == 1; }, 100s, 0.5s).advance(0.5s);
    EXPECT_TRUE(game.showsText("Choose a troop or spell to research"));
    EXPECT_FALSE(looksGrey("btnArcher"));

    // The missing elixir is bought with gems, and the research starts.
    tapMember("btnLighningStorm").advance(0.5s);
    const int gems = me().resources()->gems();
    tapMember("btnUpgrade").advance(0.3s);
    ASSERT_TRUE(dynamic_cast<CCUseGemsDlg*>(currentUI()->getCurrentDialog()));
    game.tapButton("OnBtnFinishNow").advance(0.5s);
    ASSERT_NO_THROW(dialog<CCLaboratoryDlg>());
    const int left = me().resources()->gems();
    // Gems were spent on the elixir. What is left is the base for the next check, so that the two
    // payments are not mixed up.
    EXPECT_LT(left, gems);
    // Pays a second time, now to finish the research at once instead of waiting for it.
    tapMember("finishNow_btn").settle().advance(0.5s);
    EXPECT_LT(me().resources()->gems(), left);
    EXPECT_EQ(me().characterLevel("LighningStorm"), 1);

    game.restart();
    EXPECT_EQ(me().characterLevel("Barbarian"), 1);
    EXPECT_EQ(me().characterLevel("LighningStorm"), 1);
}

/// What each dialog shows in one language: the names of the units, their values, and times in the language's units.
struct Looks {
    // Also goes into the names of the screenshots, which keeps one language from overwriting
    // another's.
    const char* language;
    std::vector<std::string> barrack, forge, laboratory, character, spell;

    // GoogleTest finds this by argument-dependent lookup and prints the language in its messages,
    // where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const Looks& looks, std::ostream* out) { *out << looks.language; }
};

// Each entry has to equal the whole text of some node, not a part of it. The countdowns depend on
// how long the scenario waits before reading them, so a changed wait there means changed texts
// here.
const Looks kLooks[] = {
    {.language = "EN",
     .barrack = {"Train troops", "1m34s", "11s"},
     .forge = {"Brew spells", "Brewing", "29s", "Spells ready: 1/3"},
     .laboratory = {"Laboratory", "A research is under way", "Fox Ranger (2 lvl)", "1m25s"},
     .character = {"Moon Moth (1 lvl)", "Healing per second:", "30", "Hit points:", "420", "Training time", "25s"},
     .spell = {"Healing Bloom (2 lvl)", "Total healing:", "18+6", "Brewing cost:", "1000+200", "Research time",
               "1m30s"}},
    {.language = "CN",
     .barrack = {"训练部队", "1分34秒", "11秒"},
     .forge = {"制造法术", "制造中", "29秒", "已有法术：1/3"},
     .laboratory = {"实验室", "研究进行中", "狐游侠（2级）", "1分25秒"},
     .character = {"月光蛾（1级）", "每秒治疗：", "30", "生命值：", "420", "训练时间", "25秒"},
     .spell = {"治愈之花（2级）", "总治疗量：", "18+6", "制造费用：", "1000+200", "研究时间", "1分30秒"}},
    {.language = "RU",
     .barrack = {"Обучение войск", "1м34с", "11с"},
     .forge = {"Варка заклинаний", "Варятся", "29с", "Готовые заклинания: 1/3"},
     .laboratory = {"Лаборатория", "Идёт исследование", "Лиса-следопыт (2 ур.)", "1м25с"},
     .character = {"Лунный мотылёк (1 ур.)", "Лечение в секунду:", "30", "Здоровье:", "420", "Время обучения", "25с"},
     .spell = {"Целебный цвет (2 ур.)", "Всего лечения:", "18+6", "Цена варки:", "1000+200", "Время исследования",
               "1м30с"}},
};

class ArmyLooks : public Army, public testing::WithParamInterface<Looks> {
protected:
    /// The texts of the dialog on top.
    std::vector<std::string> dialogTexts() const {
        // The cast crosses from the dialog interface to the node that implements it, and throws if
        // the dialog is not a node.
        return game.texts(dynamic_cast<engine::Node&>(*currentUI()->getCurrentDialog()));
    }
};

TEST_P(ArmyLooks, EveryDialogShowsItsUnits) {
    const Looks& looks = GetParam();
    const std::string language = looks.language;
    // Set before `start`, so that the game already comes up in this language.
    game.options.java.language = language;
    game.start([](auto& player) {
        player.develop(3).level("Spell Forge", 1).level("Laboratory", 0).researched("Barbarian", 2);
        player.fillStores().gems(500).troops("HealingWave", 1);
    });
    Game::Model::GameModel& model = game.model();
    const int barrack = game.building("Barrack").id();
    using Game::Model::CharacterType;
    // Queued through the model and not by taps, which fixes the order and the amounts: two each of
    // three kinds, then one each of four, so 10 units in 7 kinds.
    for (const auto type : {CharacterType::Giant, CharacterType::Archer, CharacterType::Barbarian})
        ASSERT_TRUE(model.CreateWeapon(barrack, type, 2));
    for (const auto type :
         {CharacterType::Goblin, CharacterType::Wizard, CharacterType::Balloon, CharacterType::Healer})
        ASSERT_TRUE(model.CreateWeapon(barrack, type, 1));
    ASSERT_TRUE(model.Research(game.building("Laboratory").id(), Game::Model::CharacterType::Archer));
    // The wait lets the dialog go before the next one is opened, so that `dialogTexts` reads the
    // right one.
    const auto close = [&] {
        currentUI()->getCurrentDialog()->closeDialog(nullptr, {});
        game.advance(0.3s);
    };

    // Of seven kinds in the queue the first five are shown, leftwards from the one in training; all are counted.
    open(kBarrackDialog, "Barrack");
    // With the half second in `open`, the times on show are read 1.5 seconds after opening.
    game.advance(1s).screenshot("barrack-" + language);
    std::vector<float> shown;
    for (const char* kind : {"Giant", "Archer", "Barbarian", "Goblin", "Wizard", "Balloon", "Healer"}) {
        const MenuItem& button = memberOfDialog("btn" + std::string(kind) + "_c");
        if (button.isVisible())
            shown.push_back(button.getPosition().x);
    }
    // Visible buttons are gathered in the order of the queue, so this checks their number, order
    // and places at once: five of them, 160 apart, with Balloon and Healer hidden.
    EXPECT_EQ(shown, (std::vector<float>{780, 620, 460, 300, 140}));
    EXPECT_TRUE(game.showsText("33/56"));
    EXPECT_THAT(dialogTexts(), testing::IsSupersetOf(looks.barrack));
    close();
    open(kSpellForgeDialog, "Spell Forge");
    // Starts a brew, whose remaining time is read a second later. The one spell shown as ready is
    // the HealingWave that the player was given at the start.
    tapMember("btnLighningStorm").advance(1s).screenshot("forge-" + language);
    EXPECT_THAT(dialogTexts(), testing::IsSupersetOf(looks.forge));
    close();
    open(kLaboratoryDialog, "Laboratory");
    // The research has been running since before the first dialog: the waits add up to 1.5 + 0.3 +
    // 1.5 + 0.3 + 1.5 = 5.1 seconds, and the time left on show reflects them all.
    game.advance(1s).screenshot("laboratory-" + language);
    EXPECT_THAT(dialogTexts(), testing::IsSupersetOf(looks.laboratory));
    close();
    // Opened for the barrack, this shows the Healer's present values and its training time. The
    // spell below is opened for the laboratory and shows the next level and the research time.
    openDialog(kCharacterInfoDialog, {{PARAMETER_CHARACTERINFO_NAME, std::string("Healer")},
                                      {PARAMETER_CHARACTERINFO_TYPE, 1},
                                      {PARAMETER_ENTITYPTR, entityOf(barrack)}});
    game.advance(0.5s).screenshot("character-" + language);
    EXPECT_THAT(dialogTexts(), testing::IsSupersetOf(looks.character));
    close();
    openDialog(kSpellsInfoDialog, {{PARAMETER_CHARACTERINFO_NAME, std::string("HealingWave")},
                                   {PARAMETER_CHARACTERINFO_TYPE, 3},
                                   {PARAMETER_CHARACTERINFO_CHARACTERTYPE, Game::Model::CharacterType::HealingWave},
                                   {PARAMETER_ENTITYPTR, entityOf(game.building("Laboratory").id())}});
    game.advance(0.5s).screenshot("spell-" + language);
    EXPECT_THAT(dialogTexts(), testing::IsSupersetOf(looks.spell));
}

// Runs the scenario once for each entry of `kLooks`, so a further language needs an entry there
// and no new test.
INSTANTIATE_TEST_SUITE_P(Languages, ArmyLooks, testing::ValuesIn(kLooks));

}  // namespace
}  // namespace kro::Testing
