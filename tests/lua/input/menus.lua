-- Menus and their items made by scripts: the creators, the tap handler and
-- the layouts. A menu stands at the middle of the 960 x 640 view, and its
-- items at (0, 0) are centred on it.

local fresh_scene = require("fresh_scene")
local tap = require("tap")

local here = debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$") or "."
local button = here .. "/fixtures/button.png"  -- 48 x 20 pixels

test("a menu holds the items among its arguments", function()
  expect_eq(#cc.Menu:create():getChildren(), 0)
  local a, b = cc.MenuItem:create(), cc.MenuItem:create()
  local menu = cc.Menu:create(a, nil, b, cc.Node:create(), 3)
  local items = menu:getChildren()
  expect_eq(#items, 2)
  expect(rawequal(items[1], a))
  expect(rawequal(items[2], b))
  expect_eq(tolua.type(menu), "cc.Menu")
end)

test("a tapped item calls its handler with its tag and itself until the handler is let go", function()
  local scene = fresh_scene()
  local item = cc.MenuItemFont:create("Play")
  item:setTag(5)
  local taps = {}
  item:registerScriptTapHandler(function(...) taps[#taps + 1] = {n = select("#", ...), ...} end)
  scene:addChild(cc.Menu:create(item))
  tap(1, 480, 320)
  expect_eq(#taps, 1)
  expect_eq(taps[1].n, 2)
  expect_eq(taps[1][1], 5)
  expect(rawequal(taps[1][2], item))
  expect_eq(tolua.type(taps[1][2]), "cc.MenuItemFont")
  item:unregisterScriptTapHandler()
  tap(2, 480, 320)
  expect_eq(#taps, 1)
end)

test("a font item is as large as its text", function()
  local item = cc.MenuItemFont:create("Play")
  expect_eq(item:getString(), "Play")
  local size = item:getContentSize()
  expect_eq(size.width, 64)
  expect_eq(size.height, 32)
  expect_eq(tolua.type(item:getLabel()), "cc.Node")
end)

test("image items take their size from the normal image; a file with no image is left out", function()
  local item = cc.MenuItemImage:create(button, button, here .. "/fixtures/not_an_image.png")
  expect_eq(tolua.type(item), "cc.MenuItemImage")
  expect_eq(item:getContentSize().width, 48)
  expect_eq(item:getContentSize().height, 20)
  expect_eq(tolua.type(item:getNormalImage()), "cc.Sprite")
  expect_eq(item:getDisabledImage(), nil)
  local empty = cc.MenuItemImage:create()
  expect_eq(empty:getNormalImage(), nil)
  expect_eq(cc.MenuItemImage:create("missing.png", "missing.png"):getNormalImage(), nil)
end)

test("sprite and label items take nodes; an object of another class gives no item", function()
  local normal, selected = cc.Sprite:create(button), cc.Sprite:create(button)
  local item = cc.MenuItemSprite:create(normal, selected)
  expect_eq(tolua.type(item), "cc.MenuItemSprite")
  expect_eq(item:getDisabledImage(), nil)
  item:selected()
  expect_eq(selected:isVisible(), true)
  expect_eq(normal:isVisible(), false)
  expect_eq(cc.MenuItemSprite:create(cc.Director:getInstance(), selected), nil)
  local label = cc.Node:create()
  label:setContentSize({width = 30, height = 12})
  local labelled = cc.MenuItemLabel:create(label)
  expect_eq(labelled:getContentSize().width, 30)
  expect(rawequal(labelled:getLabel(), label))
  expect_eq(cc.MenuItemLabel:create(cc.Director:getInstance()), nil)
end)

test("a toggle starts at its first item and each activation selects the next", function()
  local a, b = cc.MenuItemFont:create("On"), cc.MenuItemFont:create("Off")
  local toggle = cc.MenuItemToggle:create(a, "skipped", b)
  expect_eq(tolua.type(toggle), "cc.MenuItemToggle")
  expect_eq(toggle:getSelectedIndex(), 0)
  expect(rawequal(toggle:getSelectedItem(), a))
  local seen
  toggle:registerScriptTapHandler(function(_, item) seen = item:getSelectedIndex() end)
  toggle:activate()
  expect_eq(seen, 1, "the next item is selected before the handler runs")
  toggle:activate()
  expect_eq(toggle:getSelectedIndex(), 0)
  toggle:setSelectedIndex(1)
  expect(rawequal(toggle:getSelectedItem(), b))
end)

local function sized_items(menu, count)
  local items = {}
  for i = 1, count do
    items[i] = cc.MenuItem:create()
    items[i]:setContentSize({width = 40, height = 20})
    menu:addChild(items[i])
  end
  return items
end

test("items laid out in columns: rows from the top down, items side by side", function()
  local menu = cc.Menu:create()
  local items = sized_items(menu, 3)
  menu:alignItemsInColumns(2, 1)
  local x = function(i) return items[i]:getPositionX() end
  local y = function(i) return items[i]:getPositionY() end
  expect_eq(y(1), y(2))
  expect(x(1) < x(2))
  expect_eq(x(1) + x(2), 0, "the row is centred")
  expect(y(3) < y(1))
  expect_eq(x(3), 0)
  expect_eq(y(1) + y(3), 0, "the rows are centred")
end)

test("items laid out in rows: columns from left to right, items one above the other", function()
  local menu = cc.Menu:create()
  local items = sized_items(menu, 3)
  menu:alignItemsInRows(1, 2)
  expect_eq(items[1]:getPositionY(), 0)
  expect(items[1]:getPositionX() < items[2]:getPositionX())
  expect_eq(items[2]:getPositionX(), items[3]:getPositionX())
  expect(items[3]:getPositionY() < items[2]:getPositionY())
  expect_error(function() menu:alignItemsInRows(2, 2) end, "the counts must add up to the items")
end)
