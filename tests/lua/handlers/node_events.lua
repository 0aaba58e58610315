-- Node life-cycle events reach the node's handler of kind 0 (NODE_LIFECYCLE).

local mgr = ScriptHandlerMgr:getInstance()
local director = cc.Director:getInstance()
local scene = cc.Scene:create()
director:runWithScene(scene)
host.step()

local stored = require("handler_functions").stored

local function recorder()
  local events = {}
  return events, function(event, ...)
    events[#events + 1] = event
    expect_eq(select("#", ...), 0, "one argument")
  end
end

test("a node entering and leaving the running scene", function()
  local node = cc.Node:create()
  local events, handler = recorder()
  mgr:registerScriptHandler(node, handler, 0)
  scene:addChild(node)
  expect_eq(table.concat(events, " "), "enter enterTransitionFinish")
  node:removeFromParent()
  expect_eq(table.concat(events, " "), "enter enterTransitionFinish exitTransitionStart exit cleanup")
end)

test("children hear the events of the subtree they join", function()
  local parent, child = cc.Node:create(), cc.Node:create()
  local parentEvents, parentHandler = recorder()
  local childEvents, childHandler = recorder()
  mgr:registerScriptHandler(parent, parentHandler, 0)
  mgr:registerScriptHandler(child, childHandler, 0)
  parent:addChild(child)
  expect_eq(#childEvents, 0, "not running yet")
  scene:addChild(parent)
  expect_eq(table.concat(childEvents, " "), "enter enterTransitionFinish")
  parent:removeFromParent()
  expect_eq(table.concat(childEvents, " "), "enter enterTransitionFinish exitTransitionStart exit cleanup")
  expect_eq(table.concat(parentEvents, " "), table.concat(childEvents, " "))
end)

test("the handler's own errors do not stop the scene graph", function()
  local node = cc.Node:create()
  mgr:registerScriptHandler(node, function(event) error("handler fails on " .. event) end, 0)
  scene:addChild(node)
  expect(node:isRunning())
  node:removeFromParent()
  expect(not node:isRunning())
end)

test("a node removed and destroyed leaves no handler behind", function()
  local node = cc.Node:create()
  local events, handler = recorder()
  mgr:registerScriptHandler(node, handler, 0)
  scene:addChild(node)
  host.step()  -- the autorelease pool lets go: only the scene holds the node
  expect(stored(handler))
  node:removeFromParent()
  expect_eq(events[#events], "cleanup")
  expect(not stored(handler), "destroying the node released its function")
  expect_error(function() node:getTag() end, "invalid 'cobj'")
end)

test("an object born at a dead object's address has no handlers", function()
  local events, handler = recorder()
  for _ = 1, 20 do
    local node = cc.Node:create()
    mgr:registerScriptHandler(node, handler, 0)
    host.step()
  end
  for _ = 1, 20 do scene:addChild(cc.Node:create()) end
  expect_eq(#events, 0)
  scene:removeAllChildren()
end)

test("a strict global table does not stop handlers from running", function()
  local node = cc.Node:create()
  local events, handler = recorder()
  mgr:registerScriptHandler(node, handler, 0)
  setmetatable(_G, {__index = function(_, name) error("undefined global " .. tostring(name), 2) end})
  local ok, err = pcall(function() scene:addChild(node) end)
  setmetatable(_G, nil)
  expect(ok, err)
  expect_eq(table.concat(events, " "), "enter enterTransitionFinish")
  node:removeFromParent()
end)
