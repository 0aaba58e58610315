-- Armatures tell scripts of their movements and frame events, and armature
-- data loads in the background with its progress on later frames.

local handlers = require("handler_functions")
local socket = require("socket")

local scene = cc.Scene:create()
cc.Director:getInstance():runWithScene(scene)
host.step()
local manager = ccs.ArmatureDataManager:getInstance()
manager:addArmatureFileInfo("hero_armature.json")

local function ends_with(text, tail) return text:sub(-#tail) == tail end

local function running_hero()
  local armature = ccs.Armature:create("hero")
  scene:addChild(armature)
  return armature, armature:getAnimation()
end

test("a movement played once starts and completes; its frame event names bone and frames", function()
  local armature, animation = running_hero()
  local movements, frames = {}, {}
  local replaced = function() movements[#movements + 1] = "replaced" end
  animation:setMovementEventCallFunc(replaced)
  animation:setMovementEventCallFunc(function(...)
    movements[#movements + 1] = {n = select("#", ...), ...}
  end)
  animation:setFrameEventCallFunc(function(...) frames[#frames + 1] = {n = select("#", ...), ...} end)
  animation:play("run")
  host.step(12, 1 / 60)

  expect_eq(#movements, 2)
  for i, kind in ipairs({0, 1}) do
    local m = movements[i]
    expect_eq(m.n, 3)
    expect_eq(m[1], armature)
    expect_eq(tolua.type(m[1]), "ccs.Armature")
    expect_eq(m[2], kind)
    expect_eq(m[3], "run")
  end
  expect_eq(#frames, 1)
  local f = frames[1]
  expect_eq(f.n, 4)
  expect_eq(tolua.type(f[1]), "ccs.Bone")
  expect_eq(f[1], armature:getBone("arm"))
  expect_eq(f[2], "hit")
  expect_eq(f[3], 4)
  expect(f[4] >= 4, "current frame " .. tostring(f[4]))
  expect(not handlers.stored(replaced), "the replaced handler is released")
  armature:removeFromParent()
end)

test("a looping movement reports each wrap", function()
  local armature, animation = running_hero()
  local kinds = {}
  animation:setMovementEventCallFunc(function(_, kind) kinds[#kinds + 1] = kind end)
  animation:play("walk")
  host.step(14, 1 / 60)
  expect_eq(table.concat(kinds, ","), "0,2,2")
  armature:removeFromParent()
end)

test("an asynchronous load reports on later frames, rising to 1, when the armatures are in", function()
  local err = expect_error(function() manager:addArmatureFileInfoAsync("a.png", "a.plist", function() end) end)
  expect(ends_with(err, "'addArmatureFileInfoAsync' function of ArmatureDataManager has wrong number of arguments: 3, "
                        .. "was expecting 2\n"), string.format("%q", err))

  expect_eq(ccs.Armature:create("guard"):getBone("shield"), nil, "not loaded yet")
  local progress, creatable = {}, nil
  local function heard(percent)
    progress[#progress + 1] = percent
    if percent == 1 then creatable = ccs.Armature:create("guard"):getBone("shield") ~= nil end
  end
  manager:addArmatureFileInfoAsync("scout_armature.json", heard)
  manager:addArmatureFileInfoAsync("guard.png", "guard.plist", "guard_armature.json", heard)
  expect_eq(#progress, 0, "nothing inside the call")
  for _ = 1, 2000 do
    host.step(1)
    if #progress == 2 then break end
    socket.sleep(0.005)
  end
  expect_eq(#progress, 2)
  expect_near(progress[1], 0.5)
  expect_eq(progress[2], 1)
  expect(creatable, "at 1 the armature has its bones")
  expect(ccs.Armature:create("scout"):getBone("eye") ~= nil)
end)

test("the bone's flag, the timeline cache and animation ranges", function()
  local bone = ccs.Bone:create("arm")
  local cases = {
    {function() bone:setIgnoreMovementBoneData() end,
     "'setIgnoreMovementBoneData' function of Bone  has wrong number of arguments: 0, was expecting 1\n"},
    {function() bone:getIgnoreMovementBoneData(true) end,
     "'getIgnoreMovementBoneData' function of Bone  has wrong number of arguments: 1, was expecting 0\n"},
    {function() ccs.ActionTimelineCache:getInstance(1) end,
     "ccs.ActionTimelineCache:getInstance has wrong number of arguments: 1, was expecting 0\n "},
    {function() ccs.ArmatureAnimation.setMovementEventCallFunc(running_hero():getAnimation()) end,
     "'setMovementEventCallFunc' function of ArmatureAnimation has wrong number of arguments: 0, was expecting 1\n"},
  }
  for i, case in ipairs(cases) do
    local err = expect_error(case[1], nil, "case " .. i)
    expect(ends_with(err, case[2]), "case " .. i .. ": " .. string.format("%q", err))
  end
  expect_eq(bone:getIgnoreMovementBoneData(), false)
  bone:setIgnoreMovementBoneData(true)
  expect_eq(bone:getIgnoreMovementBoneData(), true)

  local cache = ccs.ActionTimelineCache:getInstance()
  expect_eq(tolua.type(cache), "ccs.ActionTimelineCache")
  expect_eq(cache, ccs.ActionTimelineCache:getInstance(), "one timeline cache")

  local timeline = ccs.ActionTimeline:create()
  timeline:addAnimationInfo({name = 5, startIndex = 2.9})
  timeline:addAnimationInfo({name = "jump", startIndex = 3, endIndex = 9})
  local info = timeline:getAnimationInfo("5")
  expect_eq(info.name, "5")
  expect_eq(info.startIndex, 2)
  expect_eq(info.endIndex, 0)
  expect_eq(timeline:getAnimationInfo("jump").endIndex, 9)
  expect_error(function() timeline:addAnimationInfo(5) end,
               "invalid arguments in function 'lua_engine_studio_ActionTimeline_addAnimationInfo'")
end)
