-- The view's touches, the camera's unprojection, a program state's attribute
-- pointers and the platform queries, on the test host's 960 x 640 view.

local function ends_with(text, tail) return text:sub(-#tail) == tail end
local view = cc.Director:getInstance():getOpenGLView()

test("getAllTouches gives the touches down now", function()
  expect_eq(#view:getAllTouches(), 0, "none yet")
  host.touch("began", 1, 100, 100)
  host.touch("began", 2, 200, 200)
  local touches = view:getAllTouches()
  expect_eq(#touches, 2)
  for _, touch in ipairs(touches) do expect_eq(tolua.type(touch), "cc.Touch") end
  host.touch("ended", 1, 100, 100)
  host.touch("ended", 2, 200, 200)
  expect_eq(#view:getAllTouches(), 0, "none after they ended")
  local err = expect_error(function() view:getAllTouches(1) end)
  expect(ends_with(err, "cc.GLView:getAllTouches has wrong number of arguments: 1, was expecting 0 \n"), err)
end)

test("unproject puts the screen centre on the camera's axis in both forms", function()
  local camera = cc.Camera:create()
  for _, depth in ipairs({0, 0.5, 1}) do
    local one = camera:unproject({x = 480, y = 320, z = depth})
    expect_near(one.x, 480, 1e-2, "x at depth " .. depth)
    expect_near(one.y, 320, 1e-2, "y at depth " .. depth)
    local three = camera:unproject({width = 960, height = 640}, {x = 480, y = 320, z = depth}, {x = 0, y = 0, z = 0})
    expect_near(three.x, 480, 1e-2)
    expect_near(three.y, 320, 1e-2)
    expect_near(three.z, one.z, 1e-2)
  end
  local near = camera:unproject({x = 480, y = 320, z = 0})
  local far = camera:unproject({x = 480, y = 320, z = 1})
  expect(near.z > 0 and far.z < 0, "depth 0 is in front of the plane z = 0, depth 1 behind it")
end)

test("the plane z = 0 shows one unit per design pixel, origin at the bottom left", function()
  local camera = cc.Camera:create()
  local cases = {{0, 0, 0, 640}, {960, 640, 960, 0}, {240, 160, 240, 480}}
  for i, case in ipairs(cases) do
    local near = camera:unproject({x = case[1], y = case[2], z = 0})
    local far = camera:unproject({x = case[1], y = case[2], z = 1})
    local t = near.z / (near.z - far.z)
    expect_near(near.x + t * (far.x - near.x), case[3], 1e-1, "case " .. i .. " x")
    expect_near(near.y + t * (far.y - near.y), case[4], 1e-1, "case " .. i .. " y")
  end
end)

test("unproject's wrong forms", function()
  local camera = cc.Camera:create()
  local err = expect_error(function() camera:unproject({x = 1, y = 1, z = 0}, {x = 1, y = 1, z = 0}) end)
  expect(ends_with(err, "cc.Camera:unproject has wrong number of arguments: 2, was expecting 3 \n"), err)
  err = expect_error(function() camera:unproject(5) end)
  expect(ends_with(err, "invalid arguments in function 'lua_engine_Camera_unproject'"), err)
  expect_eq(select("#", camera:unproject({width = 960, height = 640}, {x = 1, y = 1, z = 0}, 5)), 0,
            "a destination that is no table")
end)

test("setVertexAttribPointer returns the state and counts six arguments", function()
  local sprite = cc.Sprite:create()
  local state = sprite:getGLProgramState()
  expect_eq(tolua.type(state), "cc.GLProgramState")
  expect_eq(sprite:getGLProgramState(), state, "one state per node")
  expect_eq(state:setVertexAttribPointer("a_position", 3, 0x1406, false, 24, 12), state)
  local err = expect_error(function() state:setVertexAttribPointer("a_position", 3, 0x1406, false, 24) end)
  expect(ends_with(err,
    "cc.GLProgramState:setVertexAttribPointer has wrong number of arguments: 5, was expecting 6 \n"), err)
end)

test("no iOS here, asked on the class table", function()
  expect_eq(cc.Application:isIOS64bit(), false)
  expect_eq(cc.Application:is64BitIOSDevice(), false)
  local err = expect_error(function() cc.Application:isIOS64bit(1) end)
  expect(ends_with(err, "cc.Application:isIOS64bit has wrong number of arguments: 1, was expecting 0 \n"), err)
end)

test("sphericalRadius reads the orbit camera's eye about its centre", function()
  local orbit = cc.OrbitCamera:create(1, 10, 0, 0, 90, 0, 0)
  orbit:setEye({x = 3, y = 4, z = 0})
  local results = {orbit:sphericalRadius(0, 0, 0)}
  expect_eq(#results, 3)
  expect_near(results[1], 5, 1e-5, "radius")
  expect_near(results[2], math.pi / 2, 1e-5, "zenith")
  expect_near(results[3], math.atan2(4, 3), 1e-5, "azimuth")
  orbit:setCenter({x = 3, y = 4, z = -2})
  local radius, zenith = orbit:sphericalRadius(0, 0, 0)
  expect_near(radius, 2, 1e-5, "about a moved centre")
  expect_near(zenith, 0, 1e-5)
  local err = expect_error(function() orbit:sphericalRadius(1, 2) end)
  expect(ends_with(err, "cc.OrbitCamera:sphericalRadius has wrong number of arguments: 2, was expecting 3 \n"), err)
end)

test("an orbit swings the eye over its duration", function()
  local scene = cc.Scene:create()
  cc.Director:getInstance():runWithScene(scene)
  local node = cc.Node:create()
  scene:addChild(node)
  host.step()
  local orbit = cc.OrbitCamera:create(1, 10, 0, 0, 90, 0, 0)
  orbit:retain()  -- read after it has finished and its node let go of it
  node:runAction(orbit)
  host.step(40, 0.05)
  local radius, zenith = orbit:sphericalRadius(0, 0, 0)
  orbit:release()
  expect_near(radius, 10, 1e-3, "the radius stays")
  expect_near(zenith, math.pi / 2, 1e-3, "a quarter turn from +z")
end)
