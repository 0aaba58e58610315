-- Menu item taps (kind 1, MENU_ITEM_TAP) and control events (kinds 7 to 15).

local mgr = ScriptHandlerMgr:getInstance()
local scene = cc.Scene:create()
cc.Director:getInstance():runWithScene(scene)
host.step()

local function tapped_item(tag)
  local item = cc.MenuItem:create()
  item:setTag(tag)
  item:setContentSize({width = 100, height = 40})
  local taps = {}
  mgr:registerScriptHandler(item, function(...) taps[#taps + 1] = {select("#", ...), ...} end, 1)
  return item, taps
end

test("an activated item calls its handler with its tag and itself", function()
  local item, taps = tapped_item(7)
  item:activate()
  expect_eq(#taps, 1)
  expect_eq(taps[1][1], 2, "two arguments")
  expect_eq(taps[1][2], 7)
  expect(rawequal(taps[1][3], item))
  expect_eq(tolua.type(taps[1][3]), "cc.MenuItem")
  item:setEnabled(false)
  item:activate()
  expect_eq(#taps, 1, "a disabled item does nothing")
end)

test("a touch that begins and ends on a menu's item taps it", function()
  -- The menu stands at the middle of the 960 x 640 view, its item centred on it.
  local item, taps = tapped_item(3)
  local menu = cc.Menu:createWithArray({item})
  scene:addChild(menu)
  host.touch("began", 1, 480, 320)
  host.touch("ended", 1, 490, 330)
  expect_eq(#taps, 1)
  expect_eq(taps[1][2], 3)

  host.touch("began", 2, 480, 320)
  host.touch("moved", 2, 10, 10)
  host.touch("ended", 2, 10, 10)
  expect_eq(#taps, 1, "a touch that ends off the item taps nothing")

  host.touch("began", 3, 480, 320)
  host.touch("cancelled", 3, 480, 320)
  expect_eq(#taps, 1, "a cancelled touch taps nothing")
  menu:removeFromParent()
end)

test("a control event calls the handler of each set bit with the whole mask", function()
  local control = cc.Control:create()
  local calls = {}
  for kind = 7, 15 do
    mgr:registerScriptHandler(control, function(...)
      calls[#calls + 1] = {kind = kind, count = select("#", ...), sender = select(1, ...), mask = select(2, ...)}
    end, kind)
  end
  control:sendActionsForControlEvents(10)
  expect_eq(#calls, 2)
  expect_eq(calls[1].kind, 8)
  expect_eq(calls[2].kind, 10)
  for _, call in ipairs(calls) do
    expect_eq(call.count, 2)
    expect(rawequal(call.sender, control))
    expect_eq(call.mask, 10)
  end
  calls = {}
  control:sendActionsForControlEvents(512)
  expect_eq(#calls, 0, "bit 9 has no kind")
  control:sendActionsForControlEvents(256 + 1)
  expect_eq(#calls, 2)
  expect_eq(calls[1].kind, 7)
  expect_eq(calls[2].kind, 15)
end)

test("an item array keeps its menu items and skips everything else", function()
  local item = cc.MenuItem:create()
  local menu = cc.Menu:createWithArray({io.stdout, item, "skipped", cc.Node:create()})
  expect_eq(#menu:getChildren(), 1)
  expect(rawequal(menu:getChildren()[1], item))
end)
