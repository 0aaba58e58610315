-- Listeners that scripts make and add to the event dispatcher themselves,
-- with a Lua handler per phase.

local fresh_scene = require("fresh_scene")
local tap = require("tap")

local functions = debug.getregistry()["toluafix_refid_function_mapping"]
local dispatcher = cc.Director:getInstance():getEventDispatcher()

-- The handler ids that keep `f`, lowest first.
local function ids_of(f)
  local ids = {}
  for id, v in pairs(functions) do
    if v == f then ids[#ids + 1] = id end
  end
  table.sort(ids)
  return ids
end

-- Events and touches live for their dispatch only: `read` takes what a test
-- checks from them while the handler runs.
local function recorder(answer, read)
  local calls = {}
  return calls, function(...)
    calls[#calls + 1] = {n = select("#", ...), read = read and read(...), ...}
    return answer
  end
end

-- A one-by-one listener with a began handler answering `answer` and an ended
-- handler, added before every scene-graph listener.
local function one_by_one(answer, priority, read)
  local listener = cc.EventListenerTouchOneByOne:create()
  local began, on_began = recorder(answer, read)
  local ended, on_ended = recorder()
  listener:registerScriptHandler(on_began, 40)
  listener:registerScriptHandler(on_ended, 42)
  dispatcher:addEventListenerWithFixedPriority(listener, priority or -1)
  return listener, began, ended
end

test("a one-by-one began handler gets the touch and the event, and its result claims the touch", function()
  fresh_scene()
  local listener, began, ended = one_by_one(true, -1, function(touch, event)
    return {type = tolua.type(touch), id = touch:getId(), at = touch:getLocation(), event = tolua.type(event)}
  end)
  tap(3, 100, 100)
  expect_eq(#began, 1)
  expect_eq(began[1].n, 2)
  local seen = began[1].read
  expect_eq(seen.type, "cc.Touch")
  expect_eq(seen.id, 3)
  expect_eq(seen.at.x, 100)
  expect_eq(seen.at.y, 540)
  expect_eq(seen.event, "cc.EventTouch")
  expect_eq(#ended, 1, "the claimed touch's end")
  dispatcher:removeEventListener(listener)

  for i, case in ipairs({{1, true}, {2.5, true}, {0.7, false}, {0, false}, {nil, false}}) do
    local other, _, other_ended = one_by_one(case[1])
    tap(10 + i, 100, 100)
    expect_eq(#other_ended == 1, case[2], "answer " .. tostring(case[1]))
    dispatcher:removeEventListener(other)
  end
end)

test("registering a kind again runs only the new function and lets the old one go", function()
  fresh_scene()
  local listener = cc.EventListenerTouchOneByOne:create()
  local first, on_first = recorder(true)
  local second, on_second = recorder(true)
  listener:registerScriptHandler(on_first, 40)
  listener:registerScriptHandler(on_second, 40)
  expect_eq(#ids_of(on_first), 0)
  dispatcher:addEventListenerWithFixedPriority(listener, -1)
  tap(20, 100, 100)
  expect_eq(#first, 0)
  expect_eq(#second, 1)
  dispatcher:removeEventListener(listener)
end)

test("a keyboard listener takes only its own kinds", function()
  fresh_scene()
  local listener = cc.EventListenerKeyboard:create()
  local ignored, on_ignored = recorder()
  local released, on_released = recorder()
  listener:registerScriptHandler(on_ignored, 37)
  expect_eq(#ids_of(on_ignored), 0, "an ignored kind keeps no function")
  listener:registerScriptHandler(on_released, 39)
  dispatcher:addEventListenerWithFixedPriority(listener, 1)
  host.key(6, true)
  host.key(6, false)
  expect_eq(#ignored, 0)
  expect_eq(#released, 1)
  expect_eq(released[1].n, 2)
  expect_eq(released[1][1], 6)
  expect_eq(tolua.type(released[1][2]), "cc.EventKeyboard")
  dispatcher:removeEventListener(listener)
end)

test("a custom listener hears its event by name, the empty name for nil", function()
  fresh_scene()
  local function read(event) return {type = tolua.type(event), name = event:getEventName()} end
  local named, on_named = recorder(nil, read)
  local unnamed, on_unnamed = recorder(nil, read)
  local listener = cc.EventListenerCustom:create("game_evt", on_named)
  local empty = cc.EventListenerCustom:create(nil, on_unnamed)
  dispatcher:addEventListenerWithFixedPriority(listener, 1)
  dispatcher:addEventListenerWithFixedPriority(empty, 1)
  dispatcher:dispatchCustomEvent("game_evt")
  expect_eq(#named, 1)
  expect_eq(named[1].n, 1)
  expect_eq(named[1].read.type, "cc.EventCustom")
  expect_eq(named[1].read.name, "game_evt")
  expect_eq(#unnamed, 0)
  dispatcher:dispatchCustomEvent("")
  expect_eq(#unnamed, 1)
  expect_eq(unnamed[1].read.name, "")
  dispatcher:removeEventListener(listener)
  dispatcher:removeEventListener(empty)
end)

test("an acceleration listener gets the event and the sample", function()
  fresh_scene()
  local calls, handler = recorder()
  local listener = cc.EventListenerAcceleration:create(handler)
  dispatcher:addEventListenerWithFixedPriority(listener, 1)
  cc.Device:setAccelerometerEnabled(true)
  host.accelerate(0.1, 0.2, 0.3, 7)
  cc.Device:setAccelerometerEnabled(false)
  expect_eq(#calls, 1)
  expect_eq(calls[1].n, 5)
  expect_eq(tolua.type(calls[1][1]), "cc.EventAcceleration")
  expect_eq(calls[1][2], 0.1)
  expect_eq(calls[1][3], 0.2)
  expect_eq(calls[1][4], 0.3)
  expect_eq(calls[1][5], 7)
  dispatcher:removeEventListener(listener)
end)

test("an all-at-once listener gets the touches in a table from 1", function()
  fresh_scene()
  local listener = cc.EventListenerTouchAllAtOnce:create()
  local calls, handler = recorder(nil, function(touches) return {count = #touches, id = touches[1]:getId()} end)
  listener:registerScriptHandler(handler, 44)
  dispatcher:addEventListenerWithFixedPriority(listener, 1)
  tap(30, 100, 100)
  expect_eq(#calls, 1)
  expect_eq(calls[1].n, 2)
  expect_eq(calls[1].read.count, 1)
  expect_eq(calls[1].read.id, 30)
  expect_eq(tolua.type(calls[1][2]), "cc.EventTouch")
  dispatcher:removeEventListener(listener)
end)

test("mouse handlers get the mouse event", function()
  fresh_scene()
  local listener = cc.EventListenerMouse:create()
  local downs, on_down = recorder(nil, function(event)
    return {type = tolua.type(event), x = event:getCursorX(), y = event:getCursorY(), button = event:getMouseButton()}
  end)
  local scrolls, on_scroll = recorder()
  listener:registerScriptHandler(on_down, 48)
  listener:registerScriptHandler(on_scroll, 51)
  dispatcher:addEventListenerWithFixedPriority(listener, 1)
  host.mouse("down", 200, 100, 0)
  host.mouse("move", 210, 100)
  host.mouse("scroll", 210, 100)
  expect_eq(#downs, 1)
  expect_eq(downs[1].n, 1)
  local seen = downs[1].read
  expect_eq(seen.type, "cc.EventMouse")
  expect_eq(seen.x, 200)
  expect_eq(seen.y, 540)
  expect_eq(seen.button, 0)
  expect_eq(#scrolls, 1)
  dispatcher:removeEventListener(listener)
end)

test("a listener that is gone keeps no function", function()
  local f = function() end
  local listener = cc.EventListenerMouse:create()
  listener:registerScriptHandler(f, 49)
  dispatcher:addEventListenerWithFixedPriority(listener, 1)
  dispatcher:removeEventListener(listener)
  expect_eq(#ids_of(f), 1)
  host.step()
  expect_eq(#ids_of(f), 0)
end)

test("a one-by-one clone swallows as its source does and calls the same began function under a new id", function()
  fresh_scene()
  local source = cc.EventListenerTouchOneByOne:create()
  source:setSwallowTouches(true)
  local calls, handler = recorder(true)
  source:registerScriptHandler(handler, 40)
  local clone = source:clone()
  expect_eq(tolua.type(clone), "cc.EventListenerTouchOneByOne")
  expect_eq(clone:isSwallowTouches(), true)
  local ids = ids_of(handler)
  expect_eq(#ids, 2)
  host.step()
  expect_eq(#ids_of(handler), 0, "both go with their listeners")

  source = cc.EventListenerTouchOneByOne:create()
  source:setSwallowTouches(true)
  source:registerScriptHandler(handler, 40)
  clone = source:clone()
  dispatcher:addEventListenerWithFixedPriority(clone, -2)
  local below = cc.EventListenerTouchAllAtOnce:create()
  local reached, on_reached = recorder()
  below:registerScriptHandler(on_reached, 44)
  dispatcher:addEventListenerWithFixedPriority(below, 1)
  host.step()
  expect_eq(#ids_of(handler), 1, "the source's id went with it; the clone's stays")
  tap(40, 100, 100)
  expect_eq(#calls, 1)
  expect_eq(#reached, 0, "the clone swallowed the touch")
  dispatcher:removeEventListener(clone)
  dispatcher:removeEventListener(below)
end)

test("a mouse clone takes its new ids in the order down, move, scroll, up", function()
  local source = cc.EventListenerMouse:create()
  local phases = {}
  for kind = 48, 51 do
    phases[kind] = function() end
    source:registerScriptHandler(phases[kind], kind)
  end
  source:clone()
  local order = {}
  for kind = 48, 51 do order[kind] = ids_of(phases[kind])[2] end
  expect(order[48] < order[50] and order[50] < order[51] and order[51] < order[49])
  expect_eq(order[49] - order[48], 3)
end)
