#include "Around/AppGlobal.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Platform/KeyValueStore.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Config/MagicStoneConfig.h"
#include "Model/Progress/Achievement.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/CCDialog.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Progress/ProgressWidgets.h"
#include "Scene/Game/UI/Dialogs/Progress/Tasks/CCAchivementDlg.h"
#include "Scene/Game/UI/Dialogs/Progress/Tasks/CCTaskListDlg.h"
#include "Scene/Game/UI/control/CEditBoxX.h"
#include "Tests/Support/GameDriver.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;
using namespace Game::UI;
using Game::Model::ResourceType;
using Server::TaskStatus;

// Beside every dialog, and clear of the home screen's buttons.
constexpr engine::Point kOutside{5, 380};
constexpr int kRed = 1;
constexpr int kBlue = 2;
/// The protocol's numbers of the resources that the dialogs give.
constexpr std::array kResources{std::pair{ResourceType::Gold, 1}, std::pair{ResourceType::Elixir, 2},
                                std::pair{ResourceType::Gems, 4}};

class Progress : public Scenario {
protected:
    void open(const std::string& layout, Core::Parameters parameters = {}) {
        ASSERT_TRUE(openDialog(layout, std::move(parameters)));
        game.advance(0.5s);
    }

    bool isOpen() const { return currentUI() && currentUI()->getCurrentDialog(); }

    /// Closes whatever is open by touching beside it.
    void closeAll() {
        for (int tries = 0; tries < 4 && isOpen(); ++tries)
            game.tap(kOutside).advance(0.5s);
    }

    /// The grid cell of a stone, as it is shown now.
    engine::MenuItem* stoneCell(const std::string& colour, int level) const {
        for (engine::MenuItem* item : game.findAll<engine::MenuItem>())
            if (item->isShown() && stoneColourOf(item) == colour && item->getUserData() == level)
                return item;
        throw std::runtime_error("no cell of " + colour + " " + std::to_string(level));
    }

    /// Client and server agree on every resource.
    void expectSameAmounts() {
        game.settle();
        for (const auto& [type, serverType] : kResources)
            EXPECT_EQ(game.village().Resource(type), game.server.resource(game.uid(), serverType))
                << "resource " << serverType;
        const auto pack = game.server.userData(game.uid()).packitems();
        EXPECT_EQ(spareStones().size(), pack.size());
        for (const kro::PackItem& item : pack)
            EXPECT_EQ(spareStoneCount(Game::Model::MagicStoneTypeToString(item.type().id()), item.type().level()),
                      item.total() - item.used());
    }

    static int badge() { return CCTaskListDlg::numTaskUnfinished() + CCAchivementDlg::numAchivementOwned(); }

    /// What the home screen's embed button looks like: a label on each of its images.
    static engine::Ref<engine::MenuItem> embedButton() {
        const auto image = [] {
            const auto face = engine::make<engine::Node>();
            face->setContentSize({160, 160});
            face->addChild(engine::Label::create("", "Helvetica", 20), 0, 100);
            return face;
        };
        const engine::Ref<engine::MenuItem> button = engine::MenuItem::create(image(), image(), nullptr, nullptr);
        button->setContentSize({160, 160});
        return button;
    }

    static std::string buttonText(engine::MenuItem* button) {
        const auto* label =
            dynamic_cast<const engine::TextHolder*>(button->getNormalImage()->getChildByTag<engine::Node>(100));
        return label ? label->getString() : "";
    }
};

TEST_F(Progress, ThreeStonesMergeAndTheResultIsEmbeddedReplacedAndRemoved) {
    game.start([](auto& player) { player.develop(3).gems(500).stones(kRed, 0, 4).stones(kBlue, 0, 1); });
    game.server.rigMerges(true);
    open(kMergeStoneDialog);
    game.screenshot("merge");
    for (int stone = 0; stone < 3; ++stone)
        game.tap(*stoneCell("RED", 0));
    game.tap(*stoneCell("BLUE", 0));
    EXPECT_TRUE(game.frames(2).showsText(Utilities::getStringByTID("TID_KRO_MERGESTONE_NOFULL")));
    game.screenshot("merge-plate").tapButton("OnBtnMerge").advance(4s).screenshot("merge-done");
    EXPECT_EQ(spareStoneCount("RED", 1), 1);
    EXPECT_EQ(spareStoneCount("RED", 0), 1);
    expectSameAmounts();

    game.tapButton("OnBtnInfo").advance(0.5s).screenshot("stone-info");
    closeAll();

    const int cannon = game.building("Cannon").id();
    const engine::Ref<engine::MenuItem> hudButton = embedButton();
    const auto embedDialog = [&] {
        open(kEmbedStoneDialog,
             {{PARAMETER_CCNODE, static_cast<engine::Node*>(hudButton.get())}, {PARAMETER_OBJECTID, cannon}});
    };
    embedDialog();
    game.screenshot("embed");
    game.tap(*stoneCell("RED", 1)).advance(0.3s);
    EXPECT_EQ(buttonText(hudButton), Utilities::getStringByTID("TID_KRO_STONE_REPLACE"));
    game.tap(*stoneCell("BLUE", 0)).advance(0.3s);
    int type = 0, colour = 0, level = 0;
    ASSERT_TRUE(game.model().localUser()->haveAddonItems(cannon, type, colour, level));
    EXPECT_EQ(colour, kBlue);
    EXPECT_EQ(spareStoneCount("RED", 1), 1);
    closeAll();
    game.settle().restart();
    ASSERT_TRUE(game.model().localUser()->haveAddonItems(cannon, type, colour, level));
    EXPECT_EQ(colour, kBlue);

    // The home screen may hand its button over as a button as well as a node.
    open(kEmbedStoneDialog, {{Name(PARAMETER_CCNODE), boost::any(hudButton.get())}, {PARAMETER_OBJECTID, cannon}});
    hudButton->addChild(Utilities::getMagicStoneIcon("BLUE", 0), 0, 120)
        ->setUserObject(engine::make<StoneColour>("BLUE"));
    game.tapButton("OnBtnUpload").advance(0.3s);
    EXPECT_EQ(buttonText(hudButton), Utilities::getStringByTID("TID_KRO_STONE_EMBED"));
    closeAll();
    game.settle().restart();
    EXPECT_FALSE(game.model().localUser()->haveAddonItems(cannon, type, colour, level));
    EXPECT_EQ(spareStoneCount("BLUE", 0), 1);
    EXPECT_EQ(spareStoneCount("RED", 1), 1);
}

TEST_F(Progress, EveryKindOfTaskIsClaimedOnceAndTheBadgeFalls) {
    const int storages = Game::Model::Data::Achievement::GetID("TID_ACHIEVEMENT_GOLDSTORAGE_TITLE");
    game.start([&](auto& player) {
        player.develop(3)
            .task(Server::kFirstQuest, TaskStatus::Completed)
            .task(Server::kFirstErrand, TaskStatus::Completed)
            .task(Server::kDailyTask, TaskStatus::Completed)
            .achievement(storages, 4)
            .mileage(130);
    });
    const int before = badge();
    open(kTaskListDialog);
    game.screenshot("tasks").tapButton("OnTabClick").advance(0.5s).screenshot("achievements");
    // Two levels are reached, and the claim pays the higher one.
    const int gems = game.village().Resource(ResourceType::Gems);
    game.tapButton(Utilities::getStringByTID("TID_ACHIEVEMENT_CLAIM_BUTTON")).advance(0.5s);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(game.village().Resource(ResourceType::Gems) - gems, 25);
    EXPECT_TRUE(game.showsText(filledText("TID_ACHIEVEMENT_REWARD_CLAIMED", {{"<number>", "25"}})));

    open(kTaskCompletedDialog, {{PARAMETER_TASKID, Server::kFirstQuest}});
    game.screenshot("task-completed").tap(kOutside).advance(0.5s);
    open(kNpcTaskDialog, {{PARAMETER_TASKID, Server::kFirstErrand}});
    game.screenshot("npc-task").tapButton("OnBtnClaim").advance(0.5s);
    open(kDailyLoginDialog);
    game.screenshot("daily-login").tapButton("OnBtnClaim").advance(0.5s);
    open(kExpBoxDialog);
    game.screenshot("mileage").tapButton("OnBtnClaim").advance(0.5s).settle();
    EXPECT_EQ(game.village().userMileage().need_claim_level(), 2);
    EXPECT_LT(badge(), before);
    expectSameAmounts();

    // The second level is claimed elsewhere while the dialog still offers it: its button then gives nothing.
    open(kExpBoxDialog);
    game.model().ClaimGemMileage(2);
    game.settle();
    const std::size_t stones = spareStones().size();
    game.tapButton("OnBtnClaim").advance(0.5s).settle();
    EXPECT_EQ(spareStones().size(), stones);
    EXPECT_THAT(game.log.text(), testing::HasSubstr("didn't find the claim level!"));
    expectSameAmounts();

    game.restart();
    const auto* quest = game.model().tasks().GetTask(Server::kFirstQuest);
    EXPECT_TRUE(!quest || quest->status == Game::Model::Data::TaskStatus::Claimed);
    EXPECT_FALSE(game.model().tasks().GetTask(Server::kFirstErrand));
    EXPECT_TRUE(game.model().achievements().GetAchievement(storages).GetSubAchievement(0).rewarded);
    EXPECT_FALSE(game.village().userMileage().has_need_claim_level());
    EXPECT_LT(badge(), before);
}

TEST_F(Progress, SpinsLeaveClientAndServerWithTheSameAmounts) {
    game.start([](auto& player) { player.develop(4).gems(1000); });
    constexpr int kStar = Server::LocalServer::kStar;
    game.server.rigSpins({1, kStar, kStar, kStar});
    const auto spinAndClose = [&] { game.tapButton("OnBtnCommit").advance(0.5s).tap(kOutside).advance(1s); };
    open(kRouletteDialog);
    game.screenshot("roulette").tapButton("OnBtnCommit").advance(1s).screenshot("roulette-spin").advance(4s);
    game.screenshot("roulette-won");
    expectSameAmounts();

    // A star, the star closed early, and the third star, closed early too, with its bonus stone.
    game.tapButton("OnBtnCommit").advance(5s);
    spinAndClose();
    EXPECT_FALSE(isOpen());
    expectSameAmounts();
    open(kRouletteDialog);
    spinAndClose();
    expectSameAmounts();
    EXPECT_EQ(spareStoneCount("BLUE", 2), 1);

    open(kRouletteDialog);
    game.tapButton("OnBtnBatchCommit").advance(1s).screenshot("batch-roll");
    game.tapButton("OnBtnClose").advance(0.3s).screenshot("batch-roll-all");
    game.tapButton("OnBtnClose").advance(1s);
    closeAll();
    expectSameAmounts();
    const int gems = game.village().Resource(ResourceType::Gems);
    game.restart();
    EXPECT_EQ(game.village().Resource(ResourceType::Gems), gems);
}

TEST_F(Progress, CodesAreTakenOrRefusedAndSettingsHold) {
    game.start([](auto& player) { player.giftMail("A gift", "ACORN", {{Server::Award::kStone, kRed, 3}}); });
    game.roundTrip();
    const std::string friendCode = game.server.bots().front();
    std::string promotion;
    for (const kro::InboxItem& mail : game.model().inbox())
        if (mail.msg_type() == 3)
            promotion = mail.msg_attr();
    ASSERT_FALSE(promotion.empty());

    const auto typeInto = [&](const std::string& text) {
        game.tap(*game.find<CEditBoxX>());
        game.stage.type(text);
        game.frames(2);
    };
    open(kGiftCodeDialog, {{PARAMETER_PROMO_ID, promotion}});
    typeInto(" AC ORN\u3000");
    game.screenshot("gift-code").tapButton("OnBtnOK").advance(0.5s);
    EXPECT_FALSE(isOpen());
    game.settle();
    EXPECT_EQ(spareStoneCount("RED", 0), 3);

    open(kInviteCodeDialog);
    typeInto("nobody");
    game.tapButton("OnBtnOK").roundTrip().advance(0.3s);
    EXPECT_TRUE(game.showsText(Utilities::getStringByTID("TID_ADDED_0925_27")));
    game.screenshot("invite-code");
    closeAll();
    open(kInviteCodeDialog);
    typeInto(friendCode);
    game.tapButton("OnBtnOK").roundTrip().advance(0.5s);
    EXPECT_EQ(game.model().referral().referer, friendCode);
    EXPECT_GT(game.model().referral().status, 0);
    game.takeWarnings();
    closeAll();

    open(kSettingDialog);
    game.screenshot("settings").tapButton("OnBtnSoundON").tapButton("OnBtnMusicON");
    game.tapButton("OnBtnRussian").advance(0.5s).tapButton("OnBtnOK").waitForVillage();
    game.restart();
    EXPECT_EQ(AppGlobal::s_inst->getLanguage(), "RU");
    EXPECT_EQ(engine::KeyValueStore::shared().getInt("UD_KEY_EFFECT_ENABLE", 1), 0);
    EXPECT_EQ(engine::KeyValueStore::shared().getInt("UD_KEY_MUSIC_ENABLE", 1), 0);
    EXPECT_EQ(spareStoneCount("RED", 0), 3);
}

TEST_F(Progress, AChannelAccountIsBoundInChineseAndKeepsTheVillage) {
    game.options.java.channel = "KRO_CHANNEL_LINKTECH";
    game.options.java.language = "CN";
    game.start();
    const std::string uid = game.uid();
    std::string account;
    int platform = 0, savedAt = 0;
    const auto storedPlatform = [&] {
        AppGlobal::s_inst->GetLocalAccount(account, platform, savedAt);
        return platform;
    };

    // A failed binding, and one that the player turns down, go on with this phone's account.
    open(kSettingDialog);
    game.server.refuseWeb("/bindaccount", 2);
    game.screenshot("settings-cn").tapButton("OnBtnLogin").advance(1s).settle();
    EXPECT_EQ(storedPlatform(), AppGlobal::kDevicePlatform);
    EXPECT_TRUE(game.showsText(Utilities::getStringByTID("TID_ADDED_0925_44") + "2"));
    game.server.refuseWeb("/bindaccount", 3);
    game.tapButton("OnBtnLogin").advance(1s).settle().tapButton("OnBtnClose").advance(0.5s);
    EXPECT_EQ(storedPlatform(), AppGlobal::kDevicePlatform);
    EXPECT_TRUE(game.isInGame());

    game.tapButton("OnBtnLogin").advance(3s, 500ms).waitForVillage();
    EXPECT_NE(storedPlatform(), AppGlobal::kDevicePlatform);
    EXPECT_EQ(game.uid(), uid);
    game.restart();
    EXPECT_EQ(game.uid(), uid);
    EXPECT_THAT(game.log.text(), testing::Not(testing::HasSubstr(account)));
}

class EachLanguage : public Progress, public testing::WithParamInterface<const char*> {};

TEST_P(EachLanguage, EveryDialogIsDrawn) {
    const std::string language = GetParam();
    game.options.java.language = language;
    const int storages = Game::Model::Data::Achievement::GetID("TID_ACHIEVEMENT_GOLDSTORAGE_TITLE");
    game.start([&](auto& player) {
        player.develop(3)
            .gems(300)
            .stones(kRed, 0, 3)
            .stones(kBlue, 2, 1)
            .task(Server::kFirstQuest, TaskStatus::Completed)
            .task(Server::kFirstErrand, TaskStatus::Offered)
            .task(Server::kDailyTask, TaskStatus::Completed)
            .achievement(storages, 3)
            .mileage(80);
    });
    using Prize = Game::Around::Web::tagTurnTableReward;
    const std::vector<Prize> prizes{{1, 1, 0, 2000, 1}, {4, 2, 1, 1, 6},    {2, 9, 0, 1, 4}, {102, 0, 0, 1, 0},
                                    {1, 4, 0, 30, 8},   {1, 2, 0, 500, 3},  {4, 3, 0, 1, 9}, {1, 1, 0, 10000, 5},
                                    {4, 1, 2, 1, 101},  {1, 4, 0, 500, 100}};
    const engine::Ref<engine::MenuItem> hudButton = embedButton();
    const std::vector<std::pair<std::string, Core::Parameters>> dialogs{
        {kMergeStoneDialog, {}},
        {kMagicStoneInfoDialog, {}},
        {kEmbedStoneDialog,
         {{PARAMETER_CCNODE, static_cast<engine::Node*>(hudButton.get())},
          {PARAMETER_OBJECTID, game.building("Cannon").id()}}},
        {kTaskListDialog, {}},
        {kAchievementDialog, {}},
        {kTaskCompletedDialog, {{PARAMETER_TASKID, Server::kFirstQuest}}},
        {kDailyLoginDialog, {}},
        {kNpcTaskDialog, {{PARAMETER_TASKID, Server::kFirstErrand}}},
        {kExpBoxDialog, {}},
        {kRouletteDialog, {}},
        {kBatchRollDialog, {{PARAMETER_BATCH_ROLL_RESULT, prizes}}},
        {kGiftCodeDialog, {}},
        {kInviteCodeDialog, {}},
        {kSettingDialog, {}},
        {kHelpDialog, {}},
    };
    for (const auto& [layout, parameters] : dialogs) {
        open(layout, parameters);
        game.advance(3s, 100ms);
        EXPECT_TRUE(isOpen()) << layout;
        const std::string name = layout.substr(layout.rfind('/') + 1);
        game.screenshot(name.substr(0, name.find('.')) + "-" + language);
        closeAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, EachLanguage, testing::Values("EN", "CN", "RU"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
}  // namespace kro::Testing
