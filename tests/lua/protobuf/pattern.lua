-- Patterns: whole messages packed from and unpacked into Lua values by letter formats.
local pb = require "protobuf.c"
local fx = require "pb_fixtures"

local env = fx.env_with("all_types.pb")

test("_pattern_size counts the letters' slots", function()
  local cases = {{"is", 12}, {"iS", 68}, {"bdimprsux", 4 + 8 + 4 + 8 + 4 + 8 + 8 + 8 + 8}, {"", 0}, {"Iz", 128}}
  for _, c in ipairs(cases) do expect_eq(pb._pattern_size(c[1]), c[2], c[1]) end
end)

test("pack and unpack every letter", function()
  local format = "@i32 %d s %s b %d d %F i64 %D u64 %D f64 %D f32 %d by %s r_i32 %a r_s %a p_d %a r_inner %a"
  local letters = "isbrduxpmISRM"
  local p = pb._pattern_new(env, "test.AllTypes", format)
  local f32 = fx.read_int32(env, "\61\4\3\2\1")
  local bytes = pb._pattern_pack(p, letters, pb._pattern_size(letters),
    -7, "text", true, 2.5, -9000000000, 2^63, "\1\0\0\0\0\0\0\128", f32, "ab",
    {1, -2}, {"x", "yz"}, {0.25}, {"\8\1", "\8\2"})
  expect(bytes)
  local ok, t = fx.decode(env, "test.AllTypes", bytes)
  expect(ok)
  expect_eq(t.i32, -7)
  expect_eq(t.s, "text")
  expect_eq(t.b, true)
  expect_eq(t.d, 2.5)
  expect_eq(t.i64, -9000000000)
  expect_eq(t.u64, 2^63)
  expect_eq(t.f64, "\1\0\0\0\0\0\0\128")
  expect_eq(t.by, "ab")
  expect_eq(table.concat(t.r_i32, ","), "1,-2")
  expect_eq(table.concat(t.r_s, ","), "x,yz")
  expect_eq(t.p_d[1], 0.25)
  expect_eq(t.r_inner[2].id, 2)

  local r = {pb._pattern_unpack(p, letters, pb._pattern_size(letters), bytes)}
  expect_eq(#r, #letters)
  expect_eq(r[1], -7)
  expect_eq(r[2], "text")
  expect_eq(r[3], true)
  expect_eq(r[4], 2.5)
  expect_eq(r[5], -9000000000)
  expect_eq(r[6], 2^63)
  expect_eq(r[7], "\1\0\0\0\0\0\0\128")
  expect_eq(r[8], f32)
  expect_eq(type(r[9][1]), "userdata")
  expect_eq(r[9][2], 2)
  expect_eq(table.concat(r[10], ","), "1,-2")
  expect_eq(table.concat(r[11], ","), "x,yz")
  expect_eq(r[12][1], 0.25)
  expect_eq(#r[13], 2)
  -- an m result points into the input: it can be packed again as it is
  local again = pb._pattern_pack(p, letters, 0, 0, "", false, 0, 0, 0, "\0\0\0\0\0\0\0\0", nil, r[9], {}, {}, {}, {})
  expect_eq(fx.hex(again), "62026162")
  pb._pattern_delete(p)
end)

test("a negative int32 slot packs as the 5-byte varint of its 32 bits", function()
  local p = pb._pattern_new(env, "test.AllTypes", "@i32 %d")
  expect_eq(fx.hex(pb._pattern_pack(p, "i", 4, -1)), "28ffffffff0f")
  expect_eq(fx.hex(pb._pattern_pack(p, "i", 4, 0)), "", "an optional default is elided")
  pb._pattern_delete(p)
end)

test("unpack gives defaults for absent fields and nothing for bad bytes", function()
  local p = pb._pattern_new(env, "test.Defaults", "@a %d name %s c %d x %F")
  local a, name, c, x = pb._pattern_unpack(p, "isir", 28, "")
  expect_eq(a, -5)
  expect_eq(name, "hello")
  expect_eq(c, 5)
  expect_eq(x, 1.5)
  expect_eq(select("#", pb._pattern_unpack(p, "isir", 28, "\10\5abc")), 0)
  expect_eq(pb._last_error(env), "Pattern unpack open context error")
  expect_eq(select("#", pb._pattern_unpack(p, "isir", 28, "\32\1")), 0, "a string slot sent as a varint")
  pb._pattern_delete(p)
end)

test("records follow the letters, not the size argument, and layouts must agree", function()
  local p = pb._pattern_new(env, "test.AllTypes", "@i32 %d s %s")
  expect_eq(fx.hex(pb._pattern_pack(p, "is", 1, 3, "ab")), "28034a026162")
  -- letters whose slots do not match the pattern's produce nothing rather than misread memory
  expect_eq(select("#", pb._pattern_pack(p, "id", 12, 3, 4)), 0)
  expect_eq(select("#", pb._pattern_unpack(p, "i", 4, "\40\3")), 0)
  -- a slice without bytes cannot be encoded: nothing, and no endless retry
  local null = pb._wmessage_new(env, "test.Nope")
  expect_eq(select("#", pb._pattern_pack(p, "im", 12, 3, {null, 5})), 0)
  expect_eq(fx.hex(pb._pattern_pack(p, "im", 12, 3, {null, 0})), "2803", "an empty text: the default")
  pb._pattern_delete(p)
end)

test("big records grow the output", function()
  local p = pb._pattern_new(env, "test.AllTypes", "@r_s %a")
  local many = {}
  for i = 1, 1000 do many[i] = string.rep("v", i % 50) end
  local bytes = pb._pattern_pack(p, "S", 64, many)
  local back = pb._pattern_unpack(p, "S", 64, bytes)
  expect_eq(#back, 1000)
  expect_eq(back[49], string.rep("v", 49))
  pb._pattern_delete(p)
end)

test("numbers in an S array pack as their texts, even under an eager collector", function()
  local p = pb._pattern_new(env, "test.AllTypes", "@r_s %a")
  local numbers = {}
  for i = 1, 200 do numbers[i] = i * 1000.5 end
  local pause = collectgarbage("setpause", 0)
  local stepmul = collectgarbage("setstepmul", 1000000)
  collectgarbage()  -- a cycle ends by setting the next threshold from the new pause: every allocation collects
  local bytes = pb._pattern_pack(p, "S", 64, numbers)
  collectgarbage("setpause", pause)
  collectgarbage("setstepmul", stepmul)
  local ok, t = fx.decode(env, "test.AllTypes", bytes)
  expect(ok)
  expect_eq(table.concat(t.r_s, ","), table.concat(numbers, ","))
  pb._pattern_delete(p)
end)

test("a letter that does not fit the field's type packs and unpacks nothing", function()
  local cases = {
    -- format, letters, values the fitting letters pack, the letter that does not fit, its value
    {"@r_i32 %a", "I", {{1, 2}}, "S", {{"a"}}},
    {"@r_i32 %a", "I", {{1, 2}}, "M", {{"a"}}},
    {"@r_s %a", "S", {{"x", "yz"}}, "U", {{12345678}}},
    {"@r_s %a", "S", {{"x", "yz"}}, "I", {{7}}},
    {"@r_s %a", "S", {{"x", "yz"}}, "R", {{0.5}}},
    {"@p_d %a", "R", {{0.25}}, "S", {{"a"}}},
    {"@p_d %a", "R", {{0.25}}, "X", {{"\1\0\0\0\0\0\0\0"}}},
    {"@r_inner %a", "M", {{"\8\1"}}, "D", {{3}}},
    {"@s %s", "s", {"text"}, "x", {"\1\0\0\0\0\0\0\0"}},
    {"@d %F", "r", {2.5}, "u", {3}},
  }
  for _, c in ipairs(cases) do
    local format, fits, values, wrong, wrong_values = c[1], c[2], c[3], c[4], c[5]
    local p = pb._pattern_new(env, "test.AllTypes", format)
    local size = pb._pattern_size(fits)
    local bytes = pb._pattern_pack(p, fits, size, unpack(values))
    expect(bytes, format .. " " .. fits)
    local label = format .. " " .. wrong
    expect_eq(select("#", pb._pattern_pack(p, wrong, size, unpack(wrong_values))), 0, label .. " pack")
    expect_eq(select("#", pb._pattern_unpack(p, wrong, size, bytes)), 0, label .. " unpack")
    pb._pattern_delete(p)
  end
end)
