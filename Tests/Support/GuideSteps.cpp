#include "Tests/Support/GuideSteps.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Components/Common/GameComponent.h"
#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Nodes/MenuItem.h"
#include "Engine/Nodes/Sprite.h"
#include "Engine/Nodes/TextHolder.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/Battle/BattleIds.h"
#include "Model/ModelNames.h"
#include "Scene/Game/Map/BuildingInfo.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Battle/BattleUILayer.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Dialogs/Battle/CCBattleResultDlg.h"
#include "Scene/Game/UI/Dialogs/Nickname/CCNicknameDlg.h"
#include "Scene/Game/UI/Dialogs/Shop/CCShopDlg.h"
#include "Scene/Game/UI/Guide/CCGuiderLayer.h"
#include "Scene/Game/UI/Guide/CCGuiderMgr.h"
#include "Scene/Game/UI/control/CEditBoxX.h"
#include "Tests/Support/BattleSteps.h"
#include "Tests/Support/Members.h"

namespace kro::Testing {

using namespace std::chrono_literals;
using namespace Game;
using engine::MenuItem;

namespace {

/// Where the owl's speech is tapped away.
constexpr engine::Point kSpeech{825, 490};
constexpr int kTrainedBarbarians = 20;

/// Where the guide's arrow points: the tip of the one on the step shown, or nowhere.
std::optional<engine::Point> arrowTip(const GameDriver& game) {
    const engine::SpriteFrame* arrow = engine::SpriteFrameCache::shared().get("guide/arrow");
    if (!game.find<UI::CCGuiderLayer>())
        return std::nullopt;
    for (const engine::Sprite* sprite : game.findAll<engine::Sprite>())
        if (sprite->getDisplayFrame() == arrow && sprite->isShown())
            return sprite->convertToWorldSpace({sprite->getContentSize().width / 2, 0});
    return std::nullopt;
}

/// Whether the arrow's tip lies on the node, or just above it.
bool pointsAt(engine::Point tip, const engine::Node& target) {
    constexpr float kAbove = 60;
    const engine::Point low = target.convertToWorldSpace({});
    const engine::Point high =
        target.convertToWorldSpace({target.getContentSize().width, target.getContentSize().height});
    return tip.x >= low.x && tip.x <= high.x && tip.y >= low.y && tip.y <= high.y + kAbove;
}

UI::CCGuiderMgr& guide() {
    return *UI::CCGuiderMgr::sharedInstance();
}

/// Where the node lies on the screen, turned or not; `stretch` lengthens it upwards from its own foot.
engine::Rect onScreen(const engine::Node& node, float stretch = 1) {
    const engine::Size size{node.getContentSize().width, node.getContentSize().height * stretch};
    engine::Point low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    engine::Point high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const engine::Point corner : {engine::Point{}, engine::Point{size.width, 0}, engine::Point{0, size.height},
                                       engine::Point{size.width, size.height}}) {
        const engine::Point point = node.convertToWorldSpace(corner);
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

std::string textOf(const engine::Node& node) {
    const auto* label = dynamic_cast<const engine::TextHolder*>(&node);
    return label ? label->getString() : std::string();
}

/// The arrow beckons by stretching from its tip to this much of its length and back.
constexpr float kArrowReach = 1.3F;

/// Where the step's part lies on the screen: the arrow at the full length it stretches to, whenever it is looked at.
std::optional<engine::Rect> partOnScreen(UI::CCGuiderLayer& step, const std::string& member) {
    const engine::Node* drawn = memberOf(step, member);
    if (!drawn || !drawn->isShown())
        return std::nullopt;
    const bool arrow = member == "arrow" && drawn->getScaleY() > 0;
    return onScreen(*drawn, arrow ? kArrowReach / drawn->getScaleY() : 1);
}

bool overlap(const engine::Rect& one, const engine::Rect& other) {
    const engine::Rect common = one.intersection(other);
    return common.size.width > 0 && common.size.height > 0;
}

/// What of the step on screen lies over the node: "the bubble", "the owl" or "the arrow"; empty when none does.
std::string coverOf(const GameDriver& game, const engine::Node& node) {
    UI::CCGuiderLayer* step = game.find<UI::CCGuiderLayer>();
    if (!step)
        return {};
    const engine::Rect shown = onScreen(node);
    for (const auto& [member, part] :
         {std::pair{"poptxt", "the bubble"}, {"girl", "the owl"}, {"arrow", "the arrow"}, {"finger", "the finger"}}) {
        const auto drawn = partOnScreen(*step, member);
        if (drawn && overlap(*drawn, shown))
            return part;
    }
    return {};
}

/// The words that the dialog on top shows, anywhere in it, which the guide's arrow may point between but never cross.
std::vector<const engine::Node*> wordsOfDialog() {
    std::vector<const engine::Node*> words;
    const std::function<void(const engine::Node&)> gather = [&](const engine::Node& node) {
        if (!node.isShown())
            return;
        if (!textOf(node).empty()) {
            words.push_back(&node);
            return;
        }
        for (const auto& child : node.getChildren())
            gather(*child);
    };
    if (auto* dialog = dynamic_cast<engine::Node*>(UI::currentUI()->getCurrentDialog()))
        gather(*dialog);
    return words;
}

/// What the dialog on top must show beside the step: the title on its panel, and for the barrack's last step the
/// words over the button that finishes the training.
std::vector<const engine::Node*> meantToBeRead(const std::string& step) {
    auto* dialog = dynamic_cast<engine::Node*>(UI::currentUI()->getCurrentDialog());
    std::vector<const engine::Node*> read;
    if (!dialog)
        return read;
    // The title is the highest of the words on the panel itself.
    const engine::Node* title = nullptr;
    if (engine::Node* panel = memberOf(*dialog, "dialogBG"))
        for (const auto& child : panel->getChildren())
            if (dynamic_cast<const engine::TextHolder*>(child.get()) && child->isShown() &&
                (!title || child->getPosition().y > title->getPosition().y))
                title = child.get();
    if (title)
        read.push_back(title);
    if (step == "train_finish")
        for (const char* name : {"totalTime", "finishNow_1", "finishNow_2"})
            read.push_back(memberOf(*dialog, name));
    return read;
}

/// Where the guide put a building down on ground that was taken, it is dragged aside until it stands free.
void makeRoom(GameDriver& game) {
    PlaygroundLayer& map = *Components::currentPlayground();
    for (const Cell step : {Cell{-4, 0}, Cell{0, -4}, Cell{4, 0}, Cell{0, 4}, Cell{-8, 0}, Cell{0, -8}}) {
        const auto& waiting = map.selectedBuildings();
        if (waiting.empty() || waiting.front()->isValidLocation())
            return;
        const Cell cell = waiting.front()->cell();
        game.drag(game.positionOfCell(cell.toPoint()), game.positionOfCell((cell + step).toPoint())).advance(0.3s);
    }
}

}  // namespace

void GuideSteps::travel() {
    _game.frames(5).waitForVillage().advance(0.5s);
}

void GuideSteps::comeHome() {
    _game
        .runUntil(
            [this] {
                return _game.isInGame() && _game.model().sceneMode() == Model::SceneMode::Home &&
                       !_game.find<UI::BattleUILayer>();
            },
            30s)
        .waitForVillage()
        .advance(0.5s);
}

// Each step points at what it wants touched, and touching that goes on to the next one.
void GuideSteps::follow(const std::string& step, const Target& target, const std::string& next) {
    _game.advance(1s);
    if (guide().stepName() != step)
        throw std::runtime_error("the guide shows " + guide().stepName() + " in place of " + step);
    shot(step);
    for (const engine::Node* read : meantToBeRead(step)) {
        ASSERT_TRUE(read) << step;
        EXPECT_EQ(coverOf(_game, *read), "") << step << ": over " << textOf(*read);
    }
    auto* shown = _game.find<UI::CCGuiderLayer>();
    if (const auto arrow = shown ? partOnScreen(*shown, "arrow") : std::nullopt) {
        for (const engine::Node* word : wordsOfDialog()) {
            EXPECT_FALSE(overlap(*arrow, onScreen(*word))) << step << ": the arrow over " << textOf(*word);
        }
    }
    MenuItem& control = target();
    const auto tip = arrowTip(_game);
    // A building waiting to be placed stands where the guide puts it, and the owl names the tick.
    const bool placing = control.getHandlerName() == "doAction";
    EXPECT_EQ(tip.has_value(), !placing) << step;
    if (tip) {
        EXPECT_TRUE(pointsAt(*tip, control)) << step << ": the arrow points at " << tip->x << ", " << tip->y;
    }
    _game.tap(control);
    travel();
    EXPECT_EQ(guide().stepName(), next) << "after " << step;
}

GuideSteps::Target GuideSteps::button(std::string_view name) const {
    return [this, name]() -> MenuItem& {
        MenuItem* found = _game.findButton(name);
        if (!found)
            throw std::runtime_error(std::string("no button ") + std::string(name));
        return *found;
    };
}

void GuideSteps::followToTheRaid(const std::string& nickname) {
    if (!guide().isEnabled())
        throw std::runtime_error("the guide is off");
    EXPECT_TRUE(_game.model().localUser()->userName().empty());
    EXPECT_TRUE(_game.model().localUser()->characters().empty());

    const auto row = [this](int tag) -> Target {
        return [this, tag]() -> MenuItem& {
            for (MenuItem* item : _game.findAll<MenuItem>())
                if (item->getTag() == tag && item->isShown())
                    return *item;
            throw std::runtime_error("no row " + std::to_string(tag));
        };
    };
    const Target tick = [this]() -> MenuItem& {
        for (MenuItem* item : _game.findAll<MenuItem>())
            if (item->getHandlerName() == "doAction" && item->getTag() == 0 && item->isShown())
                return *item;
        throw std::runtime_error("no building waits to be placed");
    };
    const Target barbarian = []() -> MenuItem& { return memberOfDialog("btnBarbarian"); };

    _game.advance(1s);
    shot("welcome");
    EXPECT_EQ(guide().stepName(), "welcome");
    _game.tap(kSpeech).advance(1s);
    shot("townhall");
    EXPECT_EQ(guide().stepName(), "townhall");
    const auto overHall = arrowTip(_game);
    EXPECT_TRUE(overHall);
    if (overHall) {
        EXPECT_NEAR(overHall->x, _game.positionOf("Town Hall").x, 20);
        EXPECT_GT(overHall->y, _game.positionOf("Town Hall").y);
    }
    const int hall = _game.building("Town Hall").level();
    _game.tapBuilding("Town Hall");

    follow("upgrade", button("OnBtnUpgrade"), "upgrade_start");
    follow("upgrade_start", button("OnBtnUpgrade"), "upgrade_finish");
    follow("upgrade_finish", button("OnBtnImmediately"), "shop_main");
    EXPECT_EQ(_game.building("Town Hall").level(), hall + 1);
    // The town hall holds more at its new level, and the top of the screen says so at once.
    for (const auto type : {Model::ResourceType::Gold, Model::ResourceType::Elixir}) {
        const int capacity = _game.village().ResourceStorageCapacity(type);
        EXPECT_TRUE(_game.showsText(Utilities::getStringByTID("TID_CONTAINER_MAX") + Utilities::strSpaceNum(capacity)))
            << capacity;
    }
    follow("shop_main", button("showShopDlg_main"), "shop_cannon");
    follow("shop_cannon", row(UI::CCShopDlg::kDefensePage + 1), "place_cannon");
    // The town hall was chosen when the shop opened; its bar has gone while the cannon waits to be placed.
    _game.advance(1s);
    const MenuItem* info = _game.findButton("OnBtnInfo");
    EXPECT_FALSE(info && info->convertToWorldSpace({}).y > 0) << "the town hall's bar stands over the placing";
    makeRoom(_game);
    follow("place_cannon", tick, "cannon_finish");
    follow("cannon_finish", button("OnBtnImmediately"), "shop_main2");
    follow("shop_main2", button("showShopDlg_main"), "shop_barrack");
    follow("shop_barrack", row(UI::CCShopDlg::kArmyPage + 2), "place_barrack");
    _game.advance(1s);
    makeRoom(_game);
    follow("place_barrack", tick, "barrack_finish");
    follow("barrack_finish", button("OnBtnImmediately"), "barrack_open");
    follow("barrack_open", button("OnBtnTraining"), "train");
    for (int tap = 1; tap < kTrainedBarbarians; ++tap)
        _game.tap(barbarian());
    follow("train", barbarian, "train_finish");
    follow("train_finish", button("OnBtnFinishNow"), "battle");
    const auto& army = _game.model().localUser()->characters();
    EXPECT_EQ(army.size(), 1U);
    EXPECT_EQ(army.empty() ? 0 : army.front().ids_size(), kTrainedBarbarians);
    follow("battle", button("showBattleDlg"), "nickname");

    // Before the raid the owl asks for a name, and its tap opens the name card with nothing of the guide over it.
    _game.advance(1s);
    shot("nickname");
    EXPECT_EQ(guide().stepName(), "nickname");
    _game.tap(kSpeech).advance(0.5s);
    shot("name-card");
    if (!_game.find<UI::CCNicknameDlg>())
        throw std::runtime_error("no one asks for a name");
    EXPECT_FALSE(_game.find<UI::CCGuiderLayer>()) << "the guide speaks over the name card";
    _game.tap(*_game.find<CEditBoxX>()).advance(0.2s);
    _game.stage.type(nickname);
    _game.tapButton("OnBtnNickname").settle().roundTrip().advance(0.5s);
    EXPECT_FALSE(_game.find<UI::CCNicknameDlg>());
    EXPECT_EQ(_game.model().localUser()->userName(), nickname);
}

void GuideSteps::followToTheMission(const std::string& nickname) {
    followToTheRaid(nickname);
    // The raid is the campaign's first mission, and the guide takes it by the map's own attack button: the search for
    // other players, beside it, does nothing meanwhile.
    _game.advance(1s).tapButton("OnBtnSearch").advance(1s);
    EXPECT_EQ(guide().stepName(), "raid");
    EXPECT_EQ(_game.model().sceneMode(), Model::SceneMode::Home);
    follow("raid", button("OnBtnBattle"), "deploy");
    EXPECT_EQ(_game.model().currentBattleId(), Model::kFirstMissionId);
}

void GuideSteps::winTheMissionAndSayFarewell() {
    _game.advance(1s);
    shot("deploy");
    ASSERT_TRUE(_game.find<UI::CCGuiderLayer>());
    BattleSteps battle(_game);
    const Cell landing = BattleSteps::landingCell();
    // The owl goes with the first troop that lands, and the guide waits for the way home.
    battle.place("Barbarian", landing);
    _game.advance(0.5s);
    EXPECT_EQ(BattleSteps::troopCount(), 1);
    EXPECT_FALSE(_game.find<UI::CCGuiderLayer>());
    EXPECT_EQ(guide().stepName(), "deploy");
    for (int i = 1; i < kTrainedBarbarians; ++i)
        battle.place("Barbarian", landing);
    // The first star rises in the middle of the screen and flies to its frame, in view all the way.
    const auto stars = [this] { return _game.model().localUser()->battleData()->resultStars; };
    _game.runUntil([&] { return stars() >= 1; }, 240s);
    auto* hud = _game.find<UI::BattleUILayer>();
    ASSERT_TRUE(hud);
    for (int frame = 0; frame < 20; ++frame) {
        if (frame == 3)
            shot("deploy-star");
        for (const char* name : {"star1", "starBG"}) {
            const engine::Node* star = memberOf(*hud, name);
            ASSERT_TRUE(star) << name;
            EXPECT_EQ(coverOf(_game, *star), "") << name << " in frame " << frame;
        }
        _game.frames(1);
    }
    _game.runUntil([this] { return _game.find<UI::CCBattleResultDlg>() != nullptr; }, 240s);
    if (!_game.find<UI::CCBattleResultDlg>())
        throw std::runtime_error("the mission has no result");
    // The result shows its title and stars with nothing of the guide over them.
    _game.advance(1s);
    shot("result");
    auto* result = _game.find<UI::CCBattleResultDlg>();
    for (const char* name : {"wintxt", "star_left", "star_mid", "star_right"}) {
        const engine::Node* shown = memberOf(*result, name);
        ASSERT_TRUE(shown) << name;
        EXPECT_EQ(coverOf(_game, *shown), "") << "the result's " << name;
    }
    EXPECT_GE(_game.model().localUser()->battleData()->resultStars, 1);
    _game.advance(1s).tapButton("OnBtnBack");
    comeHome();
    _game.advance(2s);
    EXPECT_EQ(guide().stepName(), "farewell");
    shot("farewell").tap(kSpeech).roundTrip().advance(0.5s);
    EXPECT_FALSE(guide().isEnabled());
    EXPECT_TRUE(_game.showsText(Utilities::getStringByTID("TID_KRO_GIVING_DARGON")));
    EXPECT_EQ(_game.server.requests(FrameType::NewbieFinish).size(), 1U);
}

}  // namespace kro::Testing
