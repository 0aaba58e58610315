-- Actions built from lists: sequences and spawns, spline and Bézier moves.

local director = cc.Director:getInstance()
local scene = cc.Scene:create()
director:runWithScene(scene)
host.step()

local function running_node(x, y)
  local node = cc.Node:create()
  node:setPosition(x or 0, y or 0)
  scene:addChild(node)
  return node
end

-- Three call-func actions that append their letters to `order`.
local function letters(order)
  local function letter(l) return cc.CallFunc:create(function() order[#order + 1] = l end) end
  return letter("a"), letter("b"), letter("c")
end

test("a sequence of arguments and one of an array run the same, in order", function()
  for _, build in ipairs({
    function(a, b, c) return cc.Sequence:create(a, b, c) end,
    function(a, b, c) return cc.Sequence:create({a, b, c}) end,
  }) do
    local order = {}
    local node = running_node()
    node:runAction(build(letters(order)))
    host.step(3)
    expect_eq(table.concat(order), "abc")
    node:removeFromParent()
  end
end)

test("what is no action is skipped", function()
  local order = {}
  local a, b, c = letters(order)
  local node = running_node()
  local sequence = cc.Sequence:create(a, nil, b, cc.Node:create(), io.stdout, 5)
  expect_eq(tolua.type(sequence), "cc.Sequence")
  node:runAction(sequence)
  node:runAction(cc.Spawn:create({c, cc.Node:create(), "x"}))
  host.step(3)
  expect_eq(table.concat(order), "abc", "the sequence's two, then the spawn's one")
  node:removeFromParent()
end)

test("a spawn lasts as long as its longest action", function()
  local spawn = cc.Spawn:create(cc.DelayTime:create(0.5), cc.MoveBy:create(2, {x = 10, y = 0}), cc.DelayTime:create(1))
  expect_eq(spawn:getDuration(), 2)
  local node = running_node()
  node:runAction(spawn)
  host.step(2, 0.5)
  expect_eq(node:getNumberOfRunningActions(), 1)
  host.step(4, 0.5)
  expect_eq(node:getNumberOfRunningActions(), 0)
  expect_near(node:getPositionX(), 10, 1e-4)
  node:removeFromParent()
end)

test("lists that give no action return nothing", function()
  local points = {{x = 0, y = 0}, {x = 10, y = 10}, {x = 20, y = 0}}
  local cases = {
    function() return cc.BezierBy:create(1, {{x = 0, y = 0}, {x = 10, y = 10}}) end,
    function() return cc.BezierTo:create(1, {}) end,
    function() return cc.BezierBy:create(1, {{x = 0, y = 0}, 5, {x = 1, y = 1}}) end,
    function() return cc.BezierBy:create("x", points) end,
    function() return cc.CatmullRomBy:create(1, "points") end,
    function() return cc.CatmullRomTo:create(1, {{x = 0, y = 0}, true}) end,
    function() return cc.CardinalSplineBy:create(1, points, "x") end,
  }
  for i, case in ipairs(cases) do expect_eq(select("#", case()), 0, "case " .. i) end
end)

test("a Bézier move follows the cubic from where the node starts", function()
  local function cubic(a, b, c, d, t)
    local u = 1 - t
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d
  end
  local p1, p2, p3 = {x = 0, y = 40}, {x = 30, y = 40}, {x = 30, y = 0}
  local action = cc.BezierBy:create(1, {p1, p2, p3, {x = 999, y = 999}})
  local node = running_node(100, 50)
  node:runAction(action)
  host.step(1, 0.25)
  for _ = 1, 3 do
    host.step(1, 0.25)
    local t = action:getElapsed() / action:getDuration()
    expect_near(node:getPositionX(), 100 + cubic(0, p1.x, p2.x, p3.x, t), 1e-3)
    expect_near(node:getPositionY(), 50 + cubic(0, p1.y, p2.y, p3.y, t), 1e-3)
  end
  host.step(3, 0.25)
  expect_near(node:getPositionX(), 130, 1e-4)
  expect_near(node:getPositionY(), 50, 1e-4, "the fourth point is left out")
  node:removeFromParent()

  node = running_node(100, 50)
  node:runAction(cc.BezierTo:create(0.5, {p1, p2, p3}))
  host.step(4, 0.25)
  expect_near(node:getPositionX(), 30, 1e-4)
  expect_near(node:getPositionY(), 0, 1e-4)
  node:removeFromParent()
end)

test("spline moves pass their points and end on the last one", function()
  local points = {{x = 0, y = 0}, {x = 10, y = 20}, {x = 40, y = 20}, {x = 50, y = 0}}
  local node = running_node(5, 5)
  local action = cc.CatmullRomTo:create(3, points)
  expect_eq(tolua.type(action), "cc.CatmullRomTo")
  node:runAction(action)
  host.step(1, 0.5)
  for i = 2, 3 do
    host.step(2, 0.5)
    expect_near(node:getPositionX(), points[i].x, 1e-3, "point " .. i)
    expect_near(node:getPositionY(), points[i].y, 1e-3, "point " .. i)
  end
  host.step(3, 0.5)
  expect_near(node:getPositionX(), 50, 1e-4)
  expect_near(node:getPositionY(), 0, 1e-4)
  node:removeFromParent()

  for _, make in ipairs({
    function() return cc.CardinalSplineBy:create(1, points, 0.2) end,
    function() return cc.CatmullRomBy:create(1, points) end,
  }) do
    node = running_node(100, 50)
    node:runAction(make())
    host.step(4, 0.5)
    expect_near(node:getPositionX(), 150, 1e-4)
    expect_near(node:getPositionY(), 50, 1e-4)
    node:removeFromParent()
  end
end)
