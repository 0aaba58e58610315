-- World queries call a Lua function per hit while they run, and return the
-- world; joints join two bodies.

local function pt(x, y) return {x = x, y = y} end

local director = cc.Director:getInstance()
local scene = cc.Scene:createWithPhysics()
director:runWithScene(scene)
local world = scene:getPhysicsWorld()
world:setGravity(pt(0, 0))

local squares = {}
for i, x in ipairs({100, 200, 300}) do
  local node = cc.Node:create()
  node:setPosition(x, 100)
  local body = cc.PhysicsBody:createPolygon({pt(-10, -10), pt(10, -10), pt(10, 10), pt(-10, 10)})
  body:setDynamic(false)
  node:setPhysicsBody(body)
  scene:addChild(node)
  squares[i] = node
end
host.step(1)

test("the scene owns its world; a plain scene has none", function()
  expect(rawequal(world:getScene(), scene))
  expect_eq(cc.Scene:create():getPhysicsWorld(), nil)
  local g = world:getGravity()
  expect_eq(g.x + g.y, 0)
end)

test("a ray sees the hits in order until its handler answers no", function()
  local answers = {{true, 3}, {false, 1}, {0, 1}, {nil, 1}, {"raise", 1}}
  for _, answer in ipairs(answers) do
    local hits = {}
    local result = world:rayCast(function(w, info)
      expect(rawequal(w, world))
      hits[#hits + 1] = info
      if answer[1] == "raise" then error("handler failure") end
      return answer[1]
    end, pt(0, 100), pt(400, 100))
    expect(rawequal(result, world), "the world comes back")
    expect(rawequal(result:getScene(), scene))
    expect_eq(#hits, answer[2], tostring(answer[1]))
    for i, info in ipairs(hits) do
      expect_near(info.contact.x, 90 + 100 * (i - 1), 1e-4)
      expect_near(info.contact.y, 100, 1e-4)
      expect_eq(info.normal.x, -1)
      expect_near(info.normal.y, 0, 1e-6)
      expect_near(info.fraction, info.contact.x / 400, 1e-6)
      expect_eq(tolua.type(info.shape), "cc.PhysicsShapePolygon")
      expect(rawequal(info.shape, squares[i]:getPhysicsBody():getShapes()[1]))
      expect_eq(info.start.x + info.ended.x, 400)
    end
  end
end)

test("point and rect queries find the shapes there", function()
  local function count(query, where)
    local n = 0
    local result = world[query](world, function() n = n + 1; return true end, where)
    expect(rawequal(result, world))
    return n
  end
  expect_eq(count("queryPoint", pt(100, 100)), 1)
  expect_eq(count("queryPoint", pt(150, 100)), 0)
  expect_eq(count("queryRect", {x = 90, y = 90, width = 120, height = 20}), 2)
end)

test("a handler that is not a function still gives the world back", function()
  expect(rawequal(world:rayCast(5, pt(0, 100), pt(400, 100)), world))
  expect(rawequal(world:queryPoint("f", pt(100, 100)), world))
  expect(rawequal(world:queryRect(nil, {x = 0, y = 0, width = 400, height = 400}), world))
  expect_eq(select("#", world:queryPoint(function() end, "here")), 0, "a point that does not convert")
end)

test("a pin joint is in both bodies' joints", function()
  local a, b = cc.Node:create(), cc.Node:create()
  a:setPhysicsBody(cc.PhysicsBody:createCircle(5))
  b:setPhysicsBody(cc.PhysicsBody:createCircle(5))
  a:setPosition(0, 300)
  b:setPosition(20, 300)
  scene:addChild(a)
  scene:addChild(b)
  local joint = cc.PhysicsJointPin:construct(a:getPhysicsBody(), b:getPhysicsBody(), pt(10, 300))
  world:addJoint(joint)
  for _, node in ipairs({a, b}) do
    local joints = node:getPhysicsBody():getJoints()
    expect_eq(#joints, 1)
    expect_eq(tolua.type(joints[1]), "cc.PhysicsJointPin")
  end
  b:getPhysicsBody():setVelocity(pt(0, 100))
  host.step(10, 1 / 60)
  local ax, ay = a:getPositionX(), a:getPositionY()
  local bx, by = b:getPositionX(), b:getPositionY()
  expect_near(math.sqrt((bx - ax) ^ 2 + (by - ay) ^ 2), 20, 1, "the pin holds them apart")
  expect(ay > 300, "the joint pulls the other body along")
  a:removeFromParent()
  b:removeFromParent()
end)
