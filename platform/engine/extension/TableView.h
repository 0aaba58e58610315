#pragma once

#include <sys/types.h>

#include "engine/base/Vector.h"
#include "engine/core/Layer.h"

namespace engine {
namespace extension {

class ScrollView;
class TableView;
class TableViewCell;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) {}
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

// A clipped view onto a larger container that scrolls by its content offset.
class ScrollView : public Layer {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL, BOTH };

    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    bool init() override { return initWithViewSize(Size(200, 200)); }

    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    const Size& getViewSize() const { return _viewSize; }
    void setViewSize(const Size& size) { _viewSize = size; }
    Node* getContainer() const { return _container; }
    // Tells the delegate it scrolled.
    void setContentOffset(const Vec2& offset);
    Vec2 getContentOffset() const;
    void setZoomScale(float scale);
    float getZoomScale() const;

protected:
    Size _viewSize;
    Node* _container = nullptr;
    ScrollViewDelegate* _delegate = nullptr;
    Direction _direction = Direction::BOTH;
};

class TableViewCell : public Node {
public:
    static TableViewCell* create();

    ssize_t getIdx() const { return _idx; }
    void setIdx(ssize_t idx) { _idx = idx; }
    // Forgets the index before the cell is reused.
    void reset() { _idx = -1; }

private:
    ssize_t _idx = -1;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* table) { return Size::ZERO; }
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

// A scroll view of cells that a data source supplies. reloadData asks the
// data source for the count, each cell's size and each cell, lays the cells
// out along the direction, and recycles the cells it had.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create(TableViewDataSource* dataSource, const Size& size);
    bool initWithViewSize(const Size& size);

    void setDataSource(TableViewDataSource* source) { _dataSource = source; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return _tableViewDelegate; }
    void setVerticalFillOrder(VerticalFillOrder order) { _fillOrder = order; }
    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }

    void reloadData();
    TableViewCell* dequeueCell();
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // Tells the delegate the cell was touched.
    void touchCell(ssize_t idx);

private:
    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableViewDelegate = nullptr;
    VerticalFillOrder _fillOrder = VerticalFillOrder::BOTTOM_UP;
    Vector<TableViewCell*> _cellsUsed;
    Vector<TableViewCell*> _cellsFreed;
};

}  // namespace extension
}  // namespace engine
