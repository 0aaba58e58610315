#pragma once

#include <sys/types.h>

#include <vector>

#include "engine/base/Vector.h"
#include "engine/extension/ScrollView.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

namespace extension {

class TableView;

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

// What a table view asks for its cells; askCellSize defaults to the one size
// of every cell.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size askCellSize(TableView* table, ssize_t idx) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* table) { return Size::ZERO; }
    virtual TableViewCell* askCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t askCellCount(TableView* table) = 0;
};

// What a table view tells its delegate about its cells, beside its scrolling.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void forwardCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void forwardCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void forwardCellUnhighlight(TableView* table, TableViewCell* cell) {}
    virtual void forwardCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

// A scroll view of the cells a data source supplies, laid out along the
// direction (vertically from the bottom up, or from the top down). Only the
// cells inside the view are asked for; a cell that scrolls out is recycled,
// and dequeueCell hands it back for reuse. A touch that begins on a cell
// highlights it; one that ends there touches it; one that drags scrolls.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create(TableViewDataSource* dataSource, const Size& size);
    static TableView* create(TableViewDataSource* dataSource, const Size& size, Node* container);
    ~TableView() override;
    bool initWithViewSize(const Size& size, Node* container = nullptr);

    void setDataSource(TableViewDataSource* source) { _dataSource = source; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return _tableViewDelegate; }
    void setVerticalFillOrder(VerticalFillOrder order) { _fillOrder = order; }
    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }

    void reloadData();
    TableViewCell* dequeueCell();
    TableViewCell* cellAtIndex(ssize_t idx) const;

protected:
    void contentOffsetChanged() override;

private:
    bool horizontal() const { return _direction == Direction::HORIZONTAL; }
    // Where cell idx starts along the direction, in the container.
    float cellStart(ssize_t idx) const;
    Vec2 cellPosition(ssize_t idx) const;
    bool cellVisible(ssize_t idx) const;
    void recycle(TableViewCell* cell);
    // Recycles the cells that left the view and asks for those that entered it.
    void updateCells();
    ssize_t indexAt(const Vec2& containerPoint) const;

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void unhighlight();

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableViewDelegate = nullptr;
    VerticalFillOrder _fillOrder = VerticalFillOrder::BOTTOM_UP;
    std::vector<float> _cellEnds;  // the end of each cell along the direction
    Vector<TableViewCell*> _cellsUsed;
    Vector<TableViewCell*> _cellsFreed;
    EventListenerTouchOneByOne* _touchListener = nullptr;
    TableViewCell* _touchedCell = nullptr;
    bool _dragging = false;
};

}  // namespace extension
}  // namespace engine
