-- Without a window's context every "gl" function calls nothing and gives its
-- neutral result: nothing, 0, false, an empty table or text, or the -1,
-- 4294967295, "" of an active variable GL did not describe.
local function neutral(...)
  if select("#", ...) == 3 then
    local size, kind, name = ...
    return size == -1 and kind == 4294967295 and name == ""
  end
  for i = 1, select("#", ...) do
    local v = select(i, ...)
    if not (v == 0 or v == false or v == "" or (type(v) == "table" and next(v) == nil)) then return false end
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
    if expected == "table" then args[index] = {} elseif expected == "boolean" then args[index] = false
    elseif expected == "[no object]" then args[index] = nil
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
  expect_eq(count, 128)
end)

test("readPixels gives an empty table, getSupportedExtensions too", function()
  expect_eq(next(gl.readPixels(0, 0, 1, 1, 6408, 5121, 4)), nil)
  expect_eq(next(gl.getSupportedExtensions()), nil)
  expect_eq(gl.getError(), 0)
end)
