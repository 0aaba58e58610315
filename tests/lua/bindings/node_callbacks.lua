-- Lua functions that nodes, the scheduler and actions call back: life-cycle
-- handlers, script schedules and updates, call-func actions, child enumeration.

local stored = require("handler_functions").stored

local director = cc.Director:getInstance()
local scheduler = director:getScheduler()
local scene = cc.Scene:create()
director:runWithScene(scene)
host.step()

local function contains(list, wanted)
  for _, v in ipairs(list) do
    if v == wanted then return true end
  end
  return false
end

test("the life-cycle handler hears the node join and leave the running scene", function()
  local node = cc.Node:create()
  local events = {}
  node:registerScriptHandler(function(event) events[#events + 1] = event end)
  scene:addChild(node)
  expect_eq(events[1], "enter")
  node:removeFromParent()
  expect(contains(events, "exit"))
  expect_eq(events[#events], "cleanup")
end)

test("a new life-cycle handler replaces the old one and lets its function go", function()
  local node = cc.Node:create()
  local old, new = function() error("replaced") end, function() end
  node:registerScriptHandler(old)
  node:registerScriptHandler(new)
  expect(not stored(old))
  expect(stored(new))
  node:registerScriptHandler(5)
  expect(not stored(new), "a value that is no function leaves no handler")
  node:registerScriptHandler(new)
  node:unregisterScriptHandler()
  expect(not stored(new))
end)

test("a script entry fires every interval until it is unscheduled", function()
  local ticks = {}
  local f = function(dt) ticks[#ticks + 1] = dt end
  local id = scheduler:scheduleScriptFunc(f, 0.5, false)
  expect_eq(type(id), "number")
  host.step(4, 0.25)
  expect_eq(#ticks, 2)
  for _, dt in ipairs(ticks) do expect_near(dt, 0.5, 1e-6) end
  scheduler:unscheduleScriptEntry(id)
  expect(not stored(f), "the entry let its function go")
  host.step(4, 0.25)
  expect_eq(#ticks, 2)
end)

test("a paused script entry keeps still", function()
  local ticks = 0
  local id = scheduler:scheduleScriptFunc(function() ticks = ticks + 1 end, 0, true)
  host.step(3)
  expect_eq(ticks, 0)
  scheduler:unscheduleScriptEntry(id)
end)

test("a script update gets each frame's dt until it is unscheduled", function()
  local node = cc.Node:create()
  scene:addChild(node)
  local dts = {}
  local f = function(dt) dts[#dts + 1] = dt end
  node:scheduleUpdateWithPriorityLua(f, 0)
  host.step(3, 0.125)
  expect_eq(#dts, 3)
  for _, dt in ipairs(dts) do expect_near(dt, 0.125, 1e-6) end
  node:unscheduleUpdate()
  expect(not stored(f))
  host.step(2, 0.125)
  expect_eq(#dts, 3)

  local g = function() error("never scheduled") end
  node:scheduleUpdateWithPriorityLua(g, "x")
  expect(not stored(g), "a priority that is no number schedules nothing and keeps nothing")
  host.step(2)
  node:removeFromParent()
end)

test("a call-func action passes its table once, then only the target", function()
  local layer = cc.Layer:create()
  scene:addChild(layer)
  local calls = {}
  local t = {a = 1}
  local f = function(...) calls[#calls + 1] = {n = select("#", ...), ...} end
  layer:runAction(cc.Repeat:create(cc.Sequence:create(cc.DelayTime:create(0.1), cc.CallFunc:create(f, t)), 2))
  host.step(6, 0.05)
  expect_eq(#calls, 2)
  expect_eq(calls[1].n, 2)
  expect(rawequal(calls[1][1], layer))
  expect_eq(tolua.type(calls[1][1]), "cc.Layer")
  expect(rawequal(calls[1][2], t))
  expect_eq(calls[2].n, 1, "the second run passes only the target")
  expect(rawequal(calls[2][1], layer))
  layer:removeFromParent()
end)

test("an extra value that is no table is never passed", function()
  local node = cc.Node:create()
  scene:addChild(node)
  local counts = {}
  node:runAction(cc.CallFunc:create(function(...) counts[#counts + 1] = select("#", ...) end, 5))
  host.step(2)
  expect_eq(table.concat(counts, " "), "1")
  node:removeFromParent()
end)

test("a clone runs after the pool let go of the action it was cloned from", function()
  local node = cc.Node:create()
  scene:addChild(node)
  local calls = {}
  local t = {}
  local original = cc.CallFunc:create(function(...) calls[#calls + 1] = {n = select("#", ...), ...} end, t)
  local clone = original:clone()
  node:runAction(cc.Sequence:create(cc.DelayTime:create(0.2), clone))
  host.step()  -- the original goes with the pool
  expect_error(function() original:getTag() end, "invalid 'cobj'")
  host.step(6, 0.05)
  expect_eq(#calls, 1)
  expect(rawequal(calls[1][1], node))
  expect(rawequal(calls[1][2], t), "the clone shares the extra value it was made with")
  node:removeFromParent()
end)

test("the extra value of an action that never runs goes with the last action holding it", function()
  local held = setmetatable({}, {__mode = "k"})
  do
    local t = {}
    held[t] = true
    local action = cc.CallFunc:create(function() end, t)
    action:clone()
  end
  host.step()
  collectgarbage()
  expect(next(held) == nil)
end)

test("enumerateChildren stops when the function answers true", function()
  local parent = cc.Node:create()
  for _, name in ipairs({"c", "c", "c", "d"}) do
    local child = cc.Node:create()
    child:setName(name)
    parent:addChild(child)
  end
  for _, case in ipairs({{true, 1}, {false, 3}}) do
    local seen = {}
    local f = function(child)
      seen[#seen + 1] = child
      return case[1]
    end
    expect(rawequal(parent:enumerateChildren("c", f), parent))
    expect_eq(#seen, case[2])
    expect_eq(tolua.type(seen[1]), "cc.Node")
    expect(not stored(f), "the function was kept for one enumeration only")
  end
end)
