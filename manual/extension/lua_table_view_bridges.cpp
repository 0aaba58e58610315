/*
 * Carries a table view's events and questions to Lua handlers, which are looked up by the view's
 * address and a handler kind. Events go through forward, which drops them when there is no handler
 * or no script engine. Questions go through ask, whose reader lambda takes the handler's results
 * off the Lua stack and writes them into a local of the asking method. That local starts out as
 * the answer for a missing handler, so the view gets a reply either way.
 */
#include "manual/extension/lua_table_view_bridges.h"

#include "engine/base/ScriptEventRecords.h"
#include "engine/base/ScriptSupport.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/lua_type_names.h"

namespace {

using engine::HandlerEventRecord;
using engine::ScriptHandlerMgr;
using engine::TableViewEventRecord;
using engine::extension::TableView;
using engine::extension::TableViewCell;
using Kind = ScriptHandlerMgr::HandlerType;

bool has_handler(void* view, Kind kind) {
    return view && ScriptHandlerMgr::getInstance()->findObjectHandler(view, kind) != 0;
}

engine::ScriptEngineProtocol* script_engine() {
    return engine::ScriptEngineManager::getInstance()->getScriptEngine();
}

void forward(void* view, Kind kind, void* value) {
    if (!has_handler(view, kind)) return;
    engine::ScriptEngineProtocol* engine = script_engine();
    if (!engine) return;
    // The payload and the record are locals passed by address, so they are valid only until the
    // dispatch returns.
    TableViewEventRecord payload{value};
    HandlerEventRecord record{view, &payload};
    engine->dispatchHandlerEvent(static_cast<int>(kind), &record);
}

void forward_cell(TableView* table, TableViewCell* cell, Kind kind) {
    // A cell event without a cell is dropped here, so a cell handler is not run with a null value.
    if (cell) forward(table, kind, cell);
}

// Runs the question's handler; the reader reads and pops its results.
void ask(TableView* table, Kind kind, void* value, int results, const engine::ScriptResultReader& reader) {
    engine::ScriptEngineProtocol* engine = script_engine();
    // Without an engine the reader never runs and the caller's starting answer stands. The askers
    // test for a handler themselves before they come here.
    if (!engine) return;
    TableViewEventRecord payload{value};
    HandlerEventRecord record{table, &payload};
    engine->dispatchHandlerQuery(static_cast<int>(kind), &record, results, reader);
}

}  // namespace

LUA_TableViewDelegate::~LUA_TableViewDelegate() {
    // The comparison keeps a delegate that was already replaced from clearing its successor.
    if (_view->getDelegate() == this) _view->setDelegate(nullptr);
}

void LUA_TableViewDelegate::forwardScroll(engine::extension::ScrollView* view) {
    forward(view, Kind::SCROLL_VIEW_SCROLLED, nullptr);
}

void LUA_TableViewDelegate::forwardZoom(engine::extension::ScrollView* view) {
    forward(view, Kind::SCROLL_VIEW_ZOOMED, nullptr);
}

void LUA_TableViewDelegate::forwardCellTouched(TableView* table, TableViewCell* cell) {
    forward_cell(table, cell, Kind::TABLE_VIEW_CELL_TOUCHED);
}

void LUA_TableViewDelegate::forwardCellHighlight(TableView* table, TableViewCell* cell) {
    forward_cell(table, cell, Kind::TABLE_VIEW_CELL_HIGHLIGHTED);
}

void LUA_TableViewDelegate::forwardCellUnhighlight(TableView* table, TableViewCell* cell) {
    forward_cell(table, cell, Kind::TABLE_VIEW_CELL_UNHIGHLIGHTED);
}

void LUA_TableViewDelegate::forwardCellWillRecycle(TableView* table, TableViewCell* cell) {
    forward_cell(table, cell, Kind::TABLE_VIEW_CELL_RECYCLED);
}

LUA_TableViewDataSource::~LUA_TableViewDataSource() {
    // The view is null until attach is called; create releases an unattached source when no view
    // could be made.
    if (_view && _view->getDataSource() == this) _view->setDataSource(nullptr);
}

// The handler returns width, height: the height is on the top.
engine::Size LUA_TableViewDataSource::askCellSize(TableView* table, ssize_t idx) {
    engine::Size size;
    if (!has_handler(table, Kind::TABLE_VIEW_CELL_SIZE)) return size;
    int index = static_cast<int>(idx);
    ask(table, Kind::TABLE_VIEW_CELL_SIZE, &index, 2, [&size](lua_State* L, int) {
        // For a handler that returns 80, 40 the top is 40, the height; once that is popped, 80 is
        // on the top and becomes the width.
        size.height = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        size.width = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
    });
    return size;
}

// Only a live cell is taken: anything else the handler returns gives no cell.
TableViewCell* LUA_TableViewDataSource::askCellAtIndex(TableView* table, ssize_t idx) {
    TableViewCell* cell = nullptr;
    if (!has_handler(table, Kind::TABLE_VIEW_CELL_AT_INDEX)) return cell;
    int index = static_cast<int>(idx);
    ask(table, Kind::TABLE_VIEW_CELL_AT_INDEX, &index, 1, [&cell](lua_State* L, int) {
        if (!lua_isnil(L, -1)) read_object(L, lua_gettop(L), "cc.TableViewCell", &cell);
        lua_pop(L, 1);
    });
    return cell;
}

ssize_t LUA_TableViewDataSource::askCellCount(TableView* table) {
    ssize_t count = 0;
    if (!has_handler(table, Kind::TABLE_VIEW_CELL_COUNT)) return count;
    ask(table, Kind::TABLE_VIEW_CELL_COUNT, nullptr, 1, [&count](lua_State* L, int) {
        // Truncated; what is no count of cells (negative, too large, not a number) is none.
        const lua_Number answer = lua_tonumber(L, -1);
        // An answer of 3.7 gives 3, while 0.5 and -2 fail the first test and leave 0. NaN fails
        // both comparisons, and the upper bound keeps the count within a 32-bit int.
        if (answer >= 1 && answer < 2147483648.0) count = static_cast<ssize_t>(answer);
        lua_pop(L, 1);
    });
    return count;
}
