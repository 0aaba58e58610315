-- The host's input injection: arguments and the accelerometer switch. Touches
-- through a menu are in menus_and_controls.lua.

test("input functions check their arguments before injecting", function()
  expect_error(function() host.touch("pressed", 1, 0, 0) end, "invalid option 'pressed'")
  expect_error(function() host.touch("began", 1, 0) end, "bad argument #4")
  expect_error(function() host.key(6) end, "bad argument #2")
  expect_error(function() host.accelerate(0, 0, 0) end, "bad argument #4")
end)

test("an accelerometer sample is sent only while the accelerometer is on", function()
  expect_eq(host.accelerate(0.1, 0.2, 0.3, 1), false)
  cc.Device:setAccelerometerEnabled(true)
  expect_eq(host.accelerate(0.1, 0.2, 0.3, 2), true)
  cc.Device:setAccelerometerEnabled(false)
  expect_eq(host.accelerate(0.1, 0.2, 0.3, 3), false)
end)

test("touches and keys with no listener change nothing", function()
  local frames = cc.Director:getInstance():getTotalFrames()
  host.touch("began", 9, 100, 100)
  host.touch("ended", 9, 100, 100)
  host.touch("moved", 10, 5, 5)
  host.key(6, true)
  host.key(6, false)
  expect_eq(cc.Director:getInstance():getTotalFrames(), frames)
end)
