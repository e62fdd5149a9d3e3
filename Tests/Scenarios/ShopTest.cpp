#include "Components/Common/GameComponent.h"
#include "Engine/Nodes/Label.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Utilities/Texts.h"
#include "LocalServer/PlayerEditor.h"
#include "Model/ModelNames.h"
#include "Model/Village/CPlayerData_i.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/Chat/CCChatDlg.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Nickname/CCNicknameDlg.h"
#include "Scene/Game/UI/Dialogs/Shop/CCShopDlg.h"
#include "Scene/Game/UI/Dialogs/Shop/TextObject.h"
#include "Scene/Game/UI/UILayer.h"
#include "Scene/Game/UI/View.h"
#include "Scene/Game/UI/control/CEditBoxX.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/ProtocolClient.h"

namespace kro::Testing {
namespace {

using namespace Game;
using namespace std::chrono_literals;
using Model::ResourceType;
using testing::HasSubstr;

constexpr int kGems = 3000;
constexpr int kRenameGems = 50;
constexpr engine::Point kOutside{5, 5};

class HomeShop : public Scenario {
protected:
    /// The shown row or tab button of that tag.
    engine::MenuItem& row(int tag) const {
        for (engine::MenuItem* item : game.findAll<engine::MenuItem>())
            if (item->getTag() == tag && item->isShown())
                return *item;
        throw std::runtime_error("no row " + std::to_string(tag) + " shows");
    }

    static std::string textOf(engine::MenuItem& item, int tag) {
        const auto* label = dynamic_cast<engine::TextHolder*>(item.getNormalImage()->getChildByTag(tag));
        return label ? label->getString() : "";
    }

    int gems() const { return game.model().localUser()->resources()->gems(); }
    int resource(ResourceType type) const { return game.model().localUser()->resources()->resources(type); }

    static std::string tid(std::string_view id) { return Utilities::getStringByTID(id); }

    int stones(int colour, int level) const {
        for (const kro::PackItem& item : game.model().localUser()->GetPackItems())
            if (item.type().id() == colour && item.type().level() == level)
                return item.total();
        return 0;
    }

    /// The home screen's chat panel.
    UI::CCChatDlg& chatPanel() const {
        auto* panel = game.find<UI::CCChatDlg>();
        if (!panel)
            throw std::runtime_error("the home screen has no chat panel");
        return *panel;
    }

    /// Taps a button of the home screen, or a tab of the open shop page, and waits for what it opens.
    void tapHome(std::string_view button) { game.tapButton(button).advance(0.4s); }
    void tapTab(int page) { game.tap(row(page)).advance(0.5s); }

    /// What the chat button's badge says, or nothing while it is hidden.
    std::string badge() const {
        const engine::Node* count = game.findButton("OnBtnChat")->getChildByTag(1000);
        const auto* label = dynamic_cast<const engine::TextHolder*>(count->getChildByTag(111));
        return count->isVisible() && label ? label->getString() : "";
    }

    void type(const std::string& text) {
        game.find<CEditBoxX>()->setText(text);
        game.frames(1);
    }
};

TEST_F(HomeShop, TheShopSellsABuildingAPackAShieldAndAStone) {
    game.start([](Server::PlayerEditor& player) { player.removeObstacles().gold(3000).elixir(400).gems(kGems); });

    // The shop opens on the resources; its tab leads to the defence page, where a building the town hall does not
    // allow yet is grey and says why.
    tapHome("showShopDlg_main");
    EXPECT_NO_THROW(row(300001));
    tapTab(UI::CCShopDlg::kDefensePage);
    EXPECT_EQ(game.findAll<UI::CCShopDlg>().size(), 1u);
    game.screenshot("shop-defense");
    engine::MenuItem& mortar = row(400003);
    EXPECT_EQ(mortar.getUserData(), -1);
    EXPECT_THAT(textOf(mortar, 110), HasSubstr("3"));
    game.tap(mortar).advance(0.5s);
    EXPECT_TRUE(game.find<UI::CCShopDlg>());

    // Its card turns over to tell what the building does, and back.
    engine::MenuItem& cannon = row(400001);
    game.tap(*cannon.getChildByTag(500)->getChildren().at(0)).advance(0.6s).screenshot("shop-card-back");
    EXPECT_TRUE(game.showsText(tid("TID_BUILDING_CANNON_INFO")));
    game.tap(cannon).advance(0.6s);
    EXPECT_FALSE(cannon.getChildByTag(600)->isVisible());

    // A cannon is bought: the shop closes, and the village places it.
    const int cannons = game.model().localUser()->BuildingsNum("Cannon");
    game.tap(cannon).advance(0.4s);
    EXPECT_FALSE(game.find<UI::CCShopDlg>());
    PlaygroundLayer& playground = *Components::currentPlayground();
    game.drag(game.positionOfCell(playground.selectedBuildings().at(0)->cell().toPoint()),
              game.positionOfCell({44, 40}));
    game.tap(*game.findButton("doAction")->getParent()->getChildByTag(0)).settle();
    EXPECT_EQ(game.model().localUser()->BuildingsNum("Cannon"), cannons + 1);

    // The treasure page offers only the packs that fit the stores.
    tapHome("showShopDlg_treasure");
    game.screenshot("shop-treasure");
    const int gold = resource(ResourceType::Gold);
    engine::MenuItem& pouch = row(100006);
    const int pack = pouch.getUserData();
    ASSERT_GT(pack, 0);
    game.tap(pouch).advance(0.4s);
    game.screenshot("shop-treasure-offer").tapButton("OnBtnFinishNow").advance(0.4s).settle();
    EXPECT_EQ(resource(ResourceType::Gold), gold + pack);
    EXPECT_EQ(gems(), kGems - Model::GlobalsConfig::ResourceToPrice(pack));
    EXPECT_FALSE(game.find<UI::CCShopDlg>());

    // The "seven-day" shield gives five days, and then cools down.
    const int beforeShield = gems();
    const int shieldEnd = game.village().shieldExpire();
    tapHome("showShopDlg_shield");
    game.screenshot("shop-shield");
    game.tap(row(600003)).advance(0.2s);
    EXPECT_TRUE(game.showsText(tid("TID_SHOP_SHIELD_7D")));
    game.settle().roundTrip();
    EXPECT_EQ(gems(), beforeShield - 250);
    EXPECT_FALSE(game.find<UI::CCShopDlg>());
    tapHome("showShopDlg_shield");
    EXPECT_EQ(row(600003).getUserData(), -1);
    EXPECT_NE(row(600001).getUserData(), -1);
    game.screenshot("shop-shield-cooling");
    game.tap(kOutside).advance(0.4s);

    // A stone is bought on the spot, and the shop stays open.
    tapHome("showShopDlg_main");
    tapTab(UI::CCShopDlg::kStonePage);
    game.screenshot("shop-stone");
    engine::MenuItem* ruby = nullptr;
    for (engine::MenuItem* item : game.findAll<engine::MenuItem>()) {
        const auto* colour = dynamic_cast<UI::TextObject*>(item->getUserObject());
        if (colour && colour->text == "RED" && item->getUserData() == 0)
            ruby = item;
    }
    ASSERT_TRUE(ruby);
    game.tap(*ruby).settle();
    EXPECT_EQ(stones(1, 0), 1);
    EXPECT_EQ(textOf(*ruby, 130), "1");
    EXPECT_TRUE(game.find<UI::CCShopDlg>());

    const int gemsLeft = gems();
    const int goldLeft = resource(ResourceType::Gold);
    game.restart();
    EXPECT_EQ(game.model().localUser()->BuildingsNum("Cannon"), cannons + 1);
    EXPECT_EQ(gems(), gemsLeft);
    EXPECT_EQ(resource(ResourceType::Gold), goldLeft);
    EXPECT_EQ(stones(1, 0), 1);
    EXPECT_GT(game.village().shieldExpire() - shieldEnd, 4 * 86400);

    // The models that the shop drew before are drawn again in the new scene.
    tapHome("showShopDlg_main");
    tapTab(UI::CCShopDlg::kDefensePage);
    EXPECT_TRUE(row(400001).getNormalImage()->getChildByTag(400));
    EXPECT_EQ(textOf(row(400001), 100), std::to_string(cannons + 1) + "/2");
}

TEST_F(HomeShop, TheResourcesPageForAWorkerShowsOnlyTheLodge) {
    game.start([](Server::PlayerEditor& player) { player.gems(kGems); });
    tapHome("showShopDlg_resources");
    game.screenshot("shop-worker-only");
    EXPECT_NO_THROW(row(300005));
    EXPECT_THROW(row(300001), std::runtime_error);
    game.tap(row(UI::CCShopDlg::kArmyPage)).advance(0.5s).screenshot("shop-army");
    EXPECT_NO_THROW(row(200002));
}

TEST_F(HomeShop, ANameIsSetAndAPaidRenameIsChargedOnceAfterTheDialogHasGone) {
    game.start([](Server::PlayerEditor& player) { player.gems(kGems).renames(0); });

    tapHome("OnBtnSetName");
    game.screenshot("nickname-free");
    type("Ab");
    game.tapButton("OnBtnNickname").frames(2);
    EXPECT_TRUE(game.showsText(tid("TID_KRO_SETNICKNAME_CHAR_ERR")));
    type(" Hazel  Brook ");
    game.tapButton("OnBtnNickname").settle().advance(0.2s);
    EXPECT_FALSE(game.find<UI::CCNicknameDlg>());
    EXPECT_EQ(game.model().localUser()->userName(), "HazelBrook");
    EXPECT_EQ(gems(), kGems);

    // The second name costs gems, which are taken even though the card is closed before the answer.
    tapHome("OnBtnSetName");
    game.screenshot("nickname-paid");
    EXPECT_TRUE(game.showsText(std::to_string(kRenameGems)));
    type("榛子小溪");
    game.stage.tap(*game.findButton("OnBtnNickname"));
    game.stage.tap(*game.findButton("OnBtnClose"));
    game.settle().advance(0.5s);
    EXPECT_EQ(game.model().localUser()->userName(), "榛子小溪");
    EXPECT_EQ(gems(), kGems - kRenameGems);

    game.restart();
    EXPECT_EQ(game.model().localUser()->userName(), "榛子小溪");
    EXPECT_EQ(gems(), kGems - kRenameGems);
}

TEST_F(HomeShop, TwoPlayersChatInTheWorldAndInTheirUnion) {
    game.start([](Server::PlayerEditor& player) { player.name("").joinUnion(Server::kOpenUnion); });
    ProtocolClient rival(game.server.webUrl());
    const std::string rivalUid = game.server.account("rival");
    game.server.edit(rivalUid, [](Server::PlayerEditor& player) {
        player.skipGuide().name("Old Badger").joinUnion(Server::kOpenUnion);
    });
    rival.logIn("rival");

    UI::CCChatDlg& panel = chatPanel();
    game.advance(0.3s);

    // A world line while the panel is closed shows on the badge.
    rival.chat(1, "Anyone seen my acorns?");
    game.roundTrip().advance(0.2s);
    EXPECT_EQ(badge(), "1");
    game.tapButton("OnBtnChat").advance(0.4s).screenshot("chat-world");
    EXPECT_TRUE(panel.isOpen());
    EXPECT_EQ(badge(), "");
    EXPECT_TRUE(game.showsText("Anyone seen my acorns?"));

    // Without a name the keyboard stays closed and the name card asks for one.
    game.tap(*game.find<CEditBoxX>()).advance(0.4s);
    ASSERT_TRUE(game.find<UI::CCNicknameDlg>());
    EXPECT_FALSE(panel.isOpen());
    type("Hazel");
    game.tapButton("OnBtnNickname").settle().advance(0.3s);
    EXPECT_FALSE(game.find<UI::CCNicknameDlg>());
    game.tapButton("OnBtnChat").advance(0.4s);

    type("Under the old oak, friend.");
    game.tapButton("OnBtnSend").settle().roundTrip().advance(0.2s);
    EXPECT_TRUE(game.showsText("Under the old oak, friend."));
    const std::optional<ServerFrame> heard = rival.takePush(replyTo(FrameType::Chat));
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->as<ResChat>().info().message(), "Under the old oak, friend.");
    EXPECT_EQ(heard->as<ResChat>().info().user_name(), "Hazel");

    // The union channel, both ways.
    game.tapButton("OnBtnUnion").advance(0.2s);
    EXPECT_EQ(panel.shownTab(), UI::CCChatDlg::kUnion);
    EXPECT_FALSE(game.showsText("Anyone seen my acorns?"));
    rival.chat(2, "Union meeting at dusk.");
    game.roundTrip().advance(0.2s);
    type("I will bring honey.");
    game.tapButton("OnBtnSend").settle().roundTrip().advance(0.2s).screenshot("chat-union");
    EXPECT_TRUE(game.showsText("Union meeting at dusk."));
    EXPECT_TRUE(game.showsText("I will bring honey."));
    const std::optional<ServerFrame> unionLine = rival.takePush(replyTo(FrameType::Chat));
    ASSERT_TRUE(unionLine);
    EXPECT_EQ(unionLine->as<ResChat>().info().type(), 2);

    // Another player's line offers a visit; one's own does not.
    game.tapButton("OnBtnTabGlobal").advance(0.2s);
    EXPECT_EQ(panel.shownTab(), UI::CCChatDlg::kWorld);
    for (engine::Label* label : game.findAll<engine::Label>())
        if (label->getString() == "Old Badger" && label->isShown())
            game.tap(*label);
    game.advance(0.4s).screenshot("chat-visit");
    EXPECT_TRUE(game.findButton(tid("TID_VISIT_BUTTON")));

    // After logging in again the panel hears the world once more.
    game.restart();
    game.advance(0.3s);
    rival.chat(1, "Welcome back!");
    game.roundTrip().advance(0.2s).tapButton("OnBtnChat").advance(0.4s);
    EXPECT_TRUE(game.showsText("Welcome back!"));
}

/// Every page in each language, to be looked at.
class HomeShopLooks : public HomeShop, public testing::WithParamInterface<const char*> {};

TEST_P(HomeShopLooks, EveryPageDraws) {
    const std::string language = GetParam();
    game.options.java.language = language;
    game.start(
        [](Server::PlayerEditor& player) { player.gold(1500).elixir(700).gems(kGems).renames(1).experience(900); });
    ProtocolClient rival(game.server.webUrl());
    const std::string rivalUid = game.server.account("rival");
    game.server.edit(rivalUid, [](Server::PlayerEditor& player) { player.skipGuide().name("Old Badger"); });
    rival.logIn("rival");

    // Every page by its tab, from the home screen's shop.
    tapHome("showShopDlg_main");
    game.screenshot("shopdlg_resources-" + language);
    for (const auto& [page, name] :
         std::vector<std::pair<int, std::string>>{{UI::CCShopDlg::kArmyPage, "army"},
                                                  {UI::CCShopDlg::kDefensePage, "defense"},
                                                  {UI::CCShopDlg::kShieldPage, "shield"},
                                                  {UI::CCShopDlg::kStonePage, "stone"},
                                                  {UI::CCShopDlg::kTreasurePage, "treasure"}}) {
        tapTab(page);
        game.screenshot("shopdlg_" + name + "-" + language);
    }
    game.tap(kOutside).advance(0.4s);
    tapHome("OnBtnSetName");
    game.screenshot("nicknamedlg-" + language);
    game.tap(kOutside).advance(0.4s);
    // Longer than the panel shows of a line in any language.
    const std::string hint = tid("TID_NICKNAME_HINT");
    rival.chat(1, tid("TID_KRO_CHATINPUT_HINT") + " " + hint + " " + hint + " " + hint);
    game.roundTrip().advance(0.2s).tapButton("OnBtnChat").advance(0.4s).screenshot("chat-" + language);
    EXPECT_TRUE(game.showsText("Old Badger"));

    // The longest line that is shown stands under its sender's name and not over it.
    const auto onScreen = [](const engine::Node& node) {
        const engine::Point low = node.convertToWorldSpace({});
        const engine::Size size = node.getContentSize();
        const engine::Point high = node.convertToWorldSpace({size.width, size.height});
        return engine::Rect{low, {high.x - low.x, high.y - low.y}};
    };
    const engine::Label* sender = nullptr;
    const engine::Label* words = nullptr;
    for (const engine::Label* label : game.findAll<engine::Label>()) {
        if (label->isShown() && label->getString() == "Old Badger")
            sender = label;
        else if (label->isShown() && label->getString().starts_with(tid("TID_KRO_CHATINPUT_HINT")))
            words = label;
    }
    ASSERT_TRUE(sender && words);
    EXPECT_LT(onScreen(*words).maxY(), onScreen(*sender).minY());
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeShopLooks, testing::Values("EN", "CN", "RU"));

TEST(ChatLines, ACutNeverSplitsACharacter) {
    struct Case {
        std::string text;
        std::size_t length;
        std::string shown;
    };
    const std::vector<Case> cases{
        {"short", 86, "short"},          {"abcdef", 4, "abcd"},
        {"ab\u00e9", 3, "ab"},            // two bytes, cut after the first
        {"a\u4e2d\u6587", 5, "a\u4e2d"},  // three bytes, cut inside the second character
        {"a\u4e2d\u6587", 4, "a\u4e2d"},  // a cut that falls between characters stays
        {"\U0001F43B!", 2, ""},
    };
    for (const Case& each : cases)
        EXPECT_EQ(UI::CCChatDlg::cutLine(each.text, each.length), each.shown) << each.text;
}

}  // namespace
}  // namespace kro::Testing
