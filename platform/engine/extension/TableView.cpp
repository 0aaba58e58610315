#include "engine/extension/TableView.h"

#include <algorithm>

namespace engine {
namespace extension {

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    view->initWithViewSize(viewSize, container);
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    Layer::init();
    _viewSize = viewSize;
    setContentSize(viewSize);
    _container = container ? container : Layer::create();
    _container->setIgnoreAnchorPointForPosition(false);
    _container->setAnchorPoint(Vec2::ZERO);
    _container->setPosition(Vec2::ZERO);
    addChild(_container);
    return true;
}

void ScrollView::setContentOffset(const Vec2& offset) {
    _container->setPosition(offset);
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

Vec2 ScrollView::getContentOffset() const { return _container->getPosition(); }

void ScrollView::setZoomScale(float scale) {
    _container->setScale(scale);
    if (_delegate) _delegate->scrollViewDidZoom(this);
}

float ScrollView::getZoomScale() const { return _container->getScale(); }

TableViewCell* TableViewCell::create() { return createAutoreleased<TableViewCell>(); }

TableView* TableView::create(TableViewDataSource* dataSource, const Size& size) {
    auto* table = new TableView();
    table->initWithViewSize(size);
    table->setDataSource(dataSource);
    table->autorelease();
    return table;
}

bool TableView::initWithViewSize(const Size& size) {
    ScrollView::initWithViewSize(size, nullptr);
    setDirection(Direction::VERTICAL);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    _tableViewDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

TableViewCell* TableView::dequeueCell() {
    if (_cellsFreed.empty()) return nullptr;
    TableViewCell* cell = _cellsFreed.front();
    cell->retain();
    cell->autorelease();
    _cellsFreed.erase(0);
    return cell;
}

void TableView::reloadData() {
    for (TableViewCell* cell : Vector<TableViewCell*>(_cellsUsed)) {
        if (_tableViewDelegate) _tableViewDelegate->tableCellWillRecycle(this, cell);
        _cellsFreed.pushBack(cell);
        cell->reset();
        _container->removeChild(cell, true);
    }
    _cellsUsed.clear();
    if (!_dataSource) return;

    const ssize_t count = _dataSource->numberOfCellsInTableView(this);
    float offset = 0.0f;
    Size content = _viewSize;
    for (ssize_t idx = 0; idx < count; ++idx) {
        const Size cellSize = _dataSource->tableCellSizeForIndex(this, idx);
        TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
        if (cell) {
            cell->setIdx(idx);
            cell->setAnchorPoint(Vec2::ZERO);
            if (_direction == Direction::HORIZONTAL)
                cell->setPosition(offset, 0.0f);
            else
                cell->setPosition(0.0f, offset);
            if (!cell->getParent()) _container->addChild(cell);
            _cellsUsed.pushBack(cell);
        }
        offset += _direction == Direction::HORIZONTAL ? cellSize.width : cellSize.height;
    }
    if (_direction == Direction::HORIZONTAL)
        content.width = std::max(content.width, offset);
    else
        content.height = std::max(content.height, offset);
    _container->setContentSize(content);
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    for (TableViewCell* cell : _cellsUsed)
        if (cell->getIdx() == idx) return cell;
    return nullptr;
}

void TableView::touchCell(ssize_t idx) {
    TableViewCell* cell = cellAtIndex(idx);
    if (cell && _tableViewDelegate) _tableViewDelegate->tableCellTouched(this, cell);
}

}  // namespace extension
}  // namespace engine
