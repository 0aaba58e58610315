-- string.pack and string.unpack, reached as a game script reaches them.
require "pack"

local function bytes(...) return string.char(...) end

-- Every result of string.unpack as a list, the position first.
local function unpacked(...) return {n = select("#", ...), ...} end

local function expect_unpack(data, format, start, expected)
  local got = unpacked(string.unpack(data, format, start))
  local label = string.format("unpack(%q, %q)", data, format)
  expect_eq(got.n, #expected, label .. " result count")
  for i = 1, #expected do expect_eq(got[i], expected[i], label .. " result " .. i) end
end

test("the reference vectors", function()
  expect_eq(string.pack("<I", 1), bytes(1, 0, 0, 0))
  expect_eq(string.pack(">I", 1), bytes(0, 0, 0, 1))
  expect_unpack(bytes(0, 0, 0, 1), ">I", nil, {5, 1})
  expect_unpack(bytes(2, 65, 66), "p", nil, {4, "AB"})
  expect_unpack(bytes(2, 65, 66), "A3", nil, {4, bytes(2, 65, 66)})
  expect_unpack(bytes(1, 2), "i", nil, {1})
  expect_unpack("xyz", "A0", nil, {1, ""})
  expect_unpack(bytes(255), "c", nil, {2, -1})
  expect_unpack(bytes(255), "b", nil, {2, 255})
  expect_error(function() string.pack("Q", 1) end, "bad argument #1 to 'pack' (bad code `Q')")
end)

-- code, packed size, a value that tells the byte order apart where it can, and
-- the unpack format when it differs from the code.
local round_trips = {
  {"c", 1, -128}, {"b", 1, 255}, {"h", 2, -2}, {"H", 2, 0x1234}, {"i", 4, -0x12345678},
  {"I", 4, 0xFEDCBA98}, {"l", 4, -2147483648}, {"L", 4, 4294967295}, {"f", 4, -1.5},
  {"d", 8, math.pi}, {"n", 8, -1e300}, {"z", 4, "abc"}, {"p", 3, "xy"}, {"P", 5, "xyz"},
  {"a", 8, "a\0bc"}, {"A", 5, "hello", "A5"},
}

test("every code round-trips in both byte orders", function()
  for _, case in ipairs(round_trips) do
    local code, size, value, unpack_code = case[1], case[2], case[3], case[4] or case[1]
    for _, order in ipairs({"<", ">"}) do
      local packed = string.pack(order .. code, value)
      local label = order .. code
      expect_eq(#packed, size, label .. " size")
      local position, back = string.unpack(packed, order .. unpack_code)
      expect_eq(position, size + 1, label .. " position")
      expect_eq(back, value, label .. " value")
    end
  end
end)

test("big-endian reverses numbers and length prefixes", function()
  for _, case in ipairs({{"h", -2}, {"H", 0x1234}, {"i", -7}, {"I", 0xFEDCBA98}, {"f", 0.25}, {"d", 0.1}}) do
    expect_eq(string.pack(">" .. case[1], case[2]), string.pack("<" .. case[1], case[2]):reverse(), case[1])
  end
  expect_eq(string.pack(">P", "ab"), bytes(0, 2) .. "ab")
  expect_eq(string.pack("<P", "ab"), bytes(2, 0) .. "ab")
  expect_eq(string.pack(">a", "ab"), bytes(0, 0, 0, 2) .. "ab")
  expect_eq(string.pack("H", 1), bytes(1, 0), "little-endian by default")
  expect_eq(string.pack("=H", 1), bytes(1, 0), "= is little-endian")
  expect_eq(string.pack(">H<H", 1, 1), bytes(0, 1, 1, 0), "order holds until changed")
end)

test("counts repeat codes, and set A's length", function()
  expect_eq(string.pack("b3", 1, 2, 3), bytes(1, 2, 3))
  expect_eq(string.pack("z2", "a", "b"), "a\0b\0")
  expect_eq(string.pack("A2", "ab", "cd"), "abcd", "a count packs that many strings")
  expect_eq(string.pack("b0b", 9), bytes(9))
  expect_eq(string.pack("b, b b", 1, 2, 3), bytes(1, 2, 3), "blanks and commas")
  expect_unpack(bytes(1, 2, 3), "b3", nil, {4, 1, 2, 3})
  expect_unpack("abcdef", "A2A3", nil, {6, "ab", "cde"})
  expect_unpack(bytes(0, 1), ">2H", nil, {3, 1})
  expect_unpack("\0\0\0\1\0\0\0\2", ">I2", nil, {9, 1, 2})
  expect_eq(select("#", string.unpack(string.rep("\0", 4000), "i1000")), 1001)
end)

test("unpack stops at the first item that does not fit", function()
  expect_unpack(bytes(1, 2, 3), "b2i", nil, {3, 1, 2})
  expect_unpack(bytes(5) .. "ab", "bp", nil, {2, 5})
  expect_unpack(bytes(5) .. "ab", "p", nil, {1})
  expect_unpack(bytes(1), "P", nil, {1})
  expect_unpack(bytes(0, 0, 0), "a", nil, {1})
  expect_unpack("", "z", nil, {1})
  expect_unpack("ab", "A3", nil, {1})
  expect_unpack("ab\0cd", "zz", nil, {7, "ab", "cd"})
  expect_unpack("abc", "A99999999999999999999999", nil, {1})
  expect_unpack("abc", "b99999999999999999999999", nil, {4, 97, 98, 99})
  expect_unpack(bytes(255, 255, 255, 255) .. "x", ">a", nil, {1})
end)

test("the start position", function()
  expect_unpack(bytes(1, 2), "b", 2, {3, 2})
  for _, start in ipairs({1, 0, -5, -1e300, 0 / 0}) do expect_unpack(bytes(1, 2), "b", start, {2, 1}) end
  expect_unpack(bytes(1), "b", 10, {10})
  expect_eq(select("#", string.unpack("abc", "b", 2 ^ 60)), 1)
end)

test("pack takes the low bits of numbers out of range", function()
  local cases = {
    {"<b", 256, bytes(0)}, {"<b", -1, bytes(255)}, {"<c", 300.7, bytes(44)},
    {"<h", 1.9, bytes(1, 0)}, {"<h", -1.9, bytes(255, 255)}, {"<H", 65537, bytes(1, 0)},
    {"<i", 2 ^ 32 + 5, bytes(5, 0, 0, 0)}, {"<i", 2 ^ 31, bytes(0, 0, 0, 128)},
    {"<I", -1, bytes(255, 255, 255, 255)}, {"<I", 2 ^ 64, bytes(0, 0, 0, 0)},
    {"<i", 0 / 0, bytes(0, 0, 0, 0)}, {"<I", math.huge, bytes(0, 0, 0, 0)},
    {"<b", -math.huge, bytes(0)},
  }
  for _, case in ipairs(cases) do
    expect_eq(string.pack(case[1], case[2]), case[3], string.format("%s %s", case[1], tostring(case[2])))
  end
  expect_eq(#string.pack("<I", 1e300), 4)
end)

test("p and P cut long lengths but write the whole string", function()
  local long = string.rep("x", 300)
  expect_eq(string.pack("p", long), bytes(300 % 256) .. long)
  local longer = string.rep("y", 70000)
  expect_eq(string.pack("<P", longer), bytes(0x70, 0x11) .. longer)
  expect_unpack(string.pack("p", long), "p", nil, {46, string.rep("x", 44)})
end)

test("argument errors", function()
  local cases = {
    {function() string.unpack("abc", "bQ") end, "bad argument #1 to 'unpack' (bad code `Q')"},
    {function() string.pack("i") end, "bad argument #2 to 'pack' (number expected, got no value)"},
    {function() string.pack("bi", 1, "x") end, "bad argument #3 to 'pack' (number expected, got string)"},
    {function() string.pack("z", {}) end, "bad argument #2 to 'pack' (string expected, got table)"},
    {function() string.pack("b99999999999999999999", 1) end, "number expected, got no value"},
    {function() string.unpack(nil, "b") end, "bad argument #1 to 'unpack' (string expected, got nil)"},
    {function() string.unpack(string.rep("\0", 100000), "b100000") end, "too many results to unpack"},
  }
  for i, case in ipairs(cases) do expect_error(case[1], case[2], "case " .. i) end
end)
