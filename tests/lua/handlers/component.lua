-- The script component "cc.ComponentLua": a script file returning a table
-- whose onEnter, onExit and update the component calls.

local components = nil  -- registry "component", made by the first create
local scene = cc.Scene:create()
cc.Director:getInstance():runWithScene(scene)
host.step()

component_calls = {}

local function calls_named(name)
  local found = {}
  for _, call in ipairs(component_calls) do
    if call.name == name then found[#found + 1] = call end
  end
  return found
end

-- The first test runs before any other component exists: keys start at "1".
test("loaded components take the keys 1, 2, ...; failing scripts take none", function()
  local first = cc.ComponentLua:create("component/counter.lua")
  components = debug.getregistry()["component"]
  expect_eq(type(components), "table")
  expect(rawequal(components["1"], first:getScriptObject()))
  for _, name in ipairs({"component/fails.lua", "component/number.lua", "component/nothing.lua",
                         "component/syntax.lua", "component/empty.lua", "component/missing.lua"}) do
    local failed = cc.ComponentLua:create(name)
    expect_eq(tolua.type(failed), "cc.ComponentLua", name .. " still makes a component")
    expect_eq(failed:getScriptObject(), nil, name)
  end
  local second = cc.ComponentLua:create("component/counter.lua")
  expect(rawequal(components["2"], second:getScriptObject()))
  expect_eq(components["3"], nil)

  first:getScriptObject().mark = "first"
  expect_eq(second:getScriptObject().mark, nil, "each component runs the file anew")
end)

test("a missing name runs its .lua or .luac twin; an existing name is kept", function()
  local cases = {
    {"component/swap_a.lua", "swap_a.luac"},
    {"component/swap_b.luac", "swap_b.lua"},
    {"component/both.lua", "both.lua"},
    {"component/both.luac", "both.luac"},
  }
  for _, case in ipairs(cases) do
    local component = cc.ComponentLua:create(case[1])
    local script = component:getScriptObject()
    expect(script, case[1] .. " loaded")
    expect_eq(script.source, case[2], case[1])
  end
  expect_eq(cc.ComponentLua:create("a.lu"):getScriptObject(), nil, "a short missing name stays as it is")
end)

test("a component on a running node gets onEnter, update and onExit with itself", function()
  component_calls = {}
  local node = cc.Node:create()
  local component = cc.ComponentLua:create("component/counter.lua")
  node:addComponent(component)
  expect_eq(#component_calls, 0, "the node is not running yet")
  scene:addChild(node)
  local enter = calls_named("onEnter")
  expect_eq(#enter, 1)
  expect_eq(enter[1].count, 1)
  expect(rawequal(enter[1][1], component), "onEnter gets the component's user datum")

  host.step(2, 0.25)
  local updates = calls_named("update")
  expect_eq(#updates, 2)
  for _, call in ipairs(updates) do
    expect_eq(call.count, 2)
    expect(rawequal(call[1], component))
    expect_eq(call[2], 0.25)
  end

  node:removeFromParent()
  local exit = calls_named("onExit")
  expect_eq(#exit, 1)
  expect(rawequal(exit[1][1], component))
end)

test("missing callbacks and unloaded components call nothing", function()
  component_calls = {}
  local node = cc.Node:create()
  node:addComponent(cc.ComponentLua:create("component/only_update.lua"))
  local unloaded = cc.ComponentLua:create("component/number.lua")
  unloaded:setName("unloaded")
  node:addComponent(unloaded)
  scene:addChild(node)
  host.step(1, 0.5)
  node:removeFromParent()
  expect_eq(#component_calls, 1, "only update ran")
  expect_eq(component_calls[1].name, "update")
  expect_eq(component_calls[1][2], 0.5)
end)

test("a script's functions become methods of every component", function()
  local other = cc.ComponentLua:create("component/both.lua")
  cc.ComponentLua:create("component/shared.lua")
  expect_eq(other:shout(), "shout from cc.ComponentLua")
end)

test("a destroyed component's table leaves the registry; others keep theirs", function()
  local kept = cc.ComponentLua:create("component/counter.lua")
  kept:retain()
  local gone = cc.ComponentLua:create("component/counter.lua")
  local goneKey
  for key, value in pairs(components) do
    if rawequal(value, gone:getScriptObject()) then goneKey = key end
  end
  expect(goneKey)
  host.step()
  expect_eq(components[goneKey], nil)
  expect(kept:getScriptObject(), "the other component still has its table")
  kept:release()
end)

test("the script constructor takes the name as it is", function()
  expect(cc.ComponentLua:new("component/counter.lua"):getScriptObject())
  expect_eq(cc.ComponentLua:new("component/swap_a.lua"):getScriptObject(), nil, "no twin is tried")
end)

test("the update binding calls the script's update", function()
  component_calls = {}
  local component = cc.ComponentLua:create("component/counter.lua")
  component:update(0.125)
  expect_eq(#component_calls, 1)
  expect(rawequal(component_calls[1][1], component))
  expect_eq(component_calls[1][2], 0.125)
end)
