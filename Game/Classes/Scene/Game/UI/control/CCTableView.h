#pragma once

#include <deque>
#include <map>

#include "Scene/Game/UI/control/CCScrollView.h"

class CCTableView;

class CCTableViewCell : public engine::Node {
public:
    static constexpr unsigned kInvalidIndex = ~0U;

    unsigned getIdx() const { return _index; }
    void setIdx(unsigned index) { _index = index; }
    void reset() { _index = kInvalidIndex; }

private:
    unsigned _index = kInvalidIndex;
};

class CCTableViewDataSource {
public:
    /// Of every cell.
    virtual engine::Size cellSizeForTable(CCTableView* table) = 0;
    /// A new cell or one from `dequeueCell`, which the table then places.
    virtual engine::Ref<CCTableViewCell> tableCellAtIndex(CCTableView* table, unsigned index) = 0;
    virtual unsigned numberOfCellsInTableView(CCTableView* table) = 0;

protected:
    ~CCTableViewDataSource() = default;
};

class CCTableViewDelegate : public CCScrollViewDelegate {
public:
    virtual void tableCellTouched(CCTableView* table, CCTableViewCell* cell) = 0;

protected:
    ~CCTableViewDelegate() = default;
};

/// A scroll view of equal cells in a row or a column. Only the cells in sight exist, and those that leave are reused.
class CCTableView : public CCScrollView, private CCScrollViewDelegate {
public:
    enum class FillOrder { TopDown, BottomUp };

    /// Neither the data source nor the delegate is owned.
    static engine::Ref<CCTableView> create(CCTableViewDataSource& source, engine::Size viewSize,
                                           Node* container = nullptr);
    CCTableView(CCTableViewDataSource& source, engine::Size viewSize, Node* container = nullptr);
    void setDelegate(CCTableViewDelegate* delegate) { _tableDelegate = delegate; }

    FillOrder getVerticalFillOrder() const { return _fillOrder; }
    void setVerticalFillOrder(FillOrder order);

    void reloadData();
    /// Null while it is out of sight.
    CCTableViewCell* cellAtIndex(unsigned index) const;
    void updateCellAtIndex(unsigned index);
    /// These follow the change in the data source.
    void insertCellAtIndex(unsigned index) { reloadFrom(index); }
    void removeCellAtIndex(unsigned index) { reloadFrom(index); }
    /// The cell that has been out of use the longest, or null.
    engine::Ref<CCTableViewCell> dequeueCell();

    void ccTouchEnded(const engine::Touch& touch) override;

private:
    void scrollViewDidScroll(CCScrollView*) override { showVisibleCells(); }

    unsigned cellCount() { return _source.numberOfCellsInTableView(this); }
    bool isHorizontal() const { return getDirection() == Direction::Horizontal; }
    engine::Point positionOf(unsigned index);
    /// Of the cell nearest to a point in the view's space.
    unsigned indexAt(engine::Point point);
    void reloadFrom(unsigned first);
    void updateContentSize();
    void showVisibleCells();
    void retireCells(const std::function<bool(unsigned index)>& which);

    CCTableViewDataSource& _source;
    CCTableViewDelegate* _tableDelegate = nullptr;
    FillOrder _fillOrder = FillOrder::BottomUp;
    std::optional<Direction> _laidOutFor;
    std::map<unsigned, engine::Ref<CCTableViewCell>> _cells;
    std::deque<engine::Ref<CCTableViewCell>> _freeCells;
};
