#include "Scene/Game/UI/control/CCTableView.h"

#include <algorithm>

using engine::Point;
using engine::Ref;
using engine::Size;

Ref<CCTableView> CCTableView::create(CCTableViewDataSource& source, Size viewSize, Node* container) {
    auto table = engine::create<CCTableView>(source, viewSize, container);
    table->updateContentSize();
    return table;
}

CCTableView::CCTableView(CCTableViewDataSource& source, Size viewSize, Node* container)
    : CCScrollView(viewSize, container), _source(source) {
    setDirection(Direction::Vertical);
    CCScrollView::setDelegate(this);
}

void CCTableView::setVerticalFillOrder(FillOrder order) {
    if (std::exchange(_fillOrder, order) != order && !_cells.empty())
        reloadData();
}

void CCTableView::reloadData() {
    reloadFrom(0);
}

void CCTableView::reloadFrom(unsigned first) {
    retireCells([first](unsigned index) { return index >= first; });
    updateContentSize();
    for (const auto& [index, cell] : _cells)
        cell->setPosition(positionOf(index));
    showVisibleCells();
}

CCTableViewCell* CCTableView::cellAtIndex(unsigned index) const {
    const auto found = _cells.find(index);
    return found == _cells.end() ? nullptr : found->second.get();
}

void CCTableView::updateCellAtIndex(unsigned index) {
    if (index >= cellCount())
        return;
    retireCells([index](unsigned other) { return other == index; });
    const Ref<CCTableViewCell> cell = _source.tableCellAtIndex(this, index);
    if (!cell)
        return;
    cell->setIdx(index);
    cell->setPosition(positionOf(index));
    _cells[index] = cell;
    addChild(cell);
}

Ref<CCTableViewCell> CCTableView::dequeueCell() {
    if (_freeCells.empty())
        return nullptr;
    Ref<CCTableViewCell> cell = _freeCells.front();
    _freeCells.pop_front();
    return cell;
}

void CCTableView::ccTouchEnded(const engine::Touch& touch) {
    CCTableViewCell* tapped = isTap() ? cellAtIndex(indexAt(convertToNodeSpace(touch.getLocation()))) : nullptr;
    CCScrollView::ccTouchEnded(touch);
    if (tapped && _tableDelegate)
        _tableDelegate->tableCellTouched(this, tapped);
}

Point CCTableView::positionOf(unsigned index) {
    const Size cell = _source.cellSizeForTable(this);
    const auto place = static_cast<float>(index);
    if (isHorizontal())
        return {place * cell.width, 0};
    return {0, _fillOrder == FillOrder::TopDown ? getContentSize().height - (place + 1) * cell.height
                                                : place * cell.height};
}

unsigned CCTableView::indexAt(Point point) {
    const Size cell = _source.cellSizeForTable(this);
    const Point spot = (point - getContentOffset()) / getZoomScale();
    const float down = _fillOrder == FillOrder::TopDown ? getContentSize().height - spot.y : spot.y;
    const float pitch = isHorizontal() ? cell.width : cell.height;
    if (pitch <= 0 || cellCount() == 0)
        return 0;
    const float place = (isHorizontal() ? spot.x : down) / pitch;
    return static_cast<unsigned>(std::clamp(place, 0.f, static_cast<float>(cellCount() - 1)));
}

void CCTableView::updateContentSize() {
    Size size = _source.cellSizeForTable(this);
    (isHorizontal() ? size.width : size.height) *= static_cast<float>(cellCount());
    setContentSize(size);
    if (std::exchange(_laidOutFor, getDirection()) != getDirection())
        setContentOffset({0, isHorizontal() ? 0 : minContainerOffset().y});
}

void CCTableView::showVisibleCells() {
    const unsigned atOrigin = indexAt({});
    const unsigned atFarCorner = indexAt({getViewSize().width, getViewSize().height});
    const unsigned first = std::min(atOrigin, atFarCorner);
    const unsigned last = std::max(atOrigin, atFarCorner);
    retireCells([first, last](unsigned index) { return index < first || index > last; });
    for (unsigned index = first; index <= last; ++index) {
        if (!_cells.contains(index))
            updateCellAtIndex(index);
    }
}

void CCTableView::retireCells(const std::function<bool(unsigned)>& which) {
    for (auto entry = _cells.begin(); entry != _cells.end();) {
        if (!which(entry->first)) {
            ++entry;
            continue;
        }
        const Ref<CCTableViewCell>& cell = _freeCells.emplace_back(entry->second);
        entry = _cells.erase(entry);
        cell->reset();
        cell->removeFromParent();
    }
}
