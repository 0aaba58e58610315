-- TTF labels in their two forms, and actions that reverse into ReverseTime.

local FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

test("a label from a text, a font file and a size", function()
  local label = cc.Label:createWithTTF("Hello", FONT, 24)
  expect_eq(tolua.type(label), "cc.Label")
  expect_eq(label:getString(), "Hello")
  expect_eq(label:getDimensions().width, 0)
  expect_eq(label:getHorizontalAlignment(), 0)
  expect_eq(label:getVerticalAlignment(), 0)
  expect_eq(label:getTTFConfig().fontSize, 24)
  local size = label:getContentSize()
  expect(size.width > 24 and size.width < 24 * 5, "five glyphs of a 24 pixel font")
  expect(size.height >= 24)
  local wider = cc.Label:createWithTTF("Hello Hello", FONT, 24)
  expect(wider:getContentSize().width > size.width)
  local boxed = cc.Label:createWithTTF("Hi", FONT, 12, {width = 100, height = 40}, 2, 1)
  expect_eq(boxed:getContentSize().width, 100)
  expect_eq(boxed:getHorizontalAlignment(), 2)
  expect_eq(boxed:getVerticalAlignment(), 1)
  expect_eq(cc.Label:createWithTTF("Hello", "missing.ttf", 24), nil)
end)

test("a label from a configuration table", function()
  local glyphs = "abc" .. string.rep("d", 3)
  local label = cc.Label:createWithTTF({fontFilePath = FONT, fontSize = 18, customGlyphs = glyphs}, "Hi")
  glyphs = nil
  collectgarbage()
  expect_eq(label:getHorizontalAlignment(), 1)
  expect_eq(label:getMaxLineWidth(), 0)
  expect_eq(label:getTTFConfig().fontSize, 18)
  expect_eq(label:getTTFConfig().customGlyphs, "abcddd", "the label keeps its own copy")
  local wrapped = cc.Label:createWithTTF({fontFilePath = FONT, fontSize = 18}, "wide wide wide", 0, 40)
  expect_eq(wrapped:getMaxLineWidth(), 40)
  expect(wrapped:getContentSize().height > label:getContentSize().height, "the text wraps")
  expect_eq(cc.Label:createWithTTF({fontFilePath = "missing.ttf"}, "Hi"), nil)
  expect_eq(cc.Label:createWithTTF("not a table", "Hi"), nil)
end)

test("createWithTTF that fits neither form", function()
  expect_error(function() cc.Label:createWithTTF("only") end,
               "cc.Label:createWithTTF has wrong number of arguments: 1, was expecting 2\n ")
  expect_error(function() cc.Label:createWithTTF("a", FONT, 24, nil, 0) end,
               "cc.Label:createWithTTF has wrong number of arguments: 5, was expecting 2\n ", "nil is no dimensions")
  expect_eq(select("#", cc.Label.createWithTTF("Hello", FONT, 24)), 0, "a dot call reads the text as configuration")
end)

test("reverse gives a ReverseTime of the same duration", function()
  local cases = {
    {cc.FlipX3D:create(2), 2},
    {cc.ActionCamera:create(), 0},
  }
  for i, c in ipairs(cases) do
    local reversed = c[1]:reverse()
    expect_eq(tolua.type(reversed), "cc.ReverseTime", "case " .. i)
    expect_eq(reversed:getDuration(), c[2], "case " .. i)
    expect_error(function() c[1]:reverse(1) end, ":reverse has wrong number of arguments: 1, was expecting 0 \n")
  end
end)
