-- The module "protobuf.c": its functions and the Lua errors they raise.
local pb = require "protobuf.c"
local fx = require "pb_fixtures"

local names = {
  "_env_new", "_env_register", "_env_type", "_rmessage_new", "_rmessage_delete", "_rmessage_integer",
  "_rmessage_int32", "_rmessage_int64", "_rmessage_int52", "_rmessage_uint52", "_rmessage_real",
  "_rmessage_string", "_rmessage_message", "_rmessage_size", "_wmessage_new", "_wmessage_delete",
  "_wmessage_integer", "_wmessage_real", "_wmessage_string", "_wmessage_message", "_wmessage_int32",
  "_wmessage_int64", "_wmessage_int52", "_wmessage_uint52", "_wmessage_buffer", "_wmessage_buffer_string",
  "_pattern_new", "_pattern_delete", "_pattern_size", "_pattern_unpack", "_pattern_pack", "_last_error",
  "_decode", "_gc", "_add_pattern", "_add_rmessage", "_env_enum_id",
}

test("the module holds its 37 functions and nothing else", function()
  expect_eq(package.loaded["protobuf.c"], pb)
  expect_eq(protobuf.c, pb)
  local count = 0
  for _ in pairs(pb) do count = count + 1 end
  expect_eq(count, 37)
  for _, name in ipairs(names) do expect_eq(type(pb[name]), "function", name) end
end)

test("_env_type answers booleans, kinds and type names", function()
  local env = fx.env_with("all_types.pb")
  expect_eq(pb._env_type(env, "test.AllTypes"), true)
  expect_eq(pb._env_type(env, "test.Nope"), false)
  expect_eq(pb._env_type(env, "test.AllTypes", "i32"), 1)
  local kind, name = pb._env_type(env, "test.AllTypes", "inner")
  expect_eq(kind, 6)
  expect_eq(name, "test.Inner")
  kind, name = pb._env_type(env, "test.AllTypes", "r_inner")
  expect_eq(kind, 6 + 128)
  expect_eq(name, "test.Inner")
  kind, name = pb._env_type(env, "test.AllTypes", "p_color")
  expect_eq(kind, 4 + 128)
  expect_eq(name, "test.Color")
  expect_eq(select("#", pb._env_type(env, "test.AllTypes", "s")), 1)
  expect_eq(pb._env_type(env, "test.AllTypes", "nope"), 0)
  expect_eq(pb._env_enum_id(env, "test.Color", "BLUE"), 5)
  expect_eq(pb._env_enum_id(env, "test.Signed", "ZERO"), 0)
  -- A value numbered -1 cannot be told from a missing one, on purpose.
  expect_eq(select("#", pb._env_enum_id(env, "test.Signed", "MINUS_ONE")), 0)
  expect_eq(select("#", pb._env_enum_id(env, "test.Color", "PINK")), 0)
end)

test("_last_error answers once and resets", function()
  local env = fx.env_with()
  expect_eq(pb._last_error(env), "")
  expect_eq(pb._rmessage_new(env, "google.protobuf.FileDescriptorSet", "\10\5abc"), nil)
  expect_eq(pb._last_error(env), "rmessage decode context error")
  expect_eq(pb._last_error(env), "")
end)

-- A descriptor set made with the module's own writer: a message whose field has type 19.
local function invalid_type_set(env)
  local set = pb._wmessage_new(env, "google.protobuf.FileDescriptorSet")
  local file = pb._wmessage_message(set, "file")
  pb._wmessage_string(file, "name", "bad.proto")
  local message = pb._wmessage_message(file, "message_type")
  pb._wmessage_string(message, "name", "Bad")
  local field = pb._wmessage_message(message, "field")
  pb._wmessage_string(field, "name", "x")
  pb._wmessage_integer(field, "number", 1)
  pb._wmessage_integer(field, "type", 19)
  local bytes = pb._wmessage_buffer_string(set)
  pb._wmessage_delete(set)
  return bytes
end

test("every Lua error text", function()
  local env = fx.env_with("all_types.pb")
  local null = pb._wmessage_new(env, "test.Nope")
  expect_eq(type(null), "userdata")
  local w = pb._wmessage_new(env, "test.AllTypes")
  local p = pb._pattern_new(env, "test.AllTypes", "@i32 %d r_i32 %a")
  local p64 = pb._pattern_new(env, "test.AllTypes", "@i32 %d i64 %D")
  local bad = fx.env_with()
  pb._env_register(bad, invalid_type_set(bad))
  local cases = {
    {function() pb._env_register(nil, "") end, "userdata 1 is nil"},
    {function() pb._rmessage_integer(null, "i32", 0) end, "userdata 1 is nil"},
    {function() pb._decode(env, print, {}, "test.AllTypes", null, 3) end, "userdata 5 is nil"},
    {function() pb._env_register(env, "\15") end, "register fail"},
    {function() pb._wmessage_int32(w, "f32", 5) end, "Need a lightuserdata for int32"},
    {function() pb._wmessage_int64(w, "i64", "1234567") end, "Need an 8 length string for int64"},
    {function() pb._wmessage_int64(w, "i64", 5) end, "Need an int64 type"},
    {function() pb._wmessage_uint52(w, "u64", -1) end, "negative number : -1 passed to unsigned field"},
    {function() pb._wmessage_string(w, "color", "PINK") end, "Write string error : PINK"},
    {function() pb._pattern_new(env, "test.AllTypes", "@zzz %d") end, "create patten test.AllTypes (@zzz %d) failed"},
    {function() pb._pattern_pack(p, "iq", 12, 1, 2) end, "unknown format q"},
    {function() pb._pattern_pack(p, "iI", 68, 1, 2) end, "need table for array type"},
    {function() pb._pattern_pack(p64, "ix", 12, 1, "short") end, "Need an 8 length string for int64"},
    {function() pb._pattern_unpack(p, "iI", 68, 5) end, "Need a userdata"},
    {function() pb._decode(bad, print, {}, "Bad", "\8\1") end, "Unknown type invalid"},
  }
  for i, c in ipairs(cases) do expect_error(c[1], c[2], "case " .. i) end
  pb._wmessage_delete(w)
  pb._pattern_delete(p)
  pb._pattern_delete(p64)
end)

test("deleting nil or null does nothing", function()
  local env = fx.env_with()
  local null = pb._wmessage_new(env, "nope")
  for _, delete in ipairs({pb._rmessage_delete, pb._wmessage_delete, pb._pattern_delete}) do
    delete(nil)
    delete(null)
  end
  local collector = pb._gc(null)
  collector = nil
  collectgarbage()
end)

test("the collector frees the environment with its patterns and read messages", function()
  local env = pb._env_new()
  local collector = pb._gc(env)
  pb._env_register(env, fx.fixture("all_types.pb"))
  for i = 1, 10 do
    pb._add_pattern(collector, pb._pattern_new(env, "test.AllTypes", "@i32 %d"))
    pb._add_rmessage(collector, pb._rmessage_new(env, "test.AllTypes", "\40\7"))
  end
  expect_error(function() pb._add_pattern({}, nil) end)
  collector = nil
  collectgarbage()
  collectgarbage()
end)
