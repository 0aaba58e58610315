-- "_decode": messages that libprotobuf's protoc encoded, into Lua tables.
local pb = require "protobuf.c"
local fx = require "pb_fixtures"

local env = fx.env_with("all_types.pb", "proto3.pb")

local function int64_bytes(lo, hi)
  local bytes = {}
  for _, word in ipairs({lo, hi}) do
    for _ = 1, 4 do
      bytes[#bytes + 1] = string.char(word % 256)
      word = math.floor(word / 256)
    end
  end
  return table.concat(bytes)
end

test("every field type of protoc's encoding", function()
  local ok, t = fx.decode(env, "test.AllTypes", fx.fixture("all_types.bin"))
  expect(ok)
  expect_eq(t.d, 3.25)
  expect_eq(t.f, -1.5)
  expect_eq(t.i64, -1234567890123)
  expect_eq(t.u64, 18446744073709551615)
  expect_eq(t.i32, -7)
  expect_eq(t.f64, int64_bytes(9876543210 % 4294967296, math.floor(9876543210 / 4294967296)))
  expect_eq(type(t.f32), "userdata")
  expect_eq(t.b, true)
  expect_eq(t.s, "hello")
  expect_eq(t.inner.id, 42)
  expect_eq(t.inner.label, "inside")
  expect_eq(t.by, "\0\1\255")
  expect_eq(t.u32, 4294967295)
  expect_eq(t.color, 5)
  expect_eq(type(t.sf32), "userdata")
  expect_eq(t.sf64, int64_bytes(4294967296 - 2431504384, 4294967296 - 47))
  expect_eq(t.s32, -65)
  expect_eq(t.s64, -9000000000)
  expect_eq(table.concat(t.p_i32, ","), "1,-2,300")
  expect_eq(table.concat(t.p_s64, ","), "-1,1,-9000000000")
  expect_eq(table.concat(t.p_d, ","), "0.5,-2.25")
  expect_eq(table.concat(t.p_color, ","), "1,5")
  expect_eq(#t.p_b, 3)
  expect_eq(t.p_b[2], false)
  expect_eq(t.p_f[1], 1.5)
  expect_eq(table.concat(t.r_s, ","), "a,bc")
  expect_eq(#t.r_inner, 2)
  expect_eq(t.r_inner[2].label, "two")
  expect_eq(table.concat(t.r_i32, ","), "5,-6")
  expect_eq(t.r_by[1], "x")
  expect_eq(t.r_color[1], 2)
end)

test("proto3 fields packed by default", function()
  local ok, t = fx.decode(env, "p3.Numbers", fx.fixture("proto3.bin"))
  expect(ok)
  expect_eq(t.a, 150)
  expect_eq(table.concat(t.values, ","), "3,270,86942")
  expect_eq(table.concat(t.reals, ","), "1.25,-0.5")
  expect_eq(t.text, "testing")
end)

test("undeclared fields are left out and repeated elements keep wire order", function()
  local t = {}
  -- r_i32 = 5, an undeclared field 1001, r_i32 = 6, i32 = 1
  expect(pb._decode(env, print, t, "test.AllTypes", "\128\2\5\200\62\7\128\2\6\40\1"))
  expect_eq(table.concat(t.r_i32, ","), "5,6")
  expect_eq(t.i32, 1)
  local count = 0
  for _ in pairs(t) do count = count + 1 end
  expect_eq(count, 2)
end)

test("sub-messages go through the function with their type name and bytes", function()
  local calls = {}
  local t = {}
  expect(pb._decode(env, function(name, bytes)
    calls[#calls + 1] = name .. ":" .. fx.hex(bytes)
    return #calls
  end, t, "test.AllTypes", "\90\2\8\42\250\1\0\250\1\2\8\1"))
  expect_eq(table.concat(calls, " "), "test.Inner:082a test.Inner: test.Inner:0801")
  expect_eq(t.inner, 1)
  expect_eq(table.concat(t.r_inner, ","), "2,3")
  expect_error(function()
    pb._decode(env, function() error("from f") end, {}, "test.AllTypes", "\90\0")
  end, "from f")
end)

test("failures answer false", function()
  expect_eq(pb._decode(env, print, {}, "test.Nope", "\8\1"), false)
  expect_eq(pb._last_error(env), "Proto not found")
  expect_eq(pb._decode(env, print, {}, "test.AllTypes", "\10\5abc"), false)
  expect_eq(pb._last_error(env), "decode context error")
  -- a string field sent as a varint
  local t = {}
  expect_eq(pb._decode(env, print, t, "test.AllTypes", "\40\7\72\1"), false)
  expect_eq(t.i32, 7)
  expect_eq(pb._decode(env, print, {}, "test.AllTypes", ""), true)
end)

test("bytes as light user data and length", function()
  local w = pb._wmessage_new(env, "test.AllTypes")
  pb._wmessage_integer(w, "i32", 12)
  local data, length = pb._wmessage_buffer(w)
  local t = {}
  expect(pb._decode(env, print, t, "test.AllTypes", data, length))
  expect_eq(t.i32, 12)
  pb._wmessage_delete(w)
end)

test("fields are stored as by assignment, so __newindex sees them", function()
  local seen = {}
  local t = setmetatable({}, {__newindex = function(_, k, v) seen[#seen + 1] = k .. ":" .. type(v) end})
  expect(pb._decode(env, print, t, "test.AllTypes", "\40\7\128\2\5\128\2\6"))
  expect_eq(table.concat(seen, " "), "i32:number r_i32:table")
  expect_eq(next(t), nil)
end)

test("an environment's names go with it", function()
  for _ = 1, 3 do
    local first = pb._env_new()
    local collector = pb._gc(first)
    pb._env_register(first, fx.fixture("all_types.pb"))
    local ok, t = fx.decode(first, "test.AllTypes", fx.fixture("all_types.bin"))
    expect(ok)
    expect_eq(t.inner.id, 42)
    collector = nil
    collectgarbage()
    -- A new environment may get the freed one's address; it knows only its own types.
    local second = pb._env_new()
    local keep = pb._gc(second)
    pb._env_register(second, fx.fixture("proto3.pb"))
    expect_eq(pb._decode(second, print, {}, "test.AllTypes", "\40\7"), false)
    ok, t = fx.decode(second, "p3.Numbers", fx.fixture("proto3.bin"))
    expect(ok)
    expect_eq(t.text, "testing")
    expect(keep)
  end
end)
