-- Focus changes reach cc.EventListenerFocus handlers.

local stored = require("handler_functions").stored
local fresh_scene = require("fresh_scene")

local dispatcher = cc.Director:getInstance():getEventDispatcher()

test("focus moves from none to a widget, then from it to the next", function()
  local scene = fresh_scene()
  local first, second = ccui.Button:create(), ccui.Widget:create()
  scene:addChild(first)
  scene:addChild(second)
  local calls = {}
  local listener = cc.EventListenerFocus:create()
  expect_eq(tolua.type(listener), "cc.EventListenerFocus")
  listener:registerScriptHandler(function(...) calls[#calls + 1] = {n = select("#", ...), ...} end)
  dispatcher:addEventListenerWithFixedPriority(listener, 1)
  first:setFocusEnabled(true)
  first:requestFocus()
  expect_eq(#calls, 1)
  expect_eq(calls[1].n, 2)
  expect_eq(calls[1][1], nil)
  expect(rawequal(calls[1][2], first))
  expect_eq(tolua.type(calls[1][2]), "ccui.Button")
  expect(first:isFocused())
  second:requestFocus()
  expect(rawequal(calls[2][1], first))
  expect(rawequal(calls[2][2], second))
  expect(not first:isFocused())
  dispatcher:removeEventListener(listener)
end)

test("a clone calls the same function under its own id, also after the source is gone", function()
  local scene = fresh_scene()
  local widget = ccui.Widget:create()
  scene:addChild(widget)
  local calls = 0
  local f = function() calls = calls + 1 end
  local source = cc.EventListenerFocus:create()
  source:registerScriptHandler(f)
  local copy = source:clone()
  expect_eq(tolua.type(copy), "cc.EventListenerFocus")
  local ids = {}
  for id, fn in pairs(debug.getregistry()["toluafix_refid_function_mapping"]) do
    if fn == f then ids[#ids + 1] = id end
  end
  expect_eq(#ids, 2, "the copy holds the function under an id of its own")
  dispatcher:addEventListenerWithFixedPriority(copy, 1)
  source = nil
  host.step()
  expect(stored(f), "the source's release leaves the copy's id")
  widget:requestFocus()
  expect_eq(calls, 1)
  dispatcher:removeEventListener(copy)

  local bare = cc.EventListenerFocus:create():clone()
  expect_eq(tolua.type(bare), "cc.EventListenerFocus", "a listener without a handler clones to one without")
end)
