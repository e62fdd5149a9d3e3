#pragma once

#include <functional>
#include <vector>

#include "Scene/Game/UI/control/CShopTableCtrl.h"

namespace kro::Game::UI {

/// The scrolling list of the dialogs. Its rows are nodes with buttons of their own, all laid out at the first one's
/// size. It expects to lie in a panel that is fitted to the screen.
class CShopTableView : public engine::Layer, private CCTableViewDataSource, private CCTableViewDelegate {
public:
    using Direction = CCScrollView::Direction;
    using Rows = std::vector<engine::Ref<Node>>;
    using RowCallback = std::function<void(Node* row)>;

    static engine::Ref<CShopTableView> create() { return engine::create<CShopTableView>(); }
    /// A list that has taken the place of a layout's placeholder.
    static engine::Ref<CShopTableView> inPlaceOf(Node* placeholder, Direction direction);

    /// The direction and the size are read when the list enters the scene.
    void setDirection(Direction direction) { _direction = direction; }
    void setRowClickedCallback(RowCallback callback) { _onRowClicked = std::move(callback); }
    /// Called whenever a row comes into sight.
    void setRowFilledCallback(RowCallback callback) { _onRowFilled = std::move(callback); }

    /// Call `Refresh` after changing them.
    Rows& GetTableItem() { return _rows; }
    /// Takes the nodes from their parents, and refreshes.
    void SetTableItem(Rows rows);
    /// A vertical list also goes back to its first row.
    void Refresh();

    void setContentOffset(engine::Point offset);
    void setEnable(bool enabled);
    /// Whether drags scroll; buttons work either way.
    void setMoveable(bool moveable);

    void onEnter() override;

private:
    engine::Size cellSizeForTable(CCTableView* table) override { return tableCellSizeForIndex(table, 0); }
    engine::Size tableCellSizeForIndex(CCTableView* table, unsigned index) const;
    engine::Ref<CCTableViewCell> tableCellAtIndex(CCTableView* table, unsigned index) override;
    unsigned numberOfCellsInTableView(CCTableView*) override { return static_cast<unsigned>(_rows.size()); }
    void tableCellTouched(CCTableView* table, CCTableViewCell* cell) override;

    Node* rowAt(unsigned index) const { return index < _rows.size() ? _rows[index].get() : nullptr; }

    Rows _rows;
    engine::Ref<CShopTableCtrl> _table;
    Direction _direction = Direction::Horizontal;
    RowCallback _onRowClicked;
    RowCallback _onRowFilled;
    bool _enabled = true;
    bool _moveable = true;
};

}  // namespace kro::Game::UI
