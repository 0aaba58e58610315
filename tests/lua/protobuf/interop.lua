-- Messages the codec writes read back through protoc to the values protoc itself encoded.
local pb = require "protobuf.c"
local fx = require "pb_fixtures"

local env = fx.env_with("all_types.pb")

-- The values of all_types.txt, written field by field.
local function write_reference(w)
  pb._wmessage_real(w, "d", 3.25)
  pb._wmessage_real(w, "f", -1.5)
  pb._wmessage_int52(w, "i64", -1234567890123)
  pb._wmessage_int64(w, "u64", string.rep("\255", 8))
  pb._wmessage_integer(w, "i32", -7)
  pb._wmessage_int52(w, "f64", 9876543210)
  pb._wmessage_int52(w, "f32", 4000000000)
  pb._wmessage_integer(w, "b", 1)
  pb._wmessage_string(w, "s", "hello")
  local inner = pb._wmessage_message(w, "inner")
  pb._wmessage_integer(inner, "id", 42)
  pb._wmessage_string(inner, "label", "inside")
  pb._wmessage_string(w, "by", "\0\1\255")
  pb._wmessage_integer(w, "u32", -1)
  pb._wmessage_string(w, "color", "BLUE")
  pb._wmessage_integer(w, "sf32", -100)
  pb._wmessage_int52(w, "sf64", -200000000000)
  pb._wmessage_integer(w, "s32", -65)
  pb._wmessage_int52(w, "s64", -9000000000)
  for _, v in ipairs({1, -2, 300}) do pb._wmessage_integer(w, "p_i32", v) end
  for _, v in ipairs({-1, 1, -9000000000}) do pb._wmessage_int52(w, "p_s64", v) end
  for _, v in ipairs({0.5, -2.25}) do pb._wmessage_real(w, "p_d", v) end
  for _, v in ipairs({7, -1}) do pb._wmessage_integer(w, "p_f32", v) end
  for _, v in ipairs({"RED", "BLUE"}) do pb._wmessage_string(w, "p_color", v) end
  for _, v in ipairs({1, 0, 1}) do pb._wmessage_integer(w, "p_b", v) end
  pb._wmessage_real(w, "p_f", 1.5)
  for _, v in ipairs({"a", "bc"}) do pb._wmessage_string(w, "r_s", v) end
  pb._wmessage_integer(pb._wmessage_message(w, "r_inner"), "id", 1)
  local second = pb._wmessage_message(w, "r_inner")
  pb._wmessage_integer(second, "id", 2)
  pb._wmessage_string(second, "label", "two")
  for _, v in ipairs({5, -6}) do pb._wmessage_integer(w, "r_i32", v) end
  pb._wmessage_string(w, "r_by", "x")
  pb._wmessage_string(w, "r_color", "GREEN")
end

test("protoc reads the codec's encoding of every field type as its own", function()
  local w = pb._wmessage_new(env, "test.AllTypes")
  write_reference(w)
  local bytes = pb._wmessage_buffer_string(w)
  pb._wmessage_delete(w)
  expect_eq(fx.protoc_decode("test.AllTypes", bytes), fx.fixture("all_types.decoded.txt"))
end)

test("a pattern's encoding reads back through protoc too", function()
  local p = pb._pattern_new(env, "test.AllTypes", "@i32 %d s %s p_i32 %a r_s %a inner %s")
  local bytes = pb._pattern_pack(p, "isISm", 0, -7, "hello", {1, -2, 300}, {"a", "bc"}, "\8\42")
  pb._pattern_delete(p)
  expect_eq(fx.protoc_decode("test.AllTypes", bytes),
            'i32: -7\ns: "hello"\ninner {\n  id: 42\n}\np_i32: 1\np_i32: -2\np_i32: 300\nr_s: "a"\nr_s: "bc"\n')
end)
