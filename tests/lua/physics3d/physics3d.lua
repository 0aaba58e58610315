-- The 3D physics world as a game drives it: bodies from descriptions and Lua
-- arrays, ray casts, collision callbacks and nodes moved by their bodies.
local handlers = require("handler_functions")

local scene = cc.Scene:createWithPhysics()
cc.Director:getInstance():runWithScene(scene)
host.step(1)
local world = scene:getPhysics3DWorld()

local function at(x, y, z)
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}
end

local function static_body(shape, x, y, z)
  local body = cc.Physics3DRigidBody:create({mass = 0, shape = shape, originalTransform = at(x or 0, y or 0, z or 0)})
  world:addPhysics3DObject(body)
  return body
end

local function ray_down(x, z, seed)
  return world:rayCast({x = x, y = 20, z = z or 0}, {x = x, y = -20, z = z or 0}, seed)
end

test("a ray meets a static box's top; a miss gives back the seeded result", function()
  world:removeAllPhysics3DObjects()
  local box = static_body(cc.Physics3DShape:createBox({x = 10, y = 2, z = 10}))
  local hit, result = ray_down(0, 0, nil)
  expect_eq(hit, true)
  expect_near(result.hitPosition.y, 1, 1e-4, "createBox takes the full size")
  expect_near(result.hitNormal.y, 1, 1e-4)
  expect(rawequal(result.hitObj, box))

  local seed = {hitPosition = {x = 1, y = 2, z = 3}, hitNormal = {x = 0, y = 0, z = 1}, hitObj = box}
  hit, result = ray_down(50, 0, seed)
  expect_eq(hit, false)
  expect_eq(result.hitPosition.z, 3)
  expect_eq(result.hitNormal.z, 1)
  expect(rawequal(result.hitObj, box))
  hit, result = ray_down(50, 0, "no table")
  expect_eq(result.hitPosition.y, 0)
  expect_eq(result.hitObj, nil)
end)

test("a compound skips entries that are no tables and places each child", function()
  world:removeAllPhysics3DObjects()
  local low = cc.Physics3DShape:createBox({x = 2, y = 2, z = 2})
  local tall = cc.Physics3DShape:createBox({x = 2, y = 4, z = 2})
  static_body(cc.Physics3DShape:createCompoundShape({{low, at(-5, 0, 0)}, 5, {tall, at(5, 0, 0)}}))
  local hit, result = ray_down(5)
  expect(hit, "the second child is hit")
  expect_near(result.hitPosition.y, 2, 1e-4)
  hit, result = ray_down(-5)
  expect_near(result.hitPosition.y, 1, 1e-4)
  expect_eq(ray_down(0), false, "nothing between the children")
  expect_eq(cc.Physics3DShape:createCompoundShape("x"):getShapeType(), cc.Physics3DShape:createCompoundShape({}):getShapeType())
end)

test("createMesh and createHeightfield take no count their arrays do not cover", function()
  world:removeAllPhysics3DObjects()
  local triangle = {{x = -5, y = 0, z = -5}, {x = 5, y = 0, z = -5}, {x = 0, y = 0, z = 5}}
  for _, count in ipairs({2, 0, -1}) do
    expect_error(function() cc.Physics3DShape:createMesh(triangle, count) end,
                 "invalid arguments in function 'lua_engine_physics3d_Physics3DShape_createMesh'", "count " .. count)
  end
  static_body(cc.Physics3DShape:createMesh(triangle, 1), 0, 3, 0)
  local _, result = ray_down(0)
  expect_near(result.hitPosition.y, 3, 1e-4)

  local flat = {0, 0, 0, 0, 0, 0, 0, 0, 0}
  expect(cc.Physics3DShape:createHeightfield(3, 3, flat, 1, -1, 1, true, false))
  expect(cc.Physics3DShape:createHeightfield(3, 3, flat, 1, -1, 1, true, false, true))
  expect_error(function() cc.Physics3DShape:createHeightfield(4, 3, flat, 1, -1, 1, true, false) end,
               "invalid arguments in function 'lua_engine_physics3d_Physics3DShape_createHeightfield'")
  expect_error(function() cc.Physics3DShape:createHeightfield(3, 3, flat, 1, -1, 1, true) end,
               "cc.Physics3DShape:createHeightfield has wrong number of arguments: 7, was expecting 8\n ")
end)

test("the count and conversion texts of the creators", function()
  expect_error(function() cc.Physics3DRigidBody:create() end,
               "cc.Physics3DRigidBody:create has wrong number of arguments: 0, was expecting 1\n ")
  expect_error(function() cc.Physics3DRigidBody:create(5) end,
               "invalid arguments in function 'lua_engine_physics3d_Physics3DRigidBody_create'")
  expect_eq(cc.Physics3DRigidBody:create({mass = 1}), nil, "a description without a shape makes no body")
  expect_error(function() cc.Physics3DComponent:create(5) end,
               "cc.Physics3DComponent:create has wrong number of arguments: 1, was expecting 0")
  expect_error(function() world:rayCast({x = 0, y = 0, z = 0}) end,
               "cc.Physics3DWorld:rayCast has wrong number of arguments: 1, was expecting 3 \n")
  expect_error(function() cc.PhysicsSprite3D:create("marker.obj") end,
               "cc.PhysicsSprite3D:create has wrong number of arguments: 1, was expecting 2\n ")
  expect_error(function() cc.PhysicsSprite3D:create("marker.obj", 5) end,
               "invalid arguments in function 'lua_engine_physics3d_PhysicsSprite3D_create'")
end)

test("a falling ball reports its collision to the newest callback and rests on the box", function()
  world:removeAllPhysics3DObjects()
  local box = static_body(cc.Physics3DShape:createBox({x = 10, y = 2, z = 10}))
  local ball = cc.Physics3DRigidBody:create({mass = 1, shape = cc.Physics3DShape:createSphere(0.5),
                                             originalTransform = at(0, 5, 0)})
  world:addPhysics3DObject(ball)
  local first = function() error("the replaced callback ran") end
  local seen
  local second = function(info) seen = info end
  ball:setCollisionCallback(first)
  ball:setCollisionCallback(second)
  expect(not handlers.stored(first), "the replaced function is released")
  expect(handlers.stored(second))

  host.step(180, 1 / 60)
  expect(seen, "the scene's steps delivered a collision")
  local pair = {[seen.objA] = true, [seen.objB] = true}
  expect(pair[ball] and pair[box])
  local point = seen.collisionPointList[1]
  for _, key in ipairs({"localPositionOnA", "worldPositionOnA", "localPositionOnB", "worldPositionOnB", "worldNormalOnB"}) do
    expect_eq(type(point[key].y), "number", key)
  end
  expect_near(point.worldPositionOnB.y, 1, 0.05, "the contact is on the box's top")
  expect_near(ball:getWorldTransform()[14], 1.5, 0.05, "the ball rests on the box")
  expect_near(ball:getLinearVelocity().y, 0, 0.05)
end)

test("a component and a physics sprite move their nodes with their bodies", function()
  world:removeAllPhysics3DObjects()
  local body = cc.Physics3DRigidBody:create({mass = 1, shape = cc.Physics3DShape:createSphere(0.5),
                                             originalTransform = at(3, 10, 0)})
  local node = cc.Node:create()
  node:addComponent(cc.Physics3DComponent:create(body, {x = 0, y = 0, z = 0}))
  scene:addChild(node)
  expect(rawequal(body:getPhysicsWorld(), world), "the body joined the scene's world")

  local sprite = cc.PhysicsSprite3D:create("marker.obj", {mass = 1, shape = cc.Physics3DShape:createBox({x = 1, y = 1, z = 1}),
                                                          originalTransform = at(-3, 10, 0)})
  scene:addChild(sprite)
  host.step(30, 1 / 60)
  local p = node:getPosition3D()
  expect_eq(p.x, 3)
  expect(p.y < 9.5, "the node fell with its body")
  expect(sprite:getPosition3D().y < 9.5)
  expect_near(sprite:getPosition3D().y, p.y, 1e-3)

  expect_eq(cc.PhysicsSprite3D:create("missing.obj", {mass = 1, shape = cc.Physics3DShape:createSphere(1)}), nil)
  expect(ray_down(3), "the ball is in the world")
  node:removeFromParent()
  expect_eq(ray_down(3), false, "the ball left the world with its node")
  sprite:removeFromParent()
end)
