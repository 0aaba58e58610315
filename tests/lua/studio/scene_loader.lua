-- Node files load into trees that report each node as it is made, and their
-- timelines tell scripts of the event frames they reach.

local handlers = require("handler_functions")

local scene = cc.Scene:create()
cc.Director:getInstance():runWithScene(scene)
host.step()

local function ends_with(text, tail) return text:sub(-#tail) == tail end

test("createNode reports every node, parent first, under its own type; the function goes with the node", function()
  local reported = {}
  local function heard(object) reported[#reported + 1] = object end
  local node = cc.CSLoader:createNode("stage.json", heard)
  local expected = {{"cc.Node", "root"}, {"cc.Sprite", "hero"}, {"cc.Layer", "hud"}, {"cc.Node", "score"}}
  expect_eq(#reported, #expected)
  for i, want in ipairs(expected) do
    expect_eq(tolua.type(reported[i]), want[1], "object " .. i)
    expect_eq(reported[i]:getName(), want[2], "object " .. i)
  end
  expect_eq(reported[1], node)
  expect_eq(node:getChildByName("hud"):getChildByName("score"), reported[4])
  expect(handlers.stored(heard), "kept while the node lives")
  reported, node = nil, nil
  host.step()
  expect(not handlers.stored(heard), "released with the node")

  local still = cc.CSLoader:createNode("still.json")
  expect_eq(tolua.type(still), "cc.Node")
  expect_eq(still:getName(), "still")
end)

test("a missing file gives nil and no call; wrong counts raise their texts", function()
  local calls = 0
  local function heard() calls = calls + 1 end
  expect_eq(cc.CSLoader:createNode("missing.json", heard), nil)
  expect_eq(cc.CSLoader:createNode("missing.json"), nil)
  expect_eq(calls, 0)
  expect(not handlers.stored(heard), "nothing keeps the function of a missing file")
  expect_eq(cc.CSLoader:createTimeline("still.json"), nil, "a file without a timeline")
  expect_eq(select("#", cc.CSLoader:createTimeline({})), 0)

  local cases = {
    {function() cc.CSLoader:createNode("stage.json", heard, 3) end,
     "cc.CSLoader:createNode has wrong number of arguments: 3, was expecting 1"},
    {function() cc.CSLoader:createNode({}) end, "cc.CSLoader:createNode has wrong number of arguments: 1, was expecting 1"},
    {function() cc.CSLoader:createTimeline() end,
     "cc.CSLoader:createTimeline has wrong number of arguments: 0, was expecting 1\n "},
    {function() cc.CSLoader:createTimeline("stage.json"):setFrameEventCallFunc() end,
     "'setFrameEventCallFunc' function of ActionTimeline has wrong number of arguments: 0, was expecting 1\n"},
  }
  for i, case in ipairs(cases) do
    local err = expect_error(case[1], nil, "case " .. i)
    expect(ends_with(err, case[2]), "case " .. i .. ": " .. string.format("%q", err))
  end
end)

test("a timeline run on its node calls its frame handler once per event frame reached", function()
  local node = cc.CSLoader:createNode("stage.json")
  scene:addChild(node)
  local timeline = cc.CSLoader:createTimeline("stage.json")
  expect_eq(tolua.type(timeline), "ccs.ActionTimeline")
  local frames = {}
  local replaced = function() frames[#frames + 1] = "replaced" end
  timeline:setFrameEventCallFunc(replaced)
  timeline:setFrameEventCallFunc(function(frame) frames[#frames + 1] = frame end)
  expect(not handlers.stored(replaced), "a replaced callback releases its function")
  node:runAction(timeline)
  timeline:gotoFrameAndPlay(0, false)
  host.step(40, 1 / 60)
  expect_eq(#frames, 1)
  expect_eq(tolua.type(frames[1]), "ccs.EventFrame")
  expect_eq(frames[1]:getEvent(), "flash")
  expect_eq(frames[1]:getFrameIndex(), 10)
  node:removeFromParent()
end)
