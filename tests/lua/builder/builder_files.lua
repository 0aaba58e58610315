-- Builder files read through cc.CCBProxy: the Lua type names of the nodes
-- they make, their owner, Lua callbacks on their menu items and controls,
-- and their timeline. scene.json's root is a layer holding one node of each
-- class the proxy names and a menu whose topmost item, "play", has tag 7.

local stored = require("handler_functions").stored
local scene_file = "scene.json"

local function fresh_scene()
  local scene = cc.Scene:create()
  cc.Director:getInstance():replaceScene(scene)
  host.step()
  return scene
end

local function recorder()
  local calls = {}
  return calls, function(...) calls[#calls + 1] = {n = select("#", ...), ...} end
end

local function expect_text(fn, text)
  local err = expect_error(fn, text)
  expect_eq(err:sub(-(#text + 2)), ": " .. text, "the whole text, after the position")
end

-- A proxy lives until the next frame unless a scene or a reader holds it.
local function read_scene(proxy)
  local reader = proxy:createCCBReader()
  return proxy:readCCBFromFile(scene_file, reader), reader
end

test("the proxy is a cc.CCBProxy layer; the reader a cc.CCBReader with its animation manager", function()
  local proxy = cc.CCBProxy:create()
  expect_eq(tolua.type(proxy), "cc.CCBProxy")
  local reader = proxy:createCCBReader()
  expect_eq(tolua.type(reader), "cc.CCBReader")
  expect_eq(tolua.type(reader:getAnimationManager()), "cc.CCBAnimationManager")
  expect_eq(reader:getOwner(), nil)
end)

test("each node of the file is named by the first class it is in", function()
  local proxy = cc.CCBProxy:create()
  local root = read_scene(proxy)
  expect_eq(tolua.type(root), "cc.Layer")
  local menu = root:getChildByName("menu")
  local cases = {
    {root:getChildByName("label"), "cc.Label"},
    {root:getChildByName("sprite"), "cc.Sprite"},
    {root:getChildByName("button"), "cc.ControlButton"},
    {root:getChildByName("gradient"), "cc.LayerGradient"},
    {root:getChildByName("color"), "cc.LayerColor"},
    {root:getChildByName("nine"), "ccui.Scale9Sprite"},
    {menu, "cc.Menu"},
    {menu:getChildByName("atlas"), "cc.MenuItemAtlasFont"},
    {menu:getChildByName("play"), "cc.MenuItemFont"},
    {menu:getChildByName("labelItem"), "cc.MenuItemLabel"},
    {menu:getChildByName("image"), "cc.MenuItemImage"},
    {menu:getChildByName("toggle"), "cc.MenuItemToggle"},
    {menu:getChildByName("spriteItem"), "cc.MenuItemSprite"},
    {menu:getChildByName("item"), "cc.MenuItem"},
    {root, "cc.Layer"},
    {root:getChildByName("control"), "cc.Layer"},
    {proxy, "cc.Layer"},
    {root:getChildByName("node"):getUserObject(), "cc.String"},
    {root:getChildByName("particles"), "cc.ParticleSystemQuad"},
    {root:getChildByName("node"), "No Support"},
  }
  for i, case in ipairs(cases) do
    expect(case[1] ~= nil, "node " .. i .. " was read")
    expect_eq(proxy:getNodeTypeName(case[1]), case[2], "node " .. i)
  end
  expect_eq(proxy:getNodeTypeName(nil), nil)
  expect_eq(proxy:getNodeTypeName({}), nil, "a value that is no object is no node")
  expect_eq(tolua.type(root:getChildByName("button")), "cc.ControlButton")
  expect_eq(root:getChildByName("button"):getCurrentTitle(), "Go")
  expect_eq(tolua.type(root:getChildByName("gradient")), "cc.LayerGradient")
  expect_eq(root:getChildByName("sprite"):getContentSize().width, 48)
  expect_eq(menu:getChildByName("play"):getTag(), 7)
end)

test("the proxy owns what it reads unless told not to; load takes any owner", function()
  local proxy = cc.CCBProxy:create()
  local _, reader = read_scene(proxy)
  expect(rawequal(reader:getOwner(), proxy))
  local root = proxy:readCCBFromFile(scene_file, reader, false)
  expect(root ~= nil)
  expect_eq(reader:getOwner(), nil)
  local owner = cc.Node:create()
  expect(reader:load(scene_file, owner) ~= nil)
  expect(rawequal(reader:getOwner(), owner))
  expect(reader:load(scene_file) ~= nil)
  expect_eq(reader:getOwner(), nil)
end)

test("no reader, an empty or missing file and an unknown class give nil", function()
  local proxy = cc.CCBProxy:create()
  local reader = proxy:createCCBReader()
  expect_eq(proxy:readCCBFromFile(scene_file, nil), nil)
  expect_eq(proxy:readCCBFromFile(scene_file, cc.Node:create()), nil)
  expect_eq(proxy:readCCBFromFile("", reader), nil)
  expect_eq(proxy:readCCBFromFile("missing.json", reader), nil)
  expect_eq(proxy:readCCBFromFile("unknown_class.json", reader), nil)
  expect_eq(proxy:readCCBFromFile("button.png", reader), nil)
end)

test("load sizes the root to the parent size, else the view; a size that is no table gives nothing", function()
  local proxy = cc.CCBProxy:create()
  local reader = proxy:createCCBReader()
  local size = reader:load(scene_file):getContentSize()
  expect_eq(size.width, 960)
  expect_eq(size.height, 640)
  size = reader:load(scene_file, nil, {width = 100, height = 50}):getContentSize()
  expect_eq(size.width, 100)
  expect_eq(size.height, 50)
  expect_eq(select("#", reader:load(scene_file, nil, 5)), 0)
  expect_eq(select("#", reader:load({})), 0, "a name that is no text")
end)

test("the count texts", function()
  local proxy = cc.CCBProxy:create()
  local reader = proxy:createCCBReader()
  local manager = reader:getAnimationManager()
  local cases = {
    {function() cc.CCBProxy:create(1) end,
     "cc.CCBProxy:create function of CCBProxy has wrong number of arguments: 1, was expecting 0\n"},
    {function() proxy:createCCBReader(1) end,
     "cc.CCBProxy:createCCBReader function of CCBProxy  has wrong number of arguments: 1, was expecting 0\n"},
    {function() proxy:readCCBFromFile(scene_file) end,
     "cc.CCBProxy:readCCBFromFile function of CCBProxy  has wrong number of arguments: 1, was expecting 2\n"},
    {function() proxy:readCCBFromFile(scene_file, reader, true, 1) end,
     "cc.CCBProxy:readCCBFromFile function of CCBProxy  has wrong number of arguments: 4, was expecting 2\n"},
    {function() proxy:getNodeTypeName() end,
     " cc.CCBProxy:getNodeTypeName has wrong number of arguments: 0, was expecting 1\n"},
    {function() proxy:setCallback(proxy) end,
     " cc.CCBProxy:setCallback has wrong number of arguments: 1, was expecting 2\n"},
    {function() reader:load() end, "cc.CCBReader:load has wrong number of arguments: 0, was expecting 1\n"},
    {function() reader:load(scene_file, nil, {}, 1) end,
     "cc.CCBReader:load has wrong number of arguments: 4, was expecting 1\n"},
    {function() manager:setCallFuncForLuaCallbackNamed(nil) end,
     "cc.CCBAnimationManager:setCallFuncForLuaCallbackNamed has wrong number of arguments: 1, was expecting 2\n"},
  }
  for _, case in ipairs(cases) do expect_text(case[1], case[2]) end
  expect_error(function() cc.CCBProxy.createCCBReader(nil) end, "invalid 'self'")
  expect_error(function() cc.CCBReader.load(proxy, scene_file) end, "invalid 'self'")
end)

test("a menu item's tap calls its callback with the tag and the item; the events are ignored", function()
  local scene = fresh_scene()
  local proxy = cc.CCBProxy:create()
  local root = read_scene(proxy)
  scene:addChild(root)
  local play = root:getChildByName("menu"):getChildByName("play")
  local taps, f = recorder()
  proxy:setCallback(play, f, 4)
  host.touch("began", 1, 480, 320)
  host.touch("ended", 1, 480, 320)
  expect_eq(#taps, 1)
  expect_eq(taps[1].n, 2)
  expect_eq(taps[1][1], 7)
  expect(rawequal(taps[1][2], play))
  root:removeFromParent()
end)

test("control bits get one function each; replacing one bit leaves the others calling", function()
  local proxy = cc.CCBProxy:create()
  local button = read_scene(proxy):getChildByName("button")
  local first, f = recorder()
  proxy:setCallback(button, f, 5)
  button:sendActionsForControlEvents(1)
  button:sendActionsForControlEvents(2)
  button:sendActionsForControlEvents(4)
  expect_eq(#first, 2)
  expect(rawequal(first[1][1], button))
  expect_eq(first[1][2], 1)
  expect_eq(first[2][2], 4)
  local second, g = recorder()
  proxy:setCallback(button, g, 1)
  button:sendActionsForControlEvents(1)
  button:sendActionsForControlEvents(4)
  expect_eq(#second, 1, "bit 0 calls the new function")
  expect_eq(#first, 3, "bit 2 still calls the first")
  local h = function() end
  proxy:setCallback(button, h, 512)
  expect(not stored(h), "no bit from 0 to 8 keeps nothing")
  proxy:setCallback(cc.Node:create(), h)
  expect(not stored(h), "a node that is neither item nor control keeps nothing")
  proxy:setCallback(nil, h)
  expect(not stored(h))
end)

test("a control's functions are let go with the control", function()
  local proxy = cc.CCBProxy:create()
  local f = function() end
  local button = cc.ControlButton:create()
  proxy:setCallback(button, f, 3)
  expect(stored(f))
  button = nil
  collectgarbage()
  host.step()
  expect(not stored(f))
end)

test("a timeline callback runs its call-func once at its time, and again when run again", function()
  local scene = fresh_scene()
  local proxy = cc.CCBProxy:create()
  local root, reader = read_scene(proxy)
  reader:retain()  -- the reader holds the manager, as a game's scripts keep it
  scene:addChild(root)
  local manager = reader:getAnimationManager()
  local runs = 0
  manager:setCallFuncForLuaCallbackNamed(cc.CallFunc:create(function() runs = runs + 1 end), "hit")
  manager:runAnimationsForSequenceNamed("Another Timeline")
  host.step(10, 0.1)
  expect_eq(runs, 0, "no such timeline")
  manager:runAnimationsForSequenceNamed("Default Timeline")
  host.step(1, 0.1)
  expect_eq(runs, 0, "not before its time")
  host.step(10, 0.1)
  expect_eq(runs, 1)
  manager:runAnimationsForSequenceNamed("Default Timeline")
  host.step(10, 0.1)
  expect_eq(runs, 2)
  root:removeFromParent()
  reader:release()
end)
