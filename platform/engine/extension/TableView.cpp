/*
 * Lays cells out along one axis and keeps only those in view attached to the container. reloadData
 * asks for the count and sizes and stores each cell's running end in _cellEnds, from which
 * position, visibility and hit tests are derived. An offset change arrives through
 * contentOffsetChanged, and updateCells then moves cells between _cellsUsed and _cellsFreed.
 * Delegate and data source calls can re-enter the table, so the code around them retains it, loops
 * over copies or checks again.
 */
#include "engine/extension/TableView.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"

namespace engine {
namespace extension {

namespace {
// How far (GL units) a touch moves before it drags rather than taps.
constexpr float kDragThreshold = 5.0f;
}  // namespace

TableViewCell* TableViewCell::create() { return createAutoreleased<TableViewCell>(); }

TableView* TableView::create(TableViewDataSource* dataSource, const Size& size) {
    return create(dataSource, size, nullptr);
}

// No cells are asked for until reloadData is called.
TableView* TableView::create(TableViewDataSource* dataSource, const Size& size, Node* container) {
    auto* table = new TableView();
    table->initWithViewSize(size, container);
    table->setDataSource(dataSource);
    table->autorelease();
    return table;
}

TableView::~TableView() {
    setUserObject(nullptr);
    if (_touchListener) {
        _eventDispatcher->removeEventListener(_touchListener);
        _touchListener->release();
    }
}

bool TableView::initWithViewSize(const Size& size, Node* container) {
    ScrollView::initWithViewSize(size, container);
    setDirection(Direction::VERTICAL);
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->retain();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    _touchListener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    _touchListener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    _touchListener->onTouchCancelled = [this](Touch*, Event*) { unhighlight(); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    _tableViewDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

TableViewCell* TableView::dequeueCell() {
    if (_cellsFreed.empty()) return nullptr;
    TableViewCell* cell = _cellsFreed.front();
    // Keeps the cell alive for the caller once the erase drops the list's reference.
    cell->retain();
    cell->autorelease();
    _cellsFreed.erase(0);
    return cell;
}

// Moves a cell from used to freed. The delegate hears first, while the index and parent are still
// set; the extra reference carries the cell between the lists.
void TableView::recycle(TableViewCell* cell) {
    cell->retain();
    if (_tableViewDelegate) _tableViewDelegate->forwardCellWillRecycle(this, cell);
    if (_touchedCell == cell) _touchedCell = nullptr;
    _cellsUsed.eraseObject(cell);
    _cellsFreed.pushBack(cell);
    cell->reset();
    _container->removeChild(cell, true);
    cell->release();
}

void TableView::reloadData() {
    retain();
    for (TableViewCell* cell : Vector<TableViewCell*>(_cellsUsed)) recycle(cell);
    _cellEnds.clear();
    const ssize_t count = _dataSource ? _dataSource->askCellCount(this) : 0;
    float end = 0.0f;
    for (ssize_t idx = 0; idx < count && _dataSource; ++idx) {
        const Size size = _dataSource->askCellSize(this, idx);
        // Negative sizes count as zero so the ends never decrease: heights 40, 60 and 50 give 40,
        // 100 and 150.
        end += std::max(0.0f, horizontal() ? size.width : size.height);
        _cellEnds.push_back(end);
    }
    Size content = _viewSize;
    if (horizontal())
        content.width = std::max(content.width, end);
    else
        content.height = std::max(content.height, end);
    _container->setContentSize(content);
    updateCells();
    release();
}

float TableView::cellStart(ssize_t idx) const { return idx == 0 ? 0.0f : _cellEnds[static_cast<size_t>(idx - 1)]; }

Vec2 TableView::cellPosition(ssize_t idx) const {
    const float start = cellStart(idx);
    if (horizontal()) return Vec2(start, 0.0f);
    if (_fillOrder == VerticalFillOrder::BOTTOM_UP) return Vec2(0.0f, start);
    // Top down, y is measured from the container's height: at 150 high, ends 40, 100 and 150 give
    // positions 110, 50 and 0.
    return Vec2(0.0f, _container->getContentSize().height - _cellEnds[static_cast<size_t>(idx)]);
}

// A cell of no extent is visible where it lies inside the view's span.
bool TableView::cellVisible(ssize_t idx) const {
    const Vec2 offset = getContentOffset();
    // Moving the container by -50 shows what lies from 50 up, so the span is the negated offset: a
    // view 100 high then covers 50 to 150.
    const float low = horizontal() ? -offset.x : -offset.y;
    const float high = low + (horizontal() ? _viewSize.width : _viewSize.height);
    const Vec2 position = cellPosition(idx);
    const float start = horizontal() ? position.x : position.y;
    const float end = start + _cellEnds[static_cast<size_t>(idx)] - cellStart(idx);
    if (end == start) return start >= low && start <= high;
    return end > low && start < high;
}

void TableView::updateCells() {
    const auto count = static_cast<ssize_t>(_cellEnds.size());
    // Recycling comes first so the data source can dequeue these cells for the indexes that enter.
    for (TableViewCell* cell : Vector<TableViewCell*>(_cellsUsed))
        if (cell->getIdx() >= count || !cellVisible(cell->getIdx())) recycle(cell);
    for (ssize_t idx = 0; idx < count && _dataSource; ++idx) {
        if (!cellVisible(idx) || cellAtIndex(idx)) continue;
        TableViewCell* cell = _dataSource->askCellAtIndex(this, idx);
        // The call may have shortened the table through a reload, or returned null or a cell
        // already in use; the answer is then dropped.
        if (!cell || _cellsUsed.contains(cell) || idx >= static_cast<ssize_t>(_cellEnds.size())) continue;
        _cellsFreed.eraseObject(cell);
        cell->setIdx(idx);
        cell->setAnchorPoint(Vec2::ZERO);
        cell->setPosition(cellPosition(idx));
        if (!cell->getParent()) _container->addChild(cell);
        _cellsUsed.pushBack(cell);
    }
}

void TableView::contentOffsetChanged() {
    retain();
    updateCells();
    release();
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    for (TableViewCell* cell : _cellsUsed)
        if (cell->getIdx() == idx) return cell;
    return nullptr;
}

ssize_t TableView::indexAt(const Vec2& containerPoint) const {
    for (ssize_t idx = 0; idx < static_cast<ssize_t>(_cellEnds.size()); ++idx) {
        const Vec2 position = cellPosition(idx);
        const float extent = _cellEnds[static_cast<size_t>(idx)] - cellStart(idx);
        const float along = horizontal() ? containerPoint.x - position.x : containerPoint.y - position.y;
        // The end is exclusive, so a point on a shared edge belongs to one cell, and a cell of no
        // extent is never hit.
        if (along >= 0.0f && along < extent) return idx;
    }
    return -1;
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!isVisible()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(0.0f, 0.0f, _viewSize.width, _viewSize.height).containsPoint(local)) return false;
    _dragging = false;
    _touchedCell = cellAtIndex(indexAt(_container->convertToNodeSpace(touch->getLocation())));
    if (_touchedCell && _tableViewDelegate) {
        retain();
        _tableViewDelegate->forwardCellHighlight(this, _touchedCell);
        release();
    }
    // The touch is claimed even where no cell lies, since it may become a drag.
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    if (!_dragging && touch->getLocation().distance(touch->getStartLocation()) <= kDragThreshold) return;
    retain();
    _dragging = true;
    unhighlight();
    const Size content = _container->getContentSize();
    const Vec2 delta = touch->getDelta();
    Vec2 offset = getContentOffset();
    // The min keeps the lower bound at or below zero, as std::clamp requires: a view of 100 over
    // content of 150 allows -50 to 0.
    if (horizontal())
        offset.x = std::clamp(offset.x + delta.x, std::min(0.0f, _viewSize.width - content.width), 0.0f);
    else
        offset.y = std::clamp(offset.y + delta.y, std::min(0.0f, _viewSize.height - content.height), 0.0f);
    setContentOffset(offset);
    release();
}

void TableView::onTouchEnded(Touch* touch) {
    // Null after a drag, as onTouchMoved has unhighlighted the cell, so lifting the finger is no
    // tap.
    TableViewCell* cell = _touchedCell;
    if (!cell) return;
    retain();
    cell->retain();
    unhighlight();
    // The unhighlight call may have changed the table, so the cell is looked up again before it
    // counts as touched.
    const bool stillOn = cellAtIndex(indexAt(_container->convertToNodeSpace(touch->getLocation()))) == cell;
    if (stillOn && _tableViewDelegate) _tableViewDelegate->forwardCellTouched(this, cell);
    cell->release();
    release();
}

void TableView::unhighlight() {
    TableViewCell* cell = _touchedCell;
    // Cleared before the delegate runs, so a nested call does not unhighlight the cell twice.
    _touchedCell = nullptr;
    if (cell && _tableViewDelegate) _tableViewDelegate->forwardCellUnhighlight(this, cell);
}

}  // namespace extension
}  // namespace engine
