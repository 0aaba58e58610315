-- A layer's script input: touches in either mode, keys and the accelerometer,
-- each with one handler, switched on and off by the layer's own functions.
-- The view is 960 x 640: a touch at view (x, y) reaches scripts at (x, 640 - y).

local fresh_scene = require("fresh_scene")

-- A handler that records its arguments and answers with `...`.
local function recorder(...)
  local calls, answer = {}, {n = select("#", ...), ...}
  return calls, function(...)
    calls[#calls + 1] = {n = select("#", ...), ...}
    return unpack(answer, 1, answer.n)
  end
end

local function touch_layer(scene, ...)
  local layer = cc.Layer:create()
  scene:addChild(layer)
  local calls, handler = recorder(true)
  layer:registerScriptTouchHandler(handler, ...)
  layer:setTouchEnabled(true)
  return layer, calls
end

local function tap(id, x, y)
  host.touch("began", id, x, y)
  host.touch("moved", id, x + 10, y)
  host.touch("ended", id, x + 10, y)
end

test("one touch at a time: the phase and the GL position, the claimed touch kept from the layer below", function()
  local scene = fresh_scene()
  local _, below = touch_layer(scene)
  local _, calls = touch_layer(scene)
  tap(1, 100, 100)
  expect_eq(#calls, 3)
  expect_eq(calls[1].n, 3)
  expect_eq(calls[1][1], "began")
  expect_eq(calls[1][2], 100)
  expect_eq(calls[1][3], 540)
  expect_eq(calls[2][1], "moved")
  expect_eq(calls[2][2], 110)
  expect_eq(calls[3][1], "ended")
  expect_eq(#below, 0, "the claimed touch is swallowed")
end)

test("a began result claims the touch when it is true or a number that truncates to non-zero", function()
  local cases = {
    {true, true}, {1, true}, {2.5, true},
    {nil, false}, {false, false}, {0, false}, {0.7, false}, {"abc", false}, {"none", false}, {"error", false},
  }
  for i, case in ipairs(cases) do
    local scene = fresh_scene()
    local _, below = touch_layer(scene)
    local layer = cc.Layer:create()
    scene:addChild(layer)
    local phases = {}
    layer:registerScriptTouchHandler(function(phase)
      phases[#phases + 1] = phase
      if phase ~= "began" or case[1] == "none" then return end
      if case[1] == "error" then error("handler fails") end
      return case[1]
    end)
    layer:setTouchEnabled(true)
    tap(i, 200, 200)
    local claimed = #phases == 3
    expect_eq(claimed, case[2], "case " .. i)
    expect_eq(#below > 0, not case[2], "case " .. i .. ": the layer below")
  end
end)

test("all touches at once: one flat table of x, y and id", function()
  local _, calls = touch_layer(fresh_scene(), true)
  host.touch("began", 4, 100, 100)
  host.touch("ended", 4, 100, 100)
  expect_eq(#calls, 2)
  expect_eq(calls[1].n, 2)
  expect_eq(calls[1][1], "began")
  local points = calls[1][2]
  expect_eq(#points, 3)
  expect_eq(points[1], 100)
  expect_eq(points[2], 540)
  expect_eq(points[3], 4)
  expect_eq(calls[2][1], "ended")
end)

test("a fixed priority set on an enabled layer rebuilds its listener to come first and swallow", function()
  local scene = fresh_scene()
  local layer = cc.Layer:create()
  scene:addChild(layer)
  layer:setTouchEnabled(true)
  local _, topmost = touch_layer(scene)
  local calls, handler = recorder(true)
  layer:registerScriptTouchHandler(handler, false, -5)
  expect_eq(layer:getTouchMode(), 1)
  expect_eq(layer:isSwallowsTouches(), true)
  tap(5, 300, 300)
  expect_eq(#calls, 3)
  expect_eq(#topmost, 0)
end)

test("unregistering keeps touch on but installs nothing until touch is turned on again", function()
  local layer, calls = touch_layer(fresh_scene())
  layer:unregisterScriptTouchHandler()
  tap(6, 100, 100)
  expect_eq(#calls, 0)
  expect_eq(layer:isTouchEnabled(), true)
  local again, handler = recorder(true)
  layer:registerScriptTouchHandler(handler)
  tap(7, 100, 100)
  expect_eq(#again, 0)
  layer:setTouchEnabled(true)
  tap(8, 100, 100)
  expect_eq(#again, 3)
end)

test("a fresh layer has no input state; any setter makes it", function()
  local layer = cc.Layer:create()
  for _, getter in ipairs({"isTouchEnabled", "getTouchMode", "isSwallowsTouches", "isKeyboardEnabled",
                           "isAccelerometerEnabled"}) do
    expect_eq(select("#", layer[getter](layer)), 0, getter)
  end
  cc.Layer.setTouchEnabled(nil, true)  -- no layer: nothing to switch
  layer:setKeyboardEnabled(false)
  expect_eq(layer:isTouchEnabled(), false)
  expect_eq(layer:getTouchMode(), 0)
end)

test("a layer whose user object is something else takes it over for its input", function()
  local scene = fresh_scene()
  local layer = cc.Layer:create()
  scene:addChild(layer)
  layer:setUserObject(cc.Node:create())
  expect_eq(select("#", layer:isTouchEnabled()), 0)
  local calls, handler = recorder(true)
  layer:registerScriptTouchHandler(handler)
  layer:setTouchEnabled(true)
  tap(9, 100, 100)
  expect_eq(#calls, 3)
end)

test("key releases of back and menu reach the keypad handler; presses and other keys do not", function()
  local scene = fresh_scene()
  local layer = cc.Layer:create()
  scene:addChild(layer)
  local calls, handler = recorder()
  layer:registerScriptKeypadHandler(handler)
  layer:setKeyboardEnabled(true)
  for _, code in ipairs({6, 18, 7}) do
    host.key(code, true)
    host.key(code, false)
  end
  expect_eq(#calls, 2)
  expect_eq(calls[1].n, 1)
  expect_eq(calls[1][1], "backClicked")
  expect_eq(calls[2][1], "menuClicked")
  layer:setKeyboardEnabled(false)
  host.key(6, false)
  expect_eq(#calls, 2)
end)

test("accelerometer samples reach the handler while the accelerometer is on", function()
  local scene = fresh_scene()
  local layer = cc.Layer:create()
  scene:addChild(layer)
  local calls, handler = recorder()
  layer:registerScriptAccelerateHandler(handler)
  layer:setAccelerometerEnabled(true)
  expect_eq(host.accelerate(0.5, 0.25, -1, 42), true)
  expect_eq(#calls, 1)
  expect_eq(calls[1].n, 4)
  expect_eq(calls[1][1], 0.5)
  expect_eq(calls[1][2], 0.25)
  expect_eq(calls[1][3], -1)
  expect_eq(calls[1][4], 42)
  layer:setAccelerometerEnabled(false)
  expect_eq(host.accelerate(0.5, 0.25, -1, 43), false)
  expect_eq(layer:isAccelerometerEnabled(), false)
end)
