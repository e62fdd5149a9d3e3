#include "Scene/Game/UI/control/CShopTableView.h"

#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/UILayer.h"

namespace kro::Game::UI {

using engine::Ref;

namespace {

/// A cell that holds its row while it is in the scene.
class CShopTableItem : public CCTableViewCell {
public:
    void setRow(Node* row) { _row = row; }

    void onEnter() override {
        CCTableViewCell::onEnter();
        if (!_row)
            return;
        setContentSize(_row->getContentSize());
        addChild(_row);
    }

    void onExit() override {
        CCTableViewCell::onExit();
        removeAllChildren();
        _row.reset();
    }

private:
    Ref<Node> _row;
};

}  // namespace

Ref<CShopTableView> CShopTableView::inPlaceOf(Node* placeholder, Direction direction) {
    auto list = create();
    list->setDirection(direction);
    replacePlaceholder(placeholder, list);
    return list;
}

void CShopTableView::onEnter() {
    removeChild(_table);
    Layer::onEnter();
    CCTableViewDataSource& source = *this;
    _table = engine::create<CShopTableCtrl>(source, getContentSize());
    _table->setDirection(_direction);
    _table->setVerticalFillOrder(CCTableView::FillOrder::TopDown);
    _table->setDelegate(this);
    _table->setIgnoreAnchorPointForPosition(false);
    _table->setAnchorPoint({});
    _table->setClipScale(UILayer::scaleXByScreenSize(), UILayer::scaleYByScreenSize());
    _table->setTouchEnabled(_enabled);
    _table->setMoveable(_moveable);
    addChild(_table);
    _table->reloadData();
}

void CShopTableView::SetTableItem(Rows rows) {
    _rows = std::move(rows);
    std::erase_if(_rows, [](const Ref<Node>& row) { return !row; });
    for (const Ref<Node>& row : _rows)
        row->removeFromParent(/*withCleanup=*/false);
    Refresh();
}

void CShopTableView::Refresh() {
    if (!_table)
        return;
    _table->reloadData();
    if (_direction == Direction::Vertical)
        _table->setContentOffset({0, _table->minContainerOffset().y});
}

void CShopTableView::setContentOffset(engine::Point offset) {
    if (_table)
        _table->setContentOffset(offset);
}

void CShopTableView::setEnable(bool enabled) {
    _enabled = enabled;
    if (_table)
        _table->setTouchEnabled(enabled);
}

void CShopTableView::setMoveable(bool moveable) {
    _moveable = moveable;
    if (_table)
        _table->setMoveable(moveable);
}

engine::Size CShopTableView::tableCellSizeForIndex(CCTableView*, unsigned index) const {
    return rowAt(index) ? rowAt(index)->getContentSize() : engine::Size{};
}

Ref<CCTableViewCell> CShopTableView::tableCellAtIndex(CCTableView* table, unsigned index) {
    Ref<CShopTableItem> cell = static_cast<CShopTableItem*>(table->dequeueCell().get());
    if (!cell)
        cell = engine::make<CShopTableItem>();
    cell->setRow(rowAt(index));
    if (rowAt(index) && _onRowFilled)
        _onRowFilled(rowAt(index));
    return cell;
}

void CShopTableView::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
    if (const Ref<Node> row = rowAt(cell->getIdx()); row && _onRowClicked)
        _onRowClicked(row);
}

}  // namespace kro::Game::UI
