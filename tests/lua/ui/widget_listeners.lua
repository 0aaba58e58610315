-- Widget listeners as a game uses them: touches through the view, and the
-- triggers of the other widgets.

local stored = require("handler_functions").stored
local fresh_scene = require("fresh_scene")
local recorder = require("call_recorder")
local tap = require("tap")

-- A 100 x 50 widget at GL (100, 100): view pixels (150, 515) are inside it.
local function placed(widget, scene)
  widget:setContentSize({width = 100, height = 50})
  widget:setPosition(100, 100)
  scene:addChild(widget)
  return widget
end

test("a tapped button gives its touch handler began then ended, and its click handler the button", function()
  local scene = fresh_scene()
  local button = placed(ccui.Button:create(), scene)
  local touches, on_touch = recorder()
  local clicks, on_click = recorder()
  button:addTouchEventListener(on_touch)
  button:addClickEventListener(on_click)
  tap(1, 150, 515)
  expect_eq(#touches, 2)
  expect_eq(touches[1].n, 2)
  expect(rawequal(touches[1][1], button))
  expect_eq(tolua.type(touches[1][1]), "ccui.Button")
  expect_eq(touches[1][2], 0)
  expect_eq(touches[2][2], 2)
  expect_eq(#clicks, 1)
  expect_eq(clicks[1].n, 1)
  expect(rawequal(clicks[1][1], button))

  host.touch("began", 2, 150, 515)
  host.touch("moved", 2, 600, 100)
  host.touch("ended", 2, 600, 100)
  expect_eq(#touches, 5)
  expect_eq(touches[4][2], 1, "moved")
  expect_eq(touches[5][2], 3, "a touch that ends off the button is canceled")
  expect_eq(#clicks, 1, "and clicks nothing")

  tap(3, 10, 10)
  expect_eq(#touches, 5, "a touch outside the box is not the button's")
end)

test("a second touch listener replaces the first, which lives until the widget goes", function()
  local scene = fresh_scene()
  local button = placed(ccui.Button:create(), scene)
  local first_calls, first = recorder()
  local second_calls, second = recorder()
  button:addTouchEventListener(first)
  button:addTouchEventListener(second)
  tap(1, 150, 515)
  expect_eq(#first_calls, 0)
  expect_eq(#second_calls, 2)
  expect(stored(first) and stored(second))
  button:removeFromParent()
  button = nil
  host.step()
  expect(not stored(first) and not stored(second), "both go with the widget")
end)

test("check box taps select then unselect it", function()
  local scene = fresh_scene()
  local box = placed(ccui.CheckBox:create(), scene)
  local calls, on_event = recorder()
  box:addEventListener(on_event)
  tap(1, 150, 515)
  tap(2, 150, 515)
  expect_eq(#calls, 2)
  expect(rawequal(calls[1][1], box))
  expect_eq(tolua.type(calls[1][1]), "ccui.CheckBox")
  expect_eq(calls[1][2], 0)
  expect_eq(calls[2][2], 1)
  expect_eq(box:isSelected(), false)
end)

test("a tap on a group's second radio button selects it in the group", function()
  local scene = fresh_scene()
  local group = ccui.RadioButtonGroup:create()
  scene:addChild(group)
  local buttons = {}
  for i = 1, 2 do
    buttons[i] = ccui.RadioButton:create()
    buttons[i]:setContentSize({width = 100, height = 50})
    buttons[i]:setPosition(100 + 200 * (i - 1), 100)
    scene:addChild(buttons[i])
    group:addRadioButton(buttons[i])
  end
  local group_calls, on_group = recorder()
  local button_calls, on_button = recorder()
  group:addEventListener(on_group)
  buttons[2]:addEventListener(on_button)
  tap(1, 350, 515)
  expect_eq(#group_calls, 1)
  expect_eq(group_calls[1].n, 3)
  expect(rawequal(group_calls[1][1], buttons[2]))
  expect_eq(tolua.type(group_calls[1][1]), "ccui.RadioButton")
  expect_eq(group_calls[1][2], 1)
  expect_eq(group_calls[1][3], 0)
  expect_eq(#button_calls, 1)
  expect(rawequal(button_calls[1][1], buttons[2]))
  expect_eq(button_calls[1][2], 0, "selected")
  tap(2, 150, 515)
  expect_eq(button_calls[2][2], 1, "another member's tap unselects it")
  expect_eq(group_calls[2][2], 0)
end)

test("slider, text field and page view report their triggers", function()
  local scene = fresh_scene()
  local cases = {
    {widget = ccui.Slider:create(), act = function(w) w:setPercent(40) end, types = {0}},
    {widget = ccui.TextField:create(),
     act = function(w) w:attachWithIME(); w:insertText("ab"); w:deleteBackward(); w:detachWithIME() end,
     types = {0, 2, 3, 1}},
    {widget = ccui.PageView:create(),
     act = function(w) w:addPage(ccui.Layout:create()); w:addPage(ccui.Layout:create()); w:scrollToPage(1) end,
     types = {0}},
  }
  for _, case in ipairs(cases) do
    local widget = case.widget
    scene:addChild(widget)
    local calls, on_event = recorder()
    widget:addEventListener(on_event)
    case.act(widget)
    local types = {}
    for i, call in ipairs(calls) do
      expect(rawequal(call[1], widget), tolua.type(widget))
      types[i] = call[2]
    end
    expect_eq(table.concat(types, " "), table.concat(case.types, " "), tolua.type(widget))
  end
end)

test("a list view reports a tapped item, and its scroll slot its scrolling", function()
  local scene = fresh_scene()
  local list = ccui.ListView:create()
  list:setContentSize({width = 200, height = 100})
  list:setPosition(100, 100)
  scene:addChild(list)
  for _ = 1, 4 do
    local item = ccui.Layout:create()
    item:setContentSize({width = 200, height = 50})
    list:pushBackCustomItem(item)
  end
  local list_calls, on_list = recorder()
  local scroll_calls, on_scroll = recorder()
  list:addEventListener(on_list)
  list:addScrollViewEventListener(on_scroll)
  -- GL (150, 125) lies in the second item from the top.
  tap(1, 150, 515)
  expect_eq(#list_calls, 2)
  expect_eq(list_calls[1][2], 0)
  expect_eq(list_calls[2][2], 1)
  expect_eq(list:getCurSelectedIndex(), 1)
  expect_eq(#scroll_calls, 0, "a tap scrolls nothing")

  host.touch("began", 2, 150, 515)
  host.touch("moved", 2, 150, 480)
  host.touch("ended", 2, 150, 480)
  expect_eq(#list_calls, 3, "a drag selects but ends no selection")
  expect(#scroll_calls > 0, "a drag scrolls")
  expect_eq(scroll_calls[1][2], 4)
  expect(list:getInnerContainerPosition().y > -100, "the container moved up")

  scroll_calls = {}
  list:addScrollViewEventListener(function(...) scroll_calls[#scroll_calls + 1] = {...} end)
  list:jumpToBottom()
  expect_eq(scroll_calls[#scroll_calls][2], 1, "scrolled to the bottom")
  expect_eq(list:getInnerContainerPosition().y, 0)
end)

test("a drag that begins on a button inside a scroll view scrolls it", function()
  local scene = fresh_scene()
  local view = ccui.ScrollView:create()
  view:setContentSize({width = 200, height = 100})
  view:setPosition(100, 100)
  view:setInnerContainerSize({width = 200, height = 300})
  scene:addChild(view)
  local button = ccui.Button:create()
  button:setContentSize({width = 200, height = 300})
  view:addChild(button)
  local calls, on_scroll = recorder()
  view:addEventListener(on_scroll)
  host.touch("began", 1, 150, 515)
  host.touch("moved", 1, 150, 470)
  host.touch("ended", 1, 150, 470)
  expect(#calls > 0)
  expect(rawequal(calls[1][1], view))
  expect_eq(view:getInnerContainerPosition().y, -155)
end)

test("setMargin reads the four sides, an absent one as 0; getMargin gives a new table each call", function()
  local parameter = ccui.LinearLayoutParameter:create()
  parameter:setMargin({left = 5})
  local margin = parameter:getMargin()
  expect_eq(margin.left, 5)
  expect_eq(margin.top, 0)
  expect_eq(margin.right, 0)
  expect_eq(margin.bottom, 0)
  expect(margin ~= parameter:getMargin())
  parameter:setMargin(setmetatable({}, {__index = function(_, k) return k == "bottom" and "7" or nil end}))
  expect_eq(parameter:getMargin().bottom, 7, "metamethods and numeric strings apply")
  expect_error(function()
    parameter:setMargin(setmetatable({}, {__index = function() error("no sides here") end}))
  end, "no sides here")
end)

test("an edit box runs its handler with the event name and itself, and releases it", function()
  local scene = fresh_scene()
  local box = placed(ccui.EditBox:create({width = 100, height = 50}), scene)
  local calls, on_event = recorder()
  box:registerScriptEditBoxHandler(on_event)
  tap(1, 150, 515)
  box:setText("hi")
  box:closeKeyboard()
  local names = {}
  for i, call in ipairs(calls) do
    expect_eq(call.n, 2)
    expect(rawequal(call[2], box))
    names[i] = call[1]
  end
  expect_eq(table.concat(names, " "), "began changed ended return")
  box:unregisterScriptEditBoxHandler()
  expect(not stored(on_event), "unregistering releases it")
  box:setText("more")
  expect_eq(#calls, 4)

  local kept = function() end
  box:registerScriptEditBoxHandler(kept)
  box:removeFromParent()
  box = nil
  host.step()
  expect(not stored(kept), "the box releases its handler when it goes")
end)
