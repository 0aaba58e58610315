-- cc.utils: the child searches by name, and a capture without a window.
local temp_folder = require "temp_folder"

local root = cc.Node:create()
local function named(parent, name)
  local child = cc.Node:create()
  child:setName(name)
  parent:addChild(child)
  return child
end
local first = named(root, "item")
named(root, "other")
local second = named(root, "item")
local deep = named(first, "item")

test("findChildren, called with a colon, finds the named children in order", function()
  local found = cc.utils:findChildren(root, "item")
  expect_eq(#found, 2)
  expect_eq(found[1], first)
  expect_eq(found[2], second)
  local everywhere = cc.utils:findChildren(root, "//item")
  expect_eq(#everywhere, 3)
  expect_eq(everywhere[2], deep, "depth first")
  expect_eq(#cc.utils:findChildren(root, "none"), 0)
  expect_eq(tolua.type(found[1]), "cc.Node")
end)

test("findChild, called with a dot, finds the first named child", function()
  expect_eq(cc.utils.findChild(root, "item"), first)
  expect_eq(cc.utils.findChild(root, "//other"):getName(), "other")
  expect_eq(cc.utils.findChild(root, "none"), nil)
end)

test("a search given no node finds nothing", function()
  expect_eq(cc.utils:findChild(root, "item"), nil, "findChild with a colon")
  local found = cc.utils.findChildren(root, "item")
  expect_eq(type(found), "table")
  expect_eq(#found, 0, "findChildren with a dot")
end)

test("a capture without a window answers false later, and writes no file", function()
  local folder = temp_folder.make()
  local path = folder .. "/shot.png"
  local calls = {}
  cc.utils:captureScreen(function(ok, written) calls[#calls + 1] = {ok, written} end, path)
  expect_eq(#calls, 0, "no call during the call")
  host.step(3)
  expect_eq(#calls, 1)
  expect_eq(calls[1][1], false)
  expect_eq(calls[1][2], path)
  expect_eq(io.open(path, "rb"), nil, "no file")
  temp_folder.remove(folder)
end)

test("a relative name is taken under the writable path", function()
  local path
  cc.utils:captureScreen(function(_, written) path = written end, "relative.png")
  host.step()
  expect_eq(path, cc.FileUtils:getInstance():getWritablePath() .. "relative.png")
end)
