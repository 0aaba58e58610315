-- Bodies and shapes from Lua point lists, the points shapes give back, and
-- the physics functions' count errors.

local function pt(x, y) return {x = x, y = y} end
local square = {pt(0, 0), pt(10, 0), pt(10, 10), pt(0, 10)}
local centred = {pt(-5, -5), pt(5, -5), pt(5, 5), pt(-5, 5)}

-- The error's text after the position Lua puts in front of it.
local function message_of(fn, length)
  local ok, err = pcall(fn)
  expect(not ok, "expected an error")
  return err:sub(-length)
end

local function sorted_points(points)
  local texts = {}
  for i, p in ipairs(points) do texts[i] = string.format("%g,%g", p.x, p.y) end
  table.sort(texts)
  return table.concat(texts, " ")
end

local function in_order(points)
  local texts = {}
  for i, p in ipairs(points) do texts[i] = string.format("%g,%g", p.x, p.y) end
  return table.concat(texts, " ")
end

test("wrong argument counts raise each function's own text", function()
  local scene = cc.Scene:createWithPhysics()
  local world = scene:getPhysicsWorld()
  local body = cc.PhysicsBody:createPolygon(square)
  local shape = cc.PhysicsShapePolygon:create(square)
  local listener = cc.EventListenerPhysicsContact:create()
  local f = function() end
  local cases = {
    {function() world:rayCast(f, pt(0, 0)) end, "rayCast has wrong number of arguments: 2, was expecting 3 \n"},
    {function() cc.PhysicsBody:createPolygon() end, "createPolygon has wrong number of arguments: 0, was expecting 2\n "},
    {function() cc.PhysicsShapePolygon:calculateMoment(1) end,
     "calculateMoment has wrong number of arguments: 1, was expecting 3\n "},
    {function() shape:getPoints(1) end, "getPoints has wrong number of arguments: 1, was expecting 0 \n"},
    {function() body:getJoints(1) end, "getJoints has wrong number of arguments: 1, was expecting 0 \n"},
    {function() world:getScene(1) end, "getScene has wrong number of arguments: 1, was expecting 0 \n"},
    {function() listener:registerScriptHandler(f) end,
     "'registerScriptHandler' has wrong number of arguments: 1, was expecting 2\n"},
  }
  for i, case in ipairs(cases) do expect_eq(message_of(case[1], #case[2]), case[2], "case " .. i) end
end)

test("a list that gives no points logs the function and returns nothing", function()
  local functions = {
    {"lua_engine_physics_PhysicsBody_createPolygon", function(p) return cc.PhysicsBody:createPolygon(p) end},
    {"lua_engine_physics_PhysicsBody_createEdgeChain", function(p) return cc.PhysicsBody:createEdgeChain(p) end},
    {"lua_engine_physics_PhysicsBody_createEdgePolygon", function(p) return cc.PhysicsBody:createEdgePolygon(p) end},
    {"lua_engine_physics_PhysicsShapePolygon_create", function(p) return cc.PhysicsShapePolygon:create(p) end},
    {"lua_engine_physics_PhysicsShapeEdgePolygon_create", function(p) return cc.PhysicsShapeEdgePolygon:create(p) end},
    {"lua_engine_physics_PhysicsShapeEdgeChain_create", function(p) return cc.PhysicsShapeEdgeChain:create(p) end},
    {"lua_engine_physics_PhysicsShapePolygon_calculateArea",
     function(p) return cc.PhysicsShapePolygon:calculateArea(p) end},
    {"lua_engine_physics_PhysicsShapePolygon_calculateMoment",
     function(p) return cc.PhysicsShapePolygon:calculateMoment(1, p) end},
    {"lua_engine_physics_PhysicsShape_recenterPoints", function(p) return cc.PhysicsShape:recenterPoints(p) end},
    {"lua_engine_physics_PhysicsShape_getPolygonCenter", function(p) return cc.PhysicsShape:getPolygonCenter(p) end},
  }
  local lists = {5, {}, {pt(0, 0), 7}, "x"}
  for _, entry in ipairs(functions) do
    for i, list in ipairs(lists) do
      local before = #host.log()
      expect_eq(select("#", entry[2](list)), 0, entry[1] .. " with list " .. i)
      local log = host.log()
      expect_eq(#log, before + 2, entry[1])
      expect(log[before + 1]:find("^lua: ERROR: File .+: Line: %d+, Function: " .. entry[1] .. "$"), log[before + 1])
      expect_eq(log[before + 2], "Invalid Native Object")
    end
  end
end)

test("the creators take their optional forms; a material that is not a table gives nothing", function()
  local material = {density = 1, restitution = 0.2, friction = 0.4}
  local made = {
    cc.PhysicsBody:createPolygon(square),
    cc.PhysicsBody:createPolygon(square, material),
    cc.PhysicsBody:createPolygon(square, material, pt(1, 1)),
    cc.PhysicsBody:createEdgeChain(square, material, 2),
    cc.PhysicsBody:createEdgePolygon(square, material, 2),
    cc.PhysicsBody:createCircle(5),
    cc.PhysicsBody:createBox({width = 4, height = 2}, material),
    cc.PhysicsBody:createEdgeBox({width = 4, height = 2}, material, 1, pt(2, 2)),
  }
  for i = 1, 8 do expect_eq(tolua.type(made[i]), "cc.PhysicsBody", "creator " .. i) end
  expect_near(made[2]:getMass(), 100, 1e-4, "density 1 over an area of 100")
  expect_eq(select("#", cc.PhysicsBody:createPolygon(square, 5)), 0)
  expect_eq(select("#", cc.PhysicsShapeEdgeChain:create(square, "soft")), 0)
  expect_eq(select("#", cc.PhysicsBody:createEdgePolygon(square, material, "wide")), 0)
  expect_eq(cc.PhysicsBody:createPolygon({pt(0, 0), pt(1, 1)}), nil, "two points are no polygon")
  expect_eq(cc.PhysicsBody:createPolygon(square, material, pt(0 / 0, 0)), nil, "an offset that is not finite")
end)

test("shapes give their points back", function()
  local zigzag = {pt(0, 0), pt(10, 5), pt(20, 0), pt(30, 5)}
  local cases = {
    {cc.PhysicsShapePolygon:create(square), sorted_points, sorted_points(square)},
    {cc.PhysicsShapeEdgePolygon:create(zigzag), in_order, in_order(zigzag)},
    {cc.PhysicsShapeEdgeChain:create(zigzag), in_order, in_order(zigzag)},
    {cc.PhysicsShapeBox:create({width = 20, height = 10}), sorted_points, "-10,-5 -10,5 10,-5 10,5"},
    {cc.PhysicsShapeEdgeBox:create({width = 20, height = 10}), sorted_points, "-10,-5 -10,5 10,-5 10,5"},
  }
  for i, case in ipairs(cases) do expect_eq(case[2](case[1]:getPoints()), case[3], "shape " .. i) end
  local body = cc.PhysicsBody:createCircle(3)
  local box = body:addShape(cc.PhysicsShapeBox:create({width = 2, height = 2}))
  expect_eq(tolua.type(box), "cc.PhysicsShapeBox")
  expect_eq(tolua.type(body:getShapes()[2]), "cc.PhysicsShapeBox")
  expect_eq(body:addShape(box), nil, "a shape belongs to one body")
end)

test("centre, area and moment of a square", function()
  for _, name in ipairs({"getPolygonCenter", "getPolyonCenter"}) do
    local c = cc.PhysicsShape[name](cc.PhysicsShape, square)
    expect_eq(c.x, 5, name)
    expect_eq(c.y, 5, name)
  end
  expect(rawequal(cc.PhysicsShape.getPolygonCenter, cc.PhysicsShape.getPolyonCenter))
  local moved = cc.PhysicsShape:recenterPoints(square)
  expect_eq(in_order({moved[1]}), "-5,-5")
  moved = cc.PhysicsShape:recenterPoints(square, pt(1, 2))
  expect_eq(in_order({moved[1]}), "-4,-3")
  expect_eq(cc.PhysicsShapePolygon:calculateArea(square), 100)
  expect_eq(cc.PhysicsShapePolygon:calculateArea({square[4], square[3], square[2], square[1]}), -100, "clockwise")
  expect_near(cc.PhysicsShapePolygon:calculateMoment(1, centred), 200 / 12, 1e-5)
  expect_near(cc.PhysicsShapePolygon:calculateMoment(1, centred, pt(5, 5)), 200 / 12 + 50, 1e-4)
  expect_eq(select("#", cc.PhysicsShapePolygon:calculateMoment("abc", centred)), 0)
end)

test("the debug-draw flags and PHYSICS_INFINITY", function()
  local flags = {DEBUGDRAW_NONE = 0, DEBUGDRAW_SHAPE = 1, DEBUGDRAW_JOINT = 2, DEBUGDRAW_CONTACT = 4, DEBUGDRAW_ALL = 7}
  for name, value in pairs(flags) do expect_eq(cc.PhysicsWorld[name], value, name) end
  expect_eq(PHYSICS_INFINITY, 3.4028234663852886e38)
end)
