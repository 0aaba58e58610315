-- The old bitmap-font and system-font labels.

test("create's alignments differ from initWithString's", function()
  local ttf = cc.LabelTTF:create("Hi", "Arial", 12)
  expect_eq(tolua.type(ttf), "cc.LabelTTF")
  expect_eq(ttf:getString(), "Hi")
  expect_eq(ttf:getFontName(), "Arial")
  expect_eq(ttf:getFontSize(), 12)
  expect_eq(ttf:getHorizontalAlignment(), 1)
  expect_eq(ttf:getVerticalAlignment(), 0)
  expect_eq(ttf:getDimensions().width, 0)
  expect_eq(ttf:initWithString("Ho", "Arial", 14), true)
  expect_eq(ttf:getHorizontalAlignment(), 0)
  ttf:initWithString("Box", "Arial", 14, {width = 30, height = 10}, 2, 1)
  expect_eq(ttf:getDimensions().width, 30)
  expect_eq(ttf:getHorizontalAlignment(), 2)
  expect_eq(ttf:getVerticalAlignment(), 1)
  expect_eq(cc.LabelTTF:create("n", 5, 12):getFontName(), "5", "a number passes as the font name")

  local bm = cc.LabelBMFont:create("abc", "font.fnt")
  expect_eq(tolua.type(bm), "cc.LabelBMFont")
  expect_eq(bm:getFntFile(), "font.fnt")
  expect_eq(bm:getString(), "abc")
  expect_eq(cc.LabelBMFont:create("abc", "missing.fnt"), nil)
  expect_eq(tolua.type(cc.LabelBMFont:new()), "cc.LabelBMFont")
  expect_eq(cc.LabelTTF:new():getString(), "")
end)

test("the creation and count texts", function()
  local ttf = cc.LabelTTF:create()
  local cases = {
    {function() cc.LabelTTF:create("a", {}, 12) end, "cc.LabelTTF:create has wrong number of arguments: 3, was expecting 3"},
    {function() cc.LabelTTF:create("a") end, "cc.LabelTTF:create has wrong number of arguments: 1, was expecting 3"},
    {function() cc.LabelBMFont:create("a") end, "cc.LabelBMFont:create has wrong number of arguments: 1, was expecting 2"},
    {function() cc.LabelTTF:createWithFontDefinition("a") end,
     "cc.LabelTTF:createWithFontDefinition has wrong number of arguments: 1, was expecting 2\n "},
    {function() ttf:setString("a", "b") end, "cc.LabelTTF:setString has wrong number of arguments: 2, was expecting 1 \n"},
    {function() cc.LabelBMFont:create():setString() end,
     "cc.LabelBMFont:setString has wrong number of arguments: 0, was expecting 1 \n"},
    {function() ttf:setBlendFunc(1) end, "invalid arguments in function 'lua_engine_LabelTTF_setBlendFunc'"},
    {function() cc.LabelBMFont:create():setBlendFunc(1) end,
     "invalid arguments in function 'lua_engine_LabelBMFont_setBlendFunc'"},
  }
  for i, case in ipairs(cases) do expect_error(case[1], case[2], "case " .. i) end
  local create_text = expect_error(cases[1][1])
  expect_eq(create_text:sub(-1), "3", "the creation text has no line end")
end)

test("a bad self raises before the engine is reached", function()
  local cases = {
    {function() cc.LabelTTF.setString(nil, "a") end, "invalid 'self' in function 'cc.LabelTTF:setString'"},
    {function() cc.LabelTTF.getString(cc.Node:create()) end, "invalid 'self' in function 'cc.LabelTTF:getString'"},
    {function() cc.LabelBMFont.getLetter(cc.LabelTTF:create(), 0) end,
     "invalid 'self' in function 'cc.LabelBMFont:getLetter'"},
    {function() cc.LabelBMFont.setWidth({}, 1) end, "invalid 'self' in function 'cc.LabelBMFont:setWidth'"},
  }
  for i, case in ipairs(cases) do expect_error(case[1], case[2], "case " .. i) end
end)

test("settings read back", function()
  local ttf = cc.LabelTTF:create("a", "Arial", 10)
  expect_eq(select("#", ttf:setString({})), 0)
  expect_eq(ttf:getString(), "a", "a table is no text")
  ttf:setBlendFunc({src = 1})
  expect_eq(ttf:getBlendFunc().src, 1)
  expect_eq(ttf:getBlendFunc().dst, 0)
  ttf:setFontSize(20)
  ttf:enableShadow({width = 2, height = 3}, 0.5, 1)
  ttf:enableStroke({r = 1, g = 2, b = 3}, 4)
  ttf:setFontFillColor({r = 9, g = 8, b = 7}, false)
  local definition = ttf:getTextDefinition()
  expect_eq(definition.fontSize, 20)
  expect_eq(definition.fontFillColor.r, 9)
  local copy = cc.LabelTTF:createWithFontDefinition("b", definition)
  expect_eq(copy:getFontSize(), 20)
  expect_eq(copy:getString(), "b")
  ttf:setHorizontalAlignment(2)
  ttf:setVerticalAlignment(2)
  ttf:setDimensions({width = 5, height = 6})
  expect_eq(ttf:getHorizontalAlignment(), 2)
  expect_eq(ttf:getVerticalAlignment(), 2)
  expect_eq(ttf:getDimensions().height, 6)

  local bm = cc.LabelBMFont:create("ab", "font.fnt", 100, 1)
  bm:setOpacityModifyRGB(true)
  expect_eq(bm:isOpacityModifyRGB(), true)
  bm:setBlendFunc({src = 770, dst = 771})
  expect_eq(bm:getBlendFunc().dst, 771)
  expect_eq(bm:initWithString("xyz", "font.fnt"), true)
  expect_eq(bm:getString(), "xyz")
end)

test("getLetter gives one sprite per character", function()
  local bm = cc.LabelBMFont:create("héj", "font.fnt")
  expect_eq(bm:getChildrenCount(), 3)
  expect_eq(tolua.type(bm:getLetter(0)), "cc.Sprite")
  expect(bm:getLetter(2) ~= nil)
  expect_eq(bm:getLetter(3), nil)
  expect_eq(bm:getLetter(-1), nil)
  bm:setString("a")
  expect_eq(bm:getChildrenCount(), 1)
end)

test("a label returned by another binding keeps its type", function()
  local parent = cc.Node:create()
  parent:addChild(cc.LabelTTF:create("a", "Arial", 10), 0, 7)
  parent:addChild(cc.LabelBMFont:create("a", "font.fnt"), 0, 8)
  expect_eq(tolua.type(parent:getChildByTag(7)), "cc.LabelTTF")
  expect_eq(tolua.type(parent:getChildByTag(8)), "cc.LabelBMFont")
end)
