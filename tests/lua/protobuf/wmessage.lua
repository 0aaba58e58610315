-- Write messages: the codec's own byte order and rules.
local pb = require "protobuf.c"
local fx = require "pb_fixtures"

local env = fx.env_with("all_types.pb")

local function encode(type_name, fill)
  local w = pb._wmessage_new(env, type_name)
  fill(w)
  local bytes = pb._wmessage_buffer_string(w)
  pb._wmessage_delete(w)
  return fx.hex(bytes)
end

test("integer forms and their encodings", function()
  local cases = {
    {function(w) pb._wmessage_integer(w, "i32", -1) end, "28ffffffffffffffffff01", "int32 -1 takes 10 bytes"},
    {function(w) pb._wmessage_integer(w, "p_i32", -1) end, "a20105ffffffff0f", "packed int32 -1 takes 5"},
    {function(w) pb._wmessage_integer(w, "u32", -1) end, "68ffffffff0f"},
    {function(w) pb._wmessage_integer(w, "s32", -1) end, "880101"},
    {function(w) pb._wmessage_integer(w, "i32", 4294967297) end, "2801", "the low 32 bits"},
    {function(w) pb._wmessage_int32(w, "f32", fx.read_int32(env, "\61\1\2\3\4")) end, "3d01020304"},
    {function(w) pb._wmessage_int64(w, "f64", "\1\2\3\4\5\6\7\8") end, "310102030405060708"},
    {function(w) pb._wmessage_int52(w, "i64", -2) end, "18feffffffffffffffff01"},
    {function(w) pb._wmessage_int52(w, "s64", -9000000000) end, "9001ffe7888743"},
    {function(w) pb._wmessage_uint52(w, "u64", 2^53) end, "208080808080808010"},
    {function(w) pb._wmessage_real(w, "f", 0.5) end, "150000003f"},
    {function(w) pb._wmessage_string(w, "color", "GREEN") end, "7002"},
    {function(w) pb._wmessage_string(w, "by", "\0") end, "620100"},
  }
  for i, c in ipairs(cases) do expect_eq(encode("test.AllTypes", c[1]), c[2], c[3] or ("case " .. i)) end
end)

test("optional fields at their default are elided; required ones are written", function()
  expect_eq(encode("test.Defaults", function(w)
    pb._wmessage_integer(w, "a", -5)
    pb._wmessage_string(w, "name", "hello")
    pb._wmessage_string(w, "c", "BLUE")
    pb._wmessage_real(w, "x", 1.5)
    pb._wmessage_string(w, "raw", "")
    pb._wmessage_integer(w, "req", 0)
  end), "6800")
  expect_eq(encode("test.AllTypes", function(w)
    pb._wmessage_integer(w, "i32", 0)
    pb._wmessage_string(w, "s", "")
    pb._wmessage_integer(w, "r_i32", 0)
  end), "800200", "a repeated zero is written")
end)

test("packed fields follow the scalars in slot order, then sub-messages in creation order", function()
  local hex = encode("test.AllTypes", function(w)
    pb._wmessage_integer(w, "p_i32", 1)
    pb._wmessage_integer(w, "p_i32", 2)
    pb._wmessage_integer(w, "p_i32", 300)
    local inner = pb._wmessage_message(w, "inner")
    pb._wmessage_message(w, "r_inner")
    pb._wmessage_integer(inner, "id", 42)
    pb._wmessage_integer(w, "i32", 9)
  end)
  -- the provisional length 6 of the packed field is replaced by its true length 4
  expect_eq(hex, "2809" .. "a2010401" .. "02ac02" .. "5a02082a" .. "fa0100")
end)

test("a second buffer call appends again", function()
  local w = pb._wmessage_new(env, "test.AllTypes")
  pb._wmessage_integer(w, "p_i32", 7)
  local first = pb._wmessage_buffer_string(w)
  local second = pb._wmessage_buffer_string(w)
  expect_eq(fx.hex(first), "a2010107")
  expect_eq(fx.hex(second), "a2010107a2010107")
  pb._wmessage_delete(w)
end)

test("failures set the last error or raise", function()
  local w = pb._wmessage_new(env, "test.AllTypes")
  pb._wmessage_integer(w, "nope", 1)
  expect_eq(pb._last_error(env), "wmessage_interger query key error")
  pb._wmessage_real(w, "nope", 1)
  expect_eq(pb._last_error(env), "wmessage_real query key error")
  expect_error(function() pb._wmessage_string(w, "nope", "x") end, "Write string error : x")
  expect_eq(pb._last_error(env), "wmessage_string query key error")
  expect_error(function() pb._wmessage_string(w, "p_color", "PINK") end, "Write string error : PINK")
  expect_eq(pb._last_error(env), "wmessage_string packed invalid enum")
  local none = pb._wmessage_message(w, "nope")
  expect_eq(type(none), "userdata")
  expect_error(function() pb._wmessage_integer(none, "id", 1) end, "userdata 1 is nil")
  expect_eq(pb._last_error(env), "wmessage_message query key error")
  expect_eq(fx.hex(pb._wmessage_buffer_string(w)), "", "nothing was written")
  pb._wmessage_delete(w)
  -- out-of-range and NaN numbers are defined (no particular result is promised)
  w = pb._wmessage_new(env, "test.AllTypes")
  pb._wmessage_int52(w, "i64", 0 / 0)
  pb._wmessage_int52(w, "s64", 1e300)
  pb._wmessage_uint52(w, "u64", 1e300)
  pb._wmessage_uint52(w, "f64", 0 / 0)
  pb._wmessage_delete(w)
end)

test("a key names its field by its text, however its string was made", function()
  local literal = encode("test.AllTypes", function(w)
    pb._wmessage_integer(w, "i32", 5)
    pb._wmessage_string(w, "s", "x")
    pb._wmessage_integer(pb._wmessage_message(w, "inner"), "id", 1)
  end)
  local made = encode("test.AllTypes", function(w)
    pb._wmessage_integer(w, "i" .. 32, 5)
    pb._wmessage_string(w, ("xsx"):sub(2, 2), "x")
    pb._wmessage_integer(pb._wmessage_message(w, "in" .. "ner"), ("idx"):sub(1, 2), 1)
  end)
  expect_eq(made, literal)
  expect_eq(encode("test.AllTypes", function(w) pb._wmessage_integer(w, "i32\0tail", 5) end), "2805",
            "the text up to a zero byte")
end)

test("a registration between writes leaves write messages working", function()
  local own = fx.env_with("all_types.pb")
  local w = pb._wmessage_new(own, "test.AllTypes")
  pb._wmessage_integer(w, "i32", 5)
  local inner = pb._wmessage_message(w, "inner")
  pb._env_register(own, fx.fixture("proto3.pb"))
  pb._wmessage_integer(inner, "id", 1)
  pb._wmessage_integer(w, "u32", 1)
  expect_eq(fx.hex(pb._wmessage_buffer_string(w)), "2805" .. "6801" .. "5a020801")
  pb._wmessage_delete(w)
end)
