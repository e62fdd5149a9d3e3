/*
 * Draws costs and level stars on button images, greys buttons, offers gems for missing elixir, and
 * steps from one army building's dialog to the next. What must be remembered between calls stays
 * on the nodes: children under fixed tags, the grey mark as user data, and a unit's name as user
 * object. The drawing functions can therefore be called again on the same image. A local user has
 * to exist before player() is called, since it gives a reference.
 */
#include "Scene/Game/UI/Dialogs/Army/ArmyTools.h"

#include <algorithm>
#include <optional>

#include "Components/ComponentNames.h"
#include "KroFramework/Utilities/SpriteTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Config/GlobalsConfig.h"
#include "Model/GameModel.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/PlaygroundLayer.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Generic/CCUseGemsDlg.h"
#include "Scene/Game/UI/control/CShopTableView.h"

namespace kro::Game::UI::army {

using engine::Node;
using Model::GameModel;

namespace {

constexpr const char* kPipFrame = "ui/ui_3/025";
constexpr float kPipStep = 10;
constexpr float kPipScale = 0.5f;

}  // namespace

const Model::PlayerData& player() {
    return *GameModel::sharedInstance()->localUser();
}

std::shared_ptr<Core::Entity> entityOf(const Core::Parameters& parameters) {
    return parameters.get(PARAMETER_ENTITYPTR);
}

void drawCost(Node* image, int cost, bool isShort) {
    if (!image)
        return;
    Node* label = image->getChildByTag(kCostTag);
    if (label) {
        setText(label, std::to_string(cost));
        label->setColor(isShort ? engine::kRed : engine::kWhite);
        label->setVisible(true);
    }
    if (Node* icon = image->getChildByTag(kCostIconTag)) {
        // The label's right edge depends on its text, so the icon is placed only after the new
        // cost is set.
        if (label)
            icon->setPositionX(label->getBoundingBox().maxX());
        icon->setVisible(true);
    }
}

void drawLevelPips(Node* image, int level) {
    if (!image)
        return;
    engine::Point start;
    if (Node* anchor = image->getChildByTag(kPipsAnchorTag)) {
        start = anchor->getPosition();
        anchor->setVisible(false);
    }
    Node* pips = image->getChildByTag(kPipsTag);
    // Made once and found by its tag afterwards, so a later call replaces the stars instead of
    // laying new ones over the old.
    if (!pips) {
        const auto container = engine::make<Node>();
        container->setContentSize(image->getContentSize());
        pips = image->addChild(container, 0, kPipsTag);
    }
    pips->removeAllChildren();
    // Level 2 runs through i = 0, 1 and 2, which puts three stars at start.x, start.x + 10 and
    // start.x + 20.
    for (int i = 0; i <= level; ++i) {
        const auto pip = Graphics::Sprite::createWithSpriteFrameName(kPipFrame);
        if (!pip)
            return;
        pip->setPosition({start.x + kPipStep * static_cast<float>(i), start.y});
        pip->setScale(kPipScale);
        pips->addChild(pip);
    }
}

const std::string& unitNameOf(const Node* node) {
    // The function gives a reference, so the empty name has to outlive the call.
    static const std::string kNone;
    const auto* name = node ? dynamic_cast<const UnitName*>(node->getUserObject()) : nullptr;
    return name ? name->name : kNone;
}

void attachUnitName(Node* node, const std::string& name) {
    if (node)
        node->setUserObject(engine::make<UnitName>(name));
}

void markGreyed(engine::MenuItem* button, bool greyed, bool dimmed) {
    if (!button || (button->getUserData() == kGreyedMark) == greyed)
        return;
    Utilities::GrayBtn(button, greyed, 1);
    // The mark takes the place of whatever user data the button had, and restoring leaves 0, so
    // these buttons can't use their user data for anything else.
    button->setUserData(greyed ? kGreyedMark : 0);
    if (!dimmed)
        return;
    for (const auto& child : button->getChildren())
        child->setOpacity(greyed ? kGreyedOpacity : 255);
}

void offerMissingElixir(int missing, std::function<void(bool bought)> onAnswer) {
    const std::string elixir = Utilities::getStringByTID("TID_ELIXIR");
    openDialog(kUseGemsDialog,
               {{PARAMETER_TITLE, filledText("TID_BUY_MISSING_RESOURCES_HEADER", {{"<resource>", elixir}})},
                {PARAMETER_HINTTXT, filledText("TID_BUY_MISSING_RESOURCES_TEXT",
                                               {{"<count>", std::to_string(missing)}, {"<resource>", elixir}})},
                {PARAMETER_USEGEMS_TYPE, kGemsBuyElixir},
                {PARAMETER_USEGEMS_GEMS, Model::GlobalsConfig::ResourceToPrice(missing)},
                {PARAMETER_USEGEMS_RES, missing}},
               [onAnswer = std::move(onAnswer)](int, const Core::Parameters& result) {
                   // An answer other than 1 counts as not bought, so onAnswer hears false for it.
                   onAnswer(result.get(PARAMETER_DIALOG_RETURN) == 1);
               });
}

bool stepToNeighbour(int currentId, bool forward) {
    const GameScene* scene = GameScene::currentScene();
    if (!scene)
        return false;
    struct Stop {
        std::shared_ptr<Core::Entity> entity;
        const char* layout;
        int id;
    };
    // Gives the dialog to open for a building, or nothing if its type has none here, the
    // playground has no entity for it, or its status is not Normal.
    const auto stopAt = [&](const Model::Data::BuildingInfo& building) -> std::optional<Stop> {
        const char* layout = building.type() == "Barrack"       ? kBarrackDialog
                             : building.type() == "Spell Forge" ? kSpellForgeDialog
                                                                : nullptr;
        if (!layout)
            return std::nullopt;
        auto entity = scene->playground()->getBuildingByObjectID(building.id());
        if (!entity || entity->property(Components::ENTITY_PROPERTY_BUILDING_STATUS) != Model::BuildingStatus::Normal)
            return std::nullopt;
        return Stop{std::move(entity), layout, building.id()};
    };

    // A copy, since opening a dialog may change the list.
    std::vector<Model::Data::BuildingInfo> buildings = player().buildings();
    // Going back is the same search over the reversed list.
    if (!forward)
        std::ranges::reverse(buildings);
    std::optional<Stop> first;
    std::optional<Stop> next;
    bool passed = false;
    // With stops 4, 7 and 9 and current 7, passed turns true at 7 and the loop takes 9. With
    // current 9 the loop ends without a next stop, and first, which is 4, is left for the wrap
    // below.
    for (const auto& building : buildings) {
        const std::optional<Stop> stop = stopAt(building);
        if (!stop)
            continue;
        if (!first)
            first = stop;
        if (passed && stop->id != currentId) {
            next = stop;
            break;
        }
        passed = passed || stop->id == currentId;
    }
    // Wraps round to the first stop. A lone stop is not opened again, and a current building that
    // is no stop itself leaves passed false, so nothing opens.
    if (!next && passed && first && first->id != currentId)
        next = first;
    if (!next)
        return false;
    return openDialog(next->layout, {{PARAMETER_ENTITYPTR, next->entity}});
}

void listOver(Node* placeholder, Node* panel, bool takesTouches, int tag) {
    if (!placeholder || !panel)
        return;
    // The placeholder stays in its parent; removing it is up to the caller, as
    // CCBarrackDlg::drawCharTable does.
    const auto list = CShopTableView::create();
    list->setIgnoreAnchorPointForPosition(false);
    list->setAnchorPoint(placeholder->getAnchorPoint());
    list->setPosition(placeholder->getPosition());
    list->setContentSize(placeholder->getContentSize());
    list->setVisible(placeholder->isVisible());
    panel->addChild(list, 0, tag);
    list->setEnable(takesTouches);
    list->SetTableItem({placeholder->getChildren().begin(), placeholder->getChildren().end()});
}

std::string unitTimeText(int seconds) {
    constexpr int kMinute = 60;
    if (seconds < kMinute)
        return std::to_string(seconds) + Utilities::getStringByTID("TID_TIME_SECS");
    // Counts whole minutes and drops the rest: 59 is still shown in seconds, while 60 and 90 both
    // give 1 minute.
    return std::to_string(seconds / kMinute) + Utilities::getStringByTID("TID_TIME_MINS");
}

}  // namespace kro::Game::UI::army
