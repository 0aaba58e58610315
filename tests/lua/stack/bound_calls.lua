-- A bound function whose work runs Lua handlers still answers as it should,
-- and an engine assertion inside a bound function is a Lua error of that call.

local mgr = ScriptHandlerMgr:getInstance()
local director = cc.Director:getInstance()
local scene = cc.Scene:create()
director:runWithScene(scene)
host.step()

-- Each node event handler runs Lua in the middle of the bound call.
local function listened(events)
  local node = cc.Node:create()
  mgr:registerScriptHandler(node, function(event) events[#events + 1] = event end, 0)
  return node
end

test("calls that run node handlers return their object", function()
  local events = {}
  local child = listened(events)
  expect_eq(scene:addChild(child), scene, "addChild with an enter handler")
  expect_eq(events[1], "enter")
  expect_eq(child:removeFromParent(), child, "removeFromParent with an exit handler")
  expect_eq(events[#events], "cleanup")
  -- Chained on the answer, as scripts write it.
  local other = listened(events)
  expect_eq(scene:addChild(other):getChildrenCount(), scene:getChildrenCount())
  other:removeFromParent()
end)

test("a handler's own error leaves the calling binding's answer intact", function()
  local node = cc.Node:create()
  mgr:registerScriptHandler(node, function() error("in the handler") end, 0)
  expect_eq(scene:addChild(node), scene)
  expect_eq(node:removeFromParent(), node)
end)

test("an engine assertion inside a bound call is that call's error", function()
  local parent, child = cc.Node:create(), cc.Node:create()
  parent:addChild(child)
  local ok, err = pcall(parent.addChild, parent, child, 1, "twice")
  expect_eq(ok, false)
  expect_eq(err, "ASSERT FAILED ON LUA EXECUTE: addChild: the child already has a parent")
  expect_eq(child:getParent(), parent, "the engine refused the second add")
  expect_eq(parent:getChildrenCount(), 1)
  expect_eq(child:getName(), "", "the refused call changed nothing")
end)

test("an assertion in a handler belongs to the bound call inside that handler", function()
  local outer, inner = cc.Node:create(), cc.Node:create()
  local sibling = cc.Node:create()
  outer:addChild(sibling)
  local seen
  mgr:registerScriptHandler(inner, function(event)
    if event ~= "enter" then return end
    seen = {pcall(outer.addChild, outer, sibling, 0, "again")}
  end, 0)
  expect_eq(scene:addChild(inner), scene, "the outer call goes on and answers")
  expect_eq(seen[1], false)
  expect_eq(seen[2], "ASSERT FAILED ON LUA EXECUTE: addChild: the child already has a parent")
  inner:removeFromParent()
end)

test("the next bound call after an assertion runs clean", function()
  local parent, child = cc.Node:create(), cc.Node:create()
  parent:addChild(child)
  expect_error(function() parent:addChild(child) end, "ASSERT FAILED ON LUA EXECUTE: ")
  expect_eq(parent:addChild(cc.Node:create()), parent)
  expect_eq(parent:getChildrenCount(), 2)
end)
