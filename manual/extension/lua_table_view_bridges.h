#pragma once

#include "engine/base/Ref.h"
#include "engine/extension/TableView.h"

// A table view's delegate and data source for scripts: each call runs the
// view's handler of its kind (23 to 26 for the cells' events, 21 and 22 for
// scrolling and zooming, 27 to 29 for the questions). The view's user object
// (a dictionary) holds them; when one goes it takes itself out of the view,
// so the view never calls a freed bridge.

class LUA_TableViewDelegate : public engine::Ref, public engine::extension::TableViewDelegate {
public:
    explicit LUA_TableViewDelegate(engine::extension::TableView* view) : _view(view) {}
    ~LUA_TableViewDelegate() override;

    void forwardScroll(engine::extension::ScrollView* view) override;
    void forwardZoom(engine::extension::ScrollView* view) override;
    void forwardCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    void forwardCellHighlight(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    void forwardCellUnhighlight(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    void forwardCellWillRecycle(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

private:
    engine::extension::TableView* _view;
};

class LUA_TableViewDataSource : public engine::Ref, public engine::extension::TableViewDataSource {
public:
    explicit LUA_TableViewDataSource(engine::extension::TableView* view = nullptr) : _view(view) {}
    ~LUA_TableViewDataSource() override;
    // The view it answers, once that view exists.
    void attach(engine::extension::TableView* view) { _view = view; }

    engine::Size askCellSize(engine::extension::TableView* table, ssize_t idx) override;
    engine::extension::TableViewCell* askCellAtIndex(engine::extension::TableView* table, ssize_t idx) override;
    ssize_t askCellCount(engine::extension::TableView* table) override;

private:
    engine::extension::TableView* _view;
};
