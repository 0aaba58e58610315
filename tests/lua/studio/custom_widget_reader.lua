-- A script defines widget classes of its own for UI files: its create
-- function makes each widget, its properties function hears the options.

local handlers = require("handler_functions")

local gui = ccs.GUIReader:getInstance()
local function ends_with(text, tail) return text:sub(-#tail) == tail end

local created, properties = {}, {}
local function create_mine(...)
  created[#created + 1] = select("#", ...)
  return ccui.Widget:create()
end
local function apply_mine(...) properties[#properties + 1] = {n = select("#", ...), ...} end
local mine = ccs.CustomGUIReader:create("MyWidget", create_mine, apply_mine)

local five_properties = 0
local five = ccs.CustomGUIReader:create("FiveWidget", function() return 5 end, function() five_properties = five_properties + 1 end)

test("the reader makes a script's widgets, names them and hands over their options", function()
  expect_eq(tolua.type(mine), "ccs.CustomGUIReader")
  local root = gui:widgetFromJsonFile("panel.json")
  expect_eq(tolua.type(root), "ccui.Layout")
  expect_eq(root:getName(), "panel")
  expect_eq(created[1], 0, "create runs with no arguments")

  local widget = root:getChildByName("mine")
  expect(widget ~= nil, "the script's widget joined its parent")
  expect_eq(tolua.type(widget), "ccui.Widget")
  expect_eq(#properties, 1)
  local p = properties[1]
  expect_eq(p.n, 3)
  expect_eq(p[1], "MyWidget")
  expect_eq(p[2], widget)
  expect_eq(p[3], '{"speed":2,"tags":["a","b"],"on":true}')

  expect_eq(root:getChildByName("five"), nil, "a create that gives no object gives no widget")
  expect_eq(five_properties, 0)
  expect_eq(root:getChildByName("lost"), nil, "an unknown class is left out")
  expect(root:getChildByName("plain") ~= nil)
  expect_eq(root:getChildrenCount(), 2)
end)

test("create counts three arguments and a class name that converts", function()
  local cases = {
    {function() ccs.CustomGUIReader:create("X", create_mine) end,
     "ccs.CustomGUIReader:create has wrong number of arguments: 2, was expecting 3"},
    {function() ccs.CustomGUIReader:create({}, create_mine, apply_mine) end,
     "ccs.CustomGUIReader:create has wrong number of arguments: 3, was expecting 3"},
  }
  for i, case in ipairs(cases) do
    local err = expect_error(case[1], nil, "case " .. i)
    expect(ends_with(err, case[2]), "case " .. i .. ": " .. string.format("%q", err))
  end
end)

test("a reader that goes takes its class and its functions with it", function()
  -- Readers are the process's until a script lets go of them.
  mine:release()
  five:release()
  mine, five = nil, nil
  expect(not handlers.stored(create_mine) and not handlers.stored(apply_mine), "both functions released")
  local root = gui:widgetFromJsonFile("panel.json")
  expect_eq(root:getChildByName("mine"), nil)
  expect_eq(#created, 1, "the class is gone from the factory")
  expect_eq(#properties, 1)
end)
