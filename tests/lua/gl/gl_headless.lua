-- Without a window's context every "gl" function calls nothing and gives its
-- neutral result: nothing, 0, false or an empty table.
local function neutral(...)
  for i = 1, select("#", ...) do
    local v = select(i, ...)
    if not (v == 0 or v == false or (type(v) == "table" and next(v) == nil)) then return false end
  end
  return true
end

-- Finds each function's arguments from its own type-test texts.
local function call_with_found_arguments(fn)
  local args = {}
  for _ = 1, 16 do
    local results = {pcall(fn, unpack(args))}
    if results[1] then return true, unpack(results, 2) end
    local index, expected = string.match(results[2], "argument #(%d+) is '.-'; '(.-)' expected")
    index = tonumber(index)
    if not index then error(results[2]) end
    if expected == "table" then args[index] = {} elseif expected == "[no object]" then args[index] = nil
    else args[index] = 0 end
  end
  error("no arguments found")
end

test("every gl function returns its neutral result", function()
  local count = 0
  for name, fn in pairs(gl) do
    if type(fn) == "function" then
      count = count + 1
      local results = {call_with_found_arguments(fn)}
      expect(neutral(unpack(results, 2)), name)
    end
  end
  expect_eq(count, 72)
end)

test("readPixels gives an empty table, getSupportedExtensions too", function()
  expect_eq(next(gl.readPixels(0, 0, 1, 1, 6408, 5121, 4)), nil)
  expect_eq(next(gl.getSupportedExtensions()), nil)
  expect_eq(gl.getError(), 0)
end)
