-- The old value classes and the kmGL calls on the director's model-view stack.

test("CCPoint, CCRect and CCSize give plain tables", function()
  local cases = {
    {CCPoint(3, 4), {x = 3, y = 4}},
    {CCPoint:new(), {x = 0, y = 0}},
    {CCPoint(), {x = 0, y = 0}},
    {CCRect(1, 2, 3, 4), {x = 1, y = 2, width = 3, height = 4}},
    {CCRect:new_local(), {x = 0, y = 0, width = 0, height = 0}},
    {CCSize(5, 6), {width = 5, height = 6}},
    {CCSize:new(), {width = 0, height = 0}},
  }
  for i, case in ipairs(cases) do
    expect_eq(type(case[1]), "table", "case " .. i)
    for key, value in pairs(case[2]) do expect_eq(case[1][key], value, "case " .. i .. " " .. key) end
  end
  local point = CCPoint:new_local(0.1, 0.2)
  expect(point.x ~= 0.1 and math.abs(point.x - 0.1) < 1e-7, "x passes through a single-precision float")
  expect(point.y ~= 0.2 and math.abs(point.y - 0.2) < 1e-7, "y passes through a single-precision float")
end)

test("a constructor that takes neither form", function()
  local cases = {
    {function() CCPoint:new(1) end, "'number'; '[no object]' expected"},
    {function() CCRect:new(1, 2, 3) end, "'number'; '[no object]' expected"},
    {function() CCSize:new("a", {}) end, "'string'; '[no object]' expected"},
  }
  for _, case in ipairs(cases) do
    expect_error(case[1], "error in function 'new'.\n     argument #2 is " .. case[2] .. ".\n")
  end
end)

local function model_view() return cc.Director:getInstance():getMatrix(0) end

local function expect_identity(m, message)
  for i = 1, 16 do expect_eq(m[i], (i % 5 == 1) and 1 or 0, message) end
end

test("kmGL calls load, translate, push and pop the model-view matrix", function()
  kmGLLoadMatrix({})
  expect_identity(model_view(), "an empty table loads the identity")
  kmGLPushMatrix()
  kmGLTranslatef(1, 2, 3)
  local m = model_view()
  expect_eq(m[13], 1); expect_eq(m[14], 2); expect_eq(m[15], 3)
  local entries = {}
  for i = 1, 17 do entries[i] = i end
  kmGLLoadMatrix(entries)
  m = model_view()
  for i = 1, 16 do expect_eq(m[i], i, "the first 16 entries") end
  kmGLPopMatrix()
  expect_identity(model_view(), "pop restores")
end)

test("a bad entry raises and loads nothing", function()
  kmGLTranslatef(4, 5, 6)
  expect_error(function() kmGLLoadMatrix({1, 2, "x"}) end, "error in function 'kmGLLoadMatrix'.")
  expect_eq(model_view()[13], 4, "the matrix is unchanged")
  kmGLLoadMatrix({"2", 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})
  expect_eq(model_view()[1], 2, "a numeric string is a number")
  kmGLLoadMatrix({})
end)

test("kmGL argument checks", function()
  expect_error(function() kmGLTranslatef(1, 2) end,
               "error in function 'kmGLTranslatef'.\n     argument #3 is '[no object]'; 'number' expected.\n")
  expect_error(function() kmGLPushMatrix(1) end,
               "error in function 'kmGLPushMatrix'.\n     argument #1 is 'number'; '[no object]' expected.\n")
  expect_error(function() kmGLPopMatrix(nil, 1) end, "error in function 'kmGLPopMatrix'.")
  expect_error(function() kmGLLoadMatrix({}, 2) end, "error in function 'kmGLLoadMatrix'.")
end)
