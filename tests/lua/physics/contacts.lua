-- Contact listeners decide whether two bodies collide; bodies fall under
-- gravity and follow their nodes.

local function pt(x, y) return {x = x, y = y} end
local BEGIN, PRESOLVE, POSTSOLVE, SEPARATE = 53, 54, 55, 56

local director = cc.Director:getInstance()
local scene = cc.Scene:createWithPhysics()
director:runWithScene(scene)
local world = scene:getPhysicsWorld()
world:setGravity(pt(0, -500))

local ground = cc.Node:create()
ground:setPhysicsBody(cc.PhysicsBody:createEdgeSegment(pt(0, 0), pt(1000, 0)))
scene:addChild(ground)

-- What the handlers were given, per box, and what begin answers for it.
local seen, answers = {}, {}
local function box_of(contact)
  for _, shape in ipairs({contact:getShapeA(), contact:getShapeB()}) do
    local node = shape:getBody():getNode()
    if seen[node] then return node end
  end
end
local function note(kind, contact, solve)
  local node = box_of(contact)
  local entry = seen[node]
  if not entry then return end
  entry[kind] = (entry[kind] or 0) + 1
  entry.types[#entry.types + 1] = tolua.type(contact) .. (solve and ("+" .. tolua.type(solve)) or "")
  return node
end

local listener = cc.EventListenerPhysicsContact:create()
listener:registerScriptHandler(function(contact)
  local answer = answers[note("begin", contact)]
  if answer == "raise" then error("a failing handler answers no") end
  if answer == "remove" then
    box_of(contact):removeFromParent()
    return true
  end
  return answer
end, BEGIN)
listener:registerScriptHandler(function(contact, solve) note("pre", contact, solve); return true end, PRESOLVE)
listener:registerScriptHandler(function(contact, solve) note("post", contact, solve) end, POSTSOLVE)
listener:registerScriptHandler(function(contact) note("separate", contact) end, SEPARATE)
listener:registerScriptHandler(function() error("kind 57 keeps nothing") end, 57)
director:getEventDispatcher():addEventListenerWithFixedPriority(listener, 1)

local function drop_box(x, answer)
  local box = cc.Node:create()
  box:setPhysicsBody(cc.PhysicsBody:createBox({width = 20, height = 20}, {density = 1, restitution = 0, friction = 1}))
  box:setPosition(x, 40)
  seen[box] = {types = {}}
  answers[box] = answer
  scene:addChild(box)
  return box
end

test("a box answered yes rests on the line; one answered nil or by an error falls through", function()
  local resting = drop_box(100, true)
  local falling = {drop_box(300, nil), drop_box(500, "raise")}
  host.step(90, 1 / 60)
  expect_near(resting:getPositionY(), 10.5, 0.5, "half the box above the line's half width")
  expect_eq(seen[resting].begin, 1)
  expect(seen[resting].pre > 0 and seen[resting].post > 0)
  for _, box in ipairs(falling) do
    expect(box:getPositionY() < -20, "fell through: " .. box:getPositionY())
    expect_eq(seen[box].begin, 1)
    expect_eq(seen[box].pre, nil, "a refused pair is not solved")
    box:removeFromParent()
  end
  expect_eq(seen[resting].types[1], "cc.PhysicsContact")
  expect_eq(seen[resting].types[2], "cc.PhysicsContact+cc.PhysicsContactPreSolve")
  expect_eq(seen[resting].types[3], "cc.PhysicsContact+cc.PhysicsContactPostSolve")

  resting:setPosition(600, 400)
  host.step(1, 1 / 60)
  expect_eq(seen[resting].separate, 1, "moving the node away separates the pair")
  expect(resting:getPositionY() > 300, "the body took the node's new place")
  resting:removeFromParent()
end)

test("a handler may take a body out of the world while it steps", function()
  local box = drop_box(700, "remove")
  host.step(60, 1 / 60)
  expect_eq(seen[box].begin, 1)
  local count = 0
  world:queryRect(function() count = count + 1; return true end, {x = 650, y = -50, width = 100, height = 200})
  expect_eq(count, 1, "only the line is left there")
end)

test("a body in a node at depth falls with its scene's world, turning its node", function()
  local layer = cc.Layer:create()
  layer:setPosition(50, 0)
  scene:addChild(layer)
  local wheel = cc.Node:create()
  wheel:setPhysicsBody(cc.PhysicsBody:createCircle(5))
  wheel:setPosition(0, 200)
  seen[wheel] = {types = {}}
  answers[wheel] = true
  layer:addChild(wheel)
  wheel:getPhysicsBody():setVelocity(pt(100, 0))
  host.step(30, 1 / 60)
  local body = wheel:getPhysicsBody():getPosition()
  expect(wheel:getPositionY() < 200, "it fell")
  expect_near(body.x - 50, wheel:getPositionX(), 1e-3, "the node sits where the body is, in its parent's terms")
  layer:removeFromParent()
end)
