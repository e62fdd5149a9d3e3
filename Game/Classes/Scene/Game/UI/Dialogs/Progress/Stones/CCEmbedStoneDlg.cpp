/*
 * Draws a grid of stones 0.2 seconds after the dialog enters and lets a tap put one into the
 * building, after any held stone has come out. The home screen's button is also the record of what
 * the building holds: its child under kHeldStoneTag carries the colour as user object and the
 * level as user data, and the lookups read that child, not the model. The model is asked before
 * each change to the button, and the cell counts follow by one up or down without drawing the grid
 * again, unless the returned stone has no cell.
 */
#include "Scene/Game/UI/Dialogs/Progress/Stones/CCEmbedStoneDlg.h"

#include <array>

#include "Engine/Actions/Actions.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Config/MagicStoneConfig.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/Progress/ProgressWidgets.h"

namespace kro::Game::UI {

using namespace engine::actions;
using engine::Ref;

namespace {

const Utilities::Creatable<CCEmbedStoneDlg> kCreatable{"CCEmbedStoneDlg"};

constexpr int kButtonTextTag = 100;
constexpr int kHeldStoneTag = 120;

/// One cell a column, five columns to the grid's width.
constexpr std::array kCellHeights{0.5f};
constexpr StoneGridLook kGrid{.columnsShown = 5, .cellHeights = kCellHeights, .leastCells = 5, .draggableColumns = 6};

constexpr float kHeldStoneHeight = 0.59f;
constexpr float kHeldStoneScale = 1.3f;

/// The home screen hands its button over as a button or as a node.
engine::MenuItem* buttonOf(const boost::any& value) {
    // The pointer form of any_cast gives null for another type instead of throwing, and it matches
    // the stored type exactly, so a button stored as a plain node needs the second try with a
    // dynamic_cast.
    if (const auto* item = boost::any_cast<engine::MenuItem*>(&value))
        return *item;
    if (const auto* node = boost::any_cast<engine::Node*>(&value))
        return dynamic_cast<engine::MenuItem*>(*node);
    return nullptr;
}

}  // namespace

void CCEmbedStoneDlg::describe(Core::LayoutBindings& layout) {
    layout.member("ItemsNode", _itemsNode);
    layout.button("OnBtnUpload", [this] { UnloadStone(); });
    CCDialog::describe(layout);
}

void CCEmbedStoneDlg::onEnter() {
    CCDialog::onEnter();
    _hudButton = buttonOf(parameters().valueOf(PARAMETER_CCNODE));
    _objectId = parameters().get(PARAMETER_OBJECTID);
    if (background())
        background()->runAction(sequence(delay(0.2f), call([this] { drawDlg(); })));
}

void CCEmbedStoneDlg::drawDlg() {
    drawStoneGrid(background(), _itemsNode, kGrid, [this](engine::MenuItem* item) { OnBtnItem(item); });
}

engine::MenuItem* CCEmbedStoneDlg::findStoneBtn(const std::string& colour, int level) const {
    return findStoneCell(background(), kGrid, colour, level);
}

engine::MenuItem* CCEmbedStoneDlg::findStoneBtn() {
    const auto* held = _hudButton ? _hudButton->getChildByTag<engine::Node>(kHeldStoneTag) : nullptr;
    if (!held)
        return nullptr;
    if (engine::MenuItem* cell = findStoneBtn(stoneColourOf(held), held->getUserData()))
        return cell;
    // Without a cell to count up, the grid is rebuilt, and the null returned makes IncStoneBtnCnt
    // do nothing, so the fresh cells keep the counts they were drawn with.
    if (background())
        background()->removeChildByTag(kStoneGridTag);
    drawDlg();
    return nullptr;
}

bool CCEmbedStoneDlg::checkEmbed(const std::string& colour, int level) const {
    const auto* held = _hudButton ? _hudButton->getChildByTag<engine::Node>(kHeldStoneTag) : nullptr;
    return showsStone(held, colour, level);
}

void CCEmbedStoneDlg::IncStoneBtnCnt(engine::MenuItem* item, int delta) {
    auto* count = item ? item->getChildByTag<engine::Node>(kStoneCountTag) : nullptr;
    if (count)
        setStoneCellCount(item, count->getUserData() + delta);
}

bool CCEmbedStoneDlg::UnloadStone() {
    // An empty building counts as success, so OnBtnItem can go straight on to embedding.
    if (!_hudButton || !_hudButton->getChildByTag<engine::Node>(kHeldStoneTag))
        return true;
    if (!Model::GameModel::sharedInstance()->MagicStone_Remove(_objectId))
        return false;
    setButtonText(_hudButton, kButtonTextTag, Utilities::getStringByTID("TID_KRO_STONE_EMBED"));
    // The held stone's child must still be on the button here, because findStoneBtn() reads colour
    // and level from it.
    IncStoneBtnCnt(findStoneBtn(), 1);
    _hudButton->removeChildByTag(kHeldStoneTag);
    return true;
}

void CCEmbedStoneDlg::OnBtnItem(engine::MenuItem* item) {
    const std::string colour = stoneColourOf(item);
    if (colour.empty())
        return;
    // Level and colour are copied before UnloadStone, which may remove the grid and the tapped
    // cell with it; item must not be used after that call.
    const int level = item->getUserData();
    if (spareStoneCount(colour, level) == 0 || checkEmbed(colour, level))
        return;
    if (!UnloadStone() || !_hudButton)
        return;
    if (!Model::GameModel::sharedInstance()->MagicStone_Embed(Model::MagicStoneTypeToInt(colour), level, _objectId))
        return;

    if (Ref<Graphics::Sprite> icon = Utilities::getMagicStoneIcon(colour, level)) {
        const engine::Size size = _hudButton->getContentSize();
        icon->setPosition({size.width * 0.5f, size.height * kHeldStoneHeight});
        icon->setScale(kHeldStoneScale);
        // Stored in the form in which checkEmbed and findStoneBtn() read it back.
        icon->setUserObject(engine::make<StoneColour>(colour));
        icon->setUserData(level);
        _hudButton->addChild(icon, 0, kHeldStoneTag);
    }
    setButtonText(_hudButton, kButtonTextTag, Utilities::getStringByTID("TID_KRO_STONE_REPLACE"));
    // The grid may have been drawn afresh while the old stone came out.
    IncStoneBtnCnt(findStoneBtn(colour, level), -1);
}

}  // namespace kro::Game::UI
