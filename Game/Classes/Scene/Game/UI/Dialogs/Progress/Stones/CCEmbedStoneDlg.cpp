#include "Scene/Game/UI/Dialogs/Progress/Stones/CCEmbedStoneDlg.h"

#include <algorithm>

#include "Engine/Actions/Actions.h"
#include "Engine/Nodes/Menu.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Config/MagicStoneConfig.h"
#include "Model/GameModel.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/Progress/ProgressWidgets.h"
#include "Scene/Game/UI/control/CShopTableView.h"

namespace kro::Game::UI {

using namespace engine::actions;
using engine::Ref;

namespace {

const Utilities::Creatable<CCEmbedStoneDlg> kCreatable{"CCEmbedStoneDlg"};

constexpr int kGridTag = 50;
constexpr int kMenuTag = 100;
constexpr int kCellTag = 300;
constexpr int kCountTag = 110;
constexpr int kButtonTextTag = 100;
constexpr int kHeldStoneTag = 120;

constexpr float kColumns = 5;
constexpr std::size_t kLeastCells = 5;
constexpr std::size_t kDraggableColumns = 6;
constexpr float kHeldStoneHeight = 0.59f;
constexpr float kHeldStoneScale = 1.3f;

/// The home screen hands its button over as a button or as a node.
engine::MenuItem* buttonOf(const boost::any& value) {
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
    if (!background())
        return;
    auto* grid = static_cast<CShopTableView*>(addStoneGrid(background(), _itemsNode, kGridTag));
    const engine::Size size = grid->getContentSize();
    const engine::Size column{size.width / kColumns, size.height};

    const std::vector<SpareStone> stones = spareStones();
    CShopTableView::Rows& rows = grid->GetTableItem();
    for (std::size_t i = 0; i < std::max(stones.size(), kLeastCells); ++i) {
        const Ref<engine::MenuItem> cell = makeStoneCell(i < stones.size() ? &stones[i] : nullptr,
                                                         [this](engine::MenuItem* item) { OnBtnItem(item); });
        cell->setPosition({column.width * 0.5f, column.height * 0.5f});
        const auto menu = engine::make<engine::Menu>();
        menu->setTouchPriority(kButtonPriority);
        menu->addChild(cell);
        const auto holder = engine::make<engine::Node>();
        holder->setContentSize(column);
        holder->addChild(menu, 0, kMenuTag);
        rows.push_back(holder);
    }
    grid->Refresh();
    grid->setMoveable(rows.size() >= kDraggableColumns);
}

engine::MenuItem* CCEmbedStoneDlg::findStoneBtn(const std::string& colour, int level) const {
    auto* grid = background() ? background()->getChildByTag<CShopTableView>(kGridTag) : nullptr;
    if (!grid)
        return nullptr;
    for (const Ref<engine::Node>& column : grid->GetTableItem()) {
        auto* menu = column->getChildByTag<engine::Node>(kMenuTag);
        auto* cell = menu ? menu->getChildByTag<engine::MenuItem>(kCellTag) : nullptr;
        if (cell && stoneColourOf(cell) == colour && cell->getUserData() == level)
            return cell;
    }
    return nullptr;
}

engine::MenuItem* CCEmbedStoneDlg::findStoneBtn() {
    const auto* held = _hudButton ? _hudButton->getChildByTag<engine::Node>(kHeldStoneTag) : nullptr;
    if (!held)
        return nullptr;
    if (engine::MenuItem* cell = findStoneBtn(stoneColourOf(held), held->getUserData()))
        return cell;
    if (background())
        background()->removeChildByTag(kGridTag);
    drawDlg();
    return nullptr;
}

bool CCEmbedStoneDlg::checkEmbed(const std::string& colour, int level) const {
    const auto* held = _hudButton ? _hudButton->getChildByTag<engine::Node>(kHeldStoneTag) : nullptr;
    return held && stoneColourOf(held) == colour && held->getUserData() == level;
}

void CCEmbedStoneDlg::IncStoneBtnCnt(engine::MenuItem* item, int delta) {
    auto* count = item ? item->getChildByTag<engine::Node>(kCountTag) : nullptr;
    if (count)
        setStoneCellCount(item, count->getUserData() + delta);
}

bool CCEmbedStoneDlg::UnloadStone() {
    if (!_hudButton || !_hudButton->getChildByTag<engine::Node>(kHeldStoneTag))
        return true;
    if (!Model::GameModel::sharedInstance()->MagicStone_Remove(_objectId))
        return false;
    setButtonText(_hudButton, kButtonTextTag, Utilities::getStringByTID("TID_KRO_STONE_EMBED"));
    IncStoneBtnCnt(findStoneBtn(), 1);
    _hudButton->removeChildByTag(kHeldStoneTag);
    return true;
}

void CCEmbedStoneDlg::OnBtnItem(engine::MenuItem* item) {
    const std::string colour = stoneColourOf(item);
    if (colour.empty())
        return;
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
        icon->setUserObject(engine::make<StoneColour>(colour));
        icon->setUserData(level);
        _hudButton->addChild(icon, 0, kHeldStoneTag);
    }
    setButtonText(_hudButton, kButtonTextTag, Utilities::getStringByTID("TID_KRO_STONE_REPLACE"));
    // The grid may have been drawn afresh while the old stone came out.
    IncStoneBtnCnt(findStoneBtn(colour, level), -1);
}

}  // namespace kro::Game::UI
