-- The workloads of bench-protobuf-lua, written as a game script's message layer drives
-- "protobuf.c": a medium player-state message (nested and repeated parts) decoded into Lua
-- tables and encoded from them, and the same content through lua-cjson as JSON.
-- Called with the path of the compiled schema; returns the timed functions, each taking a
-- number of repetitions.
local schema_path = ...
local pb = require "protobuf.c"
local cjson = require "cjson"

local function read_file(path)
  local f = assert(io.open(path, "rb"), "missing " .. path)
  local bytes = f:read("*a")
  f:close()
  return bytes
end

local env = pb._env_new()
local collector = pb._gc(env)
pb._env_register(env, read_file(schema_path))

local MESSAGE = "bench.Medium"

-- Decoding: every sub-message goes through the same function, into a table of its own.
local function decode_message(type_name, bytes)
  local t = {}
  pb._decode(env, decode_message, t, type_name, bytes)
  return t
end

-- Encoding: the kind of each field is asked once and kept, as message layers do.
local REPEATED = 128
local MESSAGE_KIND = 6
local writers = {
  [1] = pb._wmessage_integer,                                             -- integer
  [2] = pb._wmessage_real,                                                -- real
  [3] = function(w, key, v) pb._wmessage_integer(w, key, v and 1 or 0) end, -- boolean
  [4] = function(w, key, v)                                               -- enum, by number or name
    if type(v) == "number" then pb._wmessage_integer(w, key, v) else pb._wmessage_string(w, key, v) end
  end,
  [5] = pb._wmessage_string,                                              -- string
  [9] = pb._wmessage_string,                                              -- bytes
  [10] = pb._wmessage_int52,                                              -- int64
  [11] = pb._wmessage_uint52,                                             -- uint
}

local field_info = {}
local function info_of(type_name, key)
  local fields = field_info[type_name]
  if not fields then
    fields = {}
    field_info[type_name] = fields
  end
  local info = fields[key]
  if not info then
    local kind, referenced = pb._env_type(env, type_name, key)
    info = {kind = kind % REPEATED, repeated = kind >= REPEATED, type_name = referenced}
    info.write = writers[info.kind]
    fields[key] = info
  end
  return info
end

local function encode_into(w, type_name, t)
  for key, v in pairs(t) do
    local info = info_of(type_name, key)
    if info.kind == MESSAGE_KIND then
      if info.repeated then
        for i = 1, #v do encode_into(pb._wmessage_message(w, key), info.type_name, v[i]) end
      else
        encode_into(pb._wmessage_message(w, key), info.type_name, v)
      end
    elseif info.repeated then
      local write = info.write
      for i = 1, #v do write(w, key, v[i]) end
    else
      info.write(w, key, v)
    end
  end
end

local function encode_message(type_name, t)
  local w = pb._wmessage_new(env, type_name)
  encode_into(w, type_name, t)
  local bytes = pb._wmessage_buffer_string(w)
  pb._wmessage_delete(w)
  return bytes
end

-- The content: the values of the codec benchmark's medium message.
local function player_state()
  local names = {"sword", "shield", "potion", "elixir", "longbow", "arrow"}
  local items = {}
  for i = 0, 35 do
    local item = {id = 1000 + i, name = names[i % 6 + 1], count = i * 7 + 1,
                  pos = {x = 10.5 * i + 0.5, y = -2.25 * i - 1}, attrs = {}}
    if i % 2 == 0 then item.bound = true end
    if i % 3 ~= 0 then item.rarity = i % 3 end
    for k = 0, 3 do item.attrs[k + 1] = (i + 1) * (k + 3) * 13 end
    items[#items + 1] = item
  end
  local skills, tags = {}, {}
  for i = 0, 63 do skills[i + 1] = i * 37 end
  for i = 0, 19 do tags[i + 1] = "tag-" .. i * 1009 end
  return {uid = 9876543210123, name = "Player One", level = 57, exp = 1234567,
          pos = {x = 1024.5, y = -768.25}, online = true, items = items, skills = skills,
          tags = tags, guild = "Knights of the Round Table", flags = 2147483649, delta = -42}
end

local function same(a, b)
  if type(a) ~= "table" or type(b) ~= "table" then return a == b end
  for k, v in pairs(a) do
    if not same(v, b[k]) then return false end
  end
  for k in pairs(b) do
    if a[k] == nil then return false end
  end
  return true
end

local state = player_state()
local bytes = encode_message(MESSAGE, state)
local json = cjson.encode(state)
assert(same(decode_message(MESSAGE, bytes), state), "the protobuf round trip changes the content")
assert(same(cjson.decode(json), state), "the JSON round trip changes the content")

-- Reads of single fields of a read message, one function per kind of query.
local m = pb._rmessage_new(env, MESSAGE, bytes)
pb._add_rmessage(collector, m)
local pos = pb._rmessage_message(m, "pos")
local reads = {
  {name = "_rmessage_integer", run = function(n) local f = pb._rmessage_integer for _ = 1, n do f(m, "level", 0) end end},
  {name = "_rmessage_int32", run = function(n) local f = pb._rmessage_int32 for _ = 1, n do f(m, "level", 0) end end},
  {name = "_rmessage_int52", run = function(n) local f = pb._rmessage_int52 for _ = 1, n do f(m, "uid", 0) end end},
  {name = "_rmessage_uint52", run = function(n) local f = pb._rmessage_uint52 for _ = 1, n do f(m, "flags", 0) end end},
  {name = "_rmessage_int64", run = function(n) local f = pb._rmessage_int64 for _ = 1, n do f(m, "uid", 0) end end},
  {name = "_rmessage_real", run = function(n) local f = pb._rmessage_real for _ = 1, n do f(pos, "x", 0) end end},
  {name = "_rmessage_string", run = function(n) local f = pb._rmessage_string for _ = 1, n do f(m, "guild") end end},
  {name = "_rmessage_message", run = function(n) local f = pb._rmessage_message for _ = 1, n do f(m, "items", 3) end end},
  {name = "_rmessage_size", run = function(n) local f = pb._rmessage_size for _ = 1, n do f(m, "items") end end},
  -- For scale: a Lua call of a C function that does almost nothing.
  {name = "rawequal (a bare C call)", run = function(n) local f = rawequal for _ = 1, n do f(m, "items") end end},
}

return {
  protobuf_bytes = #bytes,
  json_bytes = #json,
  decode_protobuf = function(n) for _ = 1, n do decode_message(MESSAGE, bytes) end end,
  decode_json = function(n) local decode = cjson.decode for _ = 1, n do decode(json) end end,
  encode_protobuf = function(n) for _ = 1, n do encode_message(MESSAGE, state) end end,
  encode_json = function(n) local encode = cjson.encode for _ = 1, n do encode(state) end end,
  reads = reads,
  -- The environment and the read message live as long as their collector.
  collector = collector,
}
