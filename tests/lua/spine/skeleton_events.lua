-- Skeleton nodes tell scripts what their tracks do, one table per event,
-- only as frames pass.

local handlers = require("handler_functions")

local scene = cc.Scene:create()
cc.Director:getInstance():runWithScene(scene)
host.step()

local NAMES = {[0] = "start", "interrupt", "end", "complete", "dispose", "event"}

-- A running node whose six event types all write into `seen`.
local function listened_node()
  local node = sp.SkeletonAnimation:create("hero.json", "hero.atlas")
  scene:addChild(node)
  local seen = {}
  for type = 0, 5 do
    node:registerSpineEventHandler(function(event) seen[#seen + 1] = event end, type)
  end
  return node, seen
end

local function expect_events(seen, expected)
  expect_eq(#seen, #expected, "event count")
  for i, want in ipairs(expected) do
    local got = seen[i]
    for key, value in pairs(want) do expect_eq(got[key], value, "event " .. i .. " " .. key) end
    if got.type ~= "event" then expect_eq(got.eventData, nil, "event " .. i .. " has no eventData") end
  end
end

test("a looping animation reports its start, its keys on the way and its completion", function()
  local node, seen = listened_node()
  node:setAnimation(0, "walk", true)
  expect_eq(#seen, 0, "nothing runs inside setAnimation")
  host.step(9, 0.125)
  expect_events(seen, {
    {type = "start", trackIndex = 0, animation = "walk", loopCount = 0},
    {type = "event", animation = "walk", loopCount = 0},
    {type = "event", animation = "walk", loopCount = 0},
    {type = "complete", animation = "walk", loopCount = 1},
  })
  local first, second = seen[2].eventData, seen[3].eventData
  expect_eq(first.name, "step")
  expect_eq(first.intValue, 3)
  expect_near(first.floatValue, 0.5)
  expect_eq(first.stringValue, "left")
  expect_eq(second.intValue, 0)
  expect_eq(second.stringValue, "")
  node:removeFromParent()
end)

test("a replaced entry is interrupted, ended and disposed; a queued one starts after the current completes", function()
  local node, seen = listened_node()
  node:setAnimation(0, "walk", true)
  host.step(1, 0.125)
  node:setAnimation(0, "idle", false):addAnimation(0, "walk", false, 0.125)
  host.step(1, 0.125)
  expect_events(seen, {
    {type = "start", animation = "walk"},
    {type = "interrupt", animation = "walk"},
    {type = "end", animation = "walk"},
    {type = "dispose", animation = "walk"},
    {type = "start", animation = "idle"},
  })
  host.step(1, 0.125)
  expect_events({seen[6]}, {{type = "complete", animation = "idle", loopCount = 1}})
  host.step(1, 0.125)
  expect_eq(#seen, 6, "the queued entry waits out its delay")
  host.step(1, 0.125)
  expect_events({seen[7], seen[8], seen[9], seen[10]}, {
    {type = "interrupt", animation = "idle"},
    {type = "end", animation = "idle"},
    {type = "dispose", animation = "idle"},
    {type = "start", animation = "walk", loopCount = 0},
  })
  node:removeFromParent()
end)

test("one handler per type: a new one releases the old, unregistering and the node's end release theirs", function()
  local node = sp.SkeletonAnimation:create("hero.json", "hero.atlas")
  scene:addChild(node)
  local heard = {}
  local first = function(event) heard[#heard + 1] = "first " .. event.type end
  local second = function(event) heard[#heard + 1] = "second " .. event.type end
  local ended = function(event) heard[#heard + 1] = "ended " .. event.type end
  node:registerSpineEventHandler(first, 0)
  node:registerSpineEventHandler(second, 0)
  expect(not handlers.stored(first), "the first start handler is released at once")
  node:registerSpineEventHandler(ended, 2.9)
  node:registerSpineEventHandler(function() heard[#heard + 1] = "type 6" end, 6)

  node:setAnimation(0, "idle", false)
  host.step(1, 0.125)
  node:setAnimation(0, "walk", false)
  host.step(1, 0.125)
  expect_eq(table.concat(heard, ","), "second start,ended end,second start")

  local err = expect_error(function() node:registerSpineEventHandler("f", 0) end)
  expect(err:find("error in function 'registerSpineEventHandler'.", 1, true), err)
  expect(err:find("argument #2", 1, true), err)
  expect_error(function() node:registerSpineEventHandler(first, 0, 1) end,
               "error in function 'registerSpineEventHandler'.")
  expect_error(function() node:unregisterSpineEventHandler("x") end, "error in function 'unregisterSpineEventHandler'.")

  node:unregisterSpineEventHandler(0)
  expect(not handlers.stored(second), "unregistered")
  node:unregisterSpineEventHandler(6)
  expect(handlers.stored(ended), "type 6 removes nothing")
  node:removeFromParent()
  node = nil
  host.step()
  expect(not handlers.stored(ended), "the node's end releases its handlers")
end)
