-- Hostile bytes through the module: truncated, mutated and random inputs must fail cleanly.
local pb = require "protobuf.c"
local fx = require "pb_fixtures"

local env = fx.env_with("all_types.pb")
local keys = {"d", "f", "i64", "u64", "i32", "f64", "f32", "b", "s", "inner", "by", "u32", "color",
              "sf32", "sf64", "s32", "s64", "p_i32", "p_s64", "p_d", "p_f32", "p_color", "p_b", "p_f",
              "r_s", "r_inner", "r_i32", "r_by", "r_color"}

local function sub(name, bytes)
  local t = {}
  pb._decode(env, sub, t, name, bytes)
  return t
end

local function feed(bytes)
  pb._decode(env, sub, {}, "test.AllTypes", bytes)
  local m = pb._rmessage_new(env, "test.AllTypes", bytes)
  if m then
    for _, key in ipairs(keys) do
      local n = pb._rmessage_size(m, key)
      for i = 0, n do
        pb._rmessage_integer(m, key, i)
        pb._rmessage_int64(m, key, i)
        pb._rmessage_uint52(m, key, i)
        pb._rmessage_real(m, key, i)
        pb._rmessage_string(m, key, i)
        pb._rmessage_message(m, key, i)
      end
    end
    pb._rmessage_delete(m)
  end
  pb._last_error(env)
end

test("truncated, mutated and random bytes", function()
  math.randomseed(7)
  local seed = fx.fixture("all_types.bin")
  for n = 0, #seed do feed(seed:sub(1, n)) end
  for _ = 1, 500 do
    local bytes = {seed:byte(1, -1)}
    for _ = 1, math.random(1, 4) do bytes[math.random(1, #bytes)] = math.random(0, 255) end
    feed(string.char(unpack(bytes)))
  end
  for _ = 1, 500 do
    local bytes = {}
    for i = 1, math.random(0, 40) do bytes[i] = math.random(0, 255) end
    feed(string.char(unpack(bytes)))
  end
end)
