-- Scroll views and table views that scripts delegate and fill.

local fresh_scene = require("fresh_scene")
local recorder = require("call_recorder")

test("a delegated scroll view runs type 0 per offset and type 1 per zoom with the one argument ''", function()
  local scene = fresh_scene()
  local view = cc.ScrollView:create({width = 100, height = 100})
  scene:addChild(view)
  local scrolled, on_scroll = recorder()
  local zoomed, on_zoom = recorder()
  view:setDelegate()
  view:registerScriptHandler(on_scroll, 0)
  view:registerScriptHandler(on_zoom, 1)
  view:setContentOffset({x = 0, y = -10})
  view:setContentOffset({x = 0, y = -20})
  view:setZoomScale(2)
  expect_eq(#scrolled, 2)
  expect_eq(scrolled[1].n, 1)
  expect_eq(scrolled[1][1], "")
  expect_eq(#zoomed, 1)
  expect_eq(zoomed[1][1], "")
  view:unregisterScriptHandler(0)
  view:setContentOffset({x = 0, y = 0})
  expect_eq(#scrolled, 2)
end)

-- A table view of `count` cells `height` high whose handlers record what they are asked.
local function filled_table(scene, count, size_answer)
  local view = cc.TableView:create({width = 200, height = 300})
  scene:addChild(view)
  local asked = {}
  view:registerScriptHandler(size_answer or function() return 200, 100 end, 6)
  view:registerScriptHandler(function(table_view, idx)
    expect(rawequal(table_view, view))
    asked[#asked + 1] = idx
    local cell = view:dequeueCell() or cc.TableViewCell:create()
    return cell
  end, 7)
  view:registerScriptHandler(function() return count end, 8)
  return view, asked
end

test("a new table view has no cell; with size, cell and count handlers it lays its cells out", function()
  local scene = fresh_scene()
  local view, asked = filled_table(scene, 3)
  expect_eq(view:cellAtIndex(0), nil)
  view:reloadData()
  expect_eq(table.concat(asked, " "), "0 1 2")
  for idx = 0, 2 do
    local cell = view:cellAtIndex(idx)
    expect_eq(tolua.type(cell), "cc.TableViewCell")
    expect_eq(cell:getIdx(), idx)
    expect_eq(cell:getPositionY(), 100 * idx)
  end
end)

test("a size handler that returns only the width gives cells of no height", function()
  local scene = fresh_scene()
  local view, asked = filled_table(scene, 4, function() return 200 end)
  view:reloadData()
  expect_eq(#asked, 4, "cells of no height are all in view")
  for idx = 0, 3 do expect_eq(view:cellAtIndex(idx):getPositionY(), 0) end
end)

test("of 20 cells only those in view are asked for; scrolling recycles the ones that leave", function()
  local scene = fresh_scene()
  local view, asked = filled_table(scene, 20)
  local recycled, on_recycle = recorder()
  view:setDelegate()
  view:registerScriptHandler(on_recycle, 5)
  view:reloadData()
  expect_eq(table.concat(asked, " "), "0 1 2")
  local first = view:cellAtIndex(0)
  view:setContentOffset({x = 0, y = -150})
  expect_eq(#recycled, 1)
  expect_eq(recycled[1].n, 2)
  expect(rawequal(recycled[1][1], view))
  expect(rawequal(recycled[1][2], first))
  expect_eq(table.concat(asked, " "), "0 1 2 3 4")
  expect(rawequal(view:cellAtIndex(3), first), "the recycled cell came back through dequeueCell")
  expect_eq(view:cellAtIndex(0), nil)
end)

test("a tap on a cell highlights it, then unhighlights and touches it", function()
  local scene = fresh_scene()
  local view = filled_table(scene, 3)
  local events = {}
  view:setDelegate()
  for t, name in pairs({[2] = "touched", [3] = "highlighted", [4] = "unhighlighted"}) do
    view:registerScriptHandler(function(table_view, cell)
      expect(rawequal(table_view, view))
      events[#events + 1] = name .. " " .. cell:getIdx()
    end, t)
  end
  view:reloadData()
  -- GL (100, 150) is view pixel (100, 490).
  host.touch("began", 1, 100, 490)
  expect_eq(table.concat(events, ", "), "highlighted 1")
  host.touch("ended", 1, 100, 490)
  expect_eq(table.concat(events, ", "), "highlighted 1, unhighlighted 1, touched 1")
end)

test("a second data source answers in place of the first", function()
  local scene = fresh_scene()
  local view, asked = filled_table(scene, 2)
  view:setDataSource()
  view:setDataSource()
  view:reloadData()
  expect_eq(table.concat(asked, " "), "0 1")
end)

test("a view whose bridges a script replaced carries on without them", function()
  local scene = fresh_scene()
  local view, asked = filled_table(scene, 20)
  local called = false
  local function gone() called = true end
  view:setDelegate()
  for t = 0, 5 do view:registerScriptHandler(gone, t) end
  view:setUserObject(cc.Node:create())
  host.step()
  view:reloadData()
  view:setContentOffset({x = 0, y = -150})
  host.touch("began", 1, 100, 490)
  host.touch("ended", 1, 100, 490)
  expect_eq(#asked, 0, "no data source answers")
  expect(not called, "no delegate is called")

  local scroll = cc.ScrollView:create({width = 100, height = 100})
  scene:addChild(scroll)
  scroll:setDelegate()
  scroll:registerScriptHandler(gone, 0)
  scroll:setUserObject(nil)
  scroll:setContentOffset({x = 0, y = -10})
  expect(not called)
end)
