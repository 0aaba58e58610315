-- The script class "ScriptHandlerMgr": handlers by kind on engine objects,
-- who owns their ids, and the argument checks.

local mgr = ScriptHandlerMgr:getInstance()

local stored = require("handler_functions").stored

test("getInstance answers one manager and needs the class table", function()
  expect(rawequal(ScriptHandlerMgr:getInstance(), mgr))
  expect_eq(tolua.type(mgr), "ScriptHandlerMgr")
  expect_error(function() ScriptHandlerMgr.getInstance() end, "error in function 'getInstance'.")
  expect_error(function() ScriptHandlerMgr:getInstance(1) end, "error in function 'getInstance'.")
end)

test("registering a kind again releases the old function", function()
  local node = cc.Node:create()
  local first, second = function() end, function() end
  mgr:registerScriptHandler(node, first, 0)
  expect(stored(first))
  mgr:registerScriptHandler(node, second, 0)
  expect(not stored(first), "the replaced function is released")
  expect(stored(second))
  mgr:unregisterScriptHandler(node, 0)
  expect(not stored(second))
end)

test("the kind is cut toward zero and the last argument comes back", function()
  local node = cc.Node:create()
  local cases = {
    {given = 2.9, kind = 2},
    {given = -0.5, kind = 0},
    {given = 35, kind = 35},
  }
  for _, case in ipairs(cases) do
    local f = function() end
    expect_eq(mgr:registerScriptHandler(node, f, case.given), case.given)
    expect(stored(f))
    expect_eq(mgr:unregisterScriptHandler(node, case.kind), case.kind)
    expect(not stored(f), "kind " .. case.given .. " was registered as " .. case.kind)
  end
  expect(rawequal(mgr:removeObjectAllHandlers(node), node))
end)

test("a kind beyond the integer range names no fixed kind", function()
  local node = cc.Node:create()
  local f = function() end
  mgr:registerScriptHandler(node, f, 1e12)
  mgr:unregisterScriptHandler(node, 0)
  expect(stored(f))
  mgr:removeObjectAllHandlers(node)
  expect(not stored(f))
end)

test("removing all handlers releases every kind; unregistering a missing kind is harmless", function()
  local node = cc.Node:create()
  local fs = {function() end, function() end, function() end}
  for kind, f in ipairs(fs) do mgr:registerScriptHandler(node, f, kind + 3) end
  mgr:unregisterScriptHandler(node, 20)
  for _, f in ipairs(fs) do expect(stored(f)) end
  mgr:removeObjectAllHandlers(node)
  for _, f in ipairs(fs) do expect(not stored(f)) end
end)

test("a destroyed object takes its handlers with it", function()
  local f = function() end
  local node = cc.Node:create()
  mgr:registerScriptHandler(node, f, 0)
  host.step()  -- the autorelease pool lets go of the node
  expect(not stored(f))
end)

test("a destroyed object takes no new handler", function()
  local node = cc.Node:create()
  host.step()
  local f = function() end
  mgr:registerScriptHandler(node, f, 0)
  expect(not stored(f), "the function is not kept for an object that is gone")
end)

test("a nil object passes the checks and registers nothing", function()
  local f = function() end
  expect_eq(mgr:registerScriptHandler(nil, f, 0), 0)
  expect(not stored(f))
  expect_eq(mgr:unregisterScriptHandler(nil, 0), 0)
  expect_eq(mgr:removeObjectAllHandlers(nil), nil)
end)

test("the argument checks and their texts", function()
  local node = cc.Node:create()
  local f = function() end
  local cases = {
    {function() mgr:registerScriptHandler(node, "f", 0) end, "error in function 'registerScriptHandler'."},
    {function() mgr:registerScriptHandler(node, f) end, "error in function 'registerScriptHandler'."},
    {function() mgr:registerScriptHandler(node, f, 0, 1) end, "error in function 'registerScriptHandler'."},
    {function() mgr:registerScriptHandler({}, f, 0) end, "error in function 'registerScriptHandler'."},
    {function() mgr:unregisterScriptHandler(node, "x") end, "error in function 'unregisterScriptHandler'."},
    {function() mgr:unregisterScriptHandler(node, 0, 1) end, "error in function 'unregisterScriptHandler'."},
    {function() mgr:removeObjectAllHandlers(node, 1) end, "error in function 'removeObjectAllHandlers'."},
    {function() mgr.removeObjectAllHandlers(node) end, "error in function 'removeObjectAllHandlers'."},
    {function() mgr.registerScriptHandler(nil, node, f, 0) end,
     "invalid 'scriptHanlderMgr' in function 'tolua_Engine_ScriptHandlerMgr_registerScriptHandler00'"},
    {function() mgr.unregisterScriptHandler(nil, node, 0) end,
     "invalid 'scriptHanlderMgr' in function 'tolua_Engine_ScriptHandlerMgr_unregisterScriptHandler00'"},
    {function() mgr.removeObjectAllHandlers(nil, node) end,
     "invalid 'scriptHanlderMgr' in function 'tolua_Engine_ScriptHandlerMgr_removeObjectAllHandlers00'"},
  }
  for i, case in ipairs(cases) do expect_error(case[1], case[2], "case " .. i) end
  local err = expect_error(cases[1][1])
  expect(err:find("argument #3 is 'string'; '[not function]' expected.", 1, true), err)
end)
