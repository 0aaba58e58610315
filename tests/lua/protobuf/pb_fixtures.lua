-- Shared helpers of the "protobuf.c" script tests.
local pb = require "protobuf.c"

local M = {}

local function read_file(path)
  local f = assert(io.open(path, "rb"), "missing " .. path)
  local bytes = f:read("*a")
  f:close()
  return bytes
end

-- Bytes of a file that protoc made at build time.
function M.fixture(name)
  return read_file(assert(os.getenv("PB_FIXTURES"), "PB_FIXTURES not set") .. "/" .. name)
end

-- Collectors of the environments the tests made: they free them when the state closes.
local collectors = {}

-- A new environment with the named descriptor sets registered.
function M.env_with(...)
  local env = pb._env_new()
  collectors[#collectors + 1] = pb._gc(env)
  for _, name in ipairs({...}) do pb._env_register(env, M.fixture(name)) end
  return env
end

-- protoc's text form of an encoded message.
function M.protoc_decode(type_name, bytes)
  local input = os.tmpname()
  local f = assert(io.open(input, "wb"))
  f:write(bytes)
  f:close()
  local command = string.format("%s --proto_path=%s --decode=%s all_types.proto < %s 2>&1",
                                os.getenv("PROTOC"), os.getenv("PB_PROTO_DIR"), type_name, input)
  local pipe = assert(io.popen(command))
  local text = pipe:read("*a")
  pipe:close()
  os.remove(input)
  return text
end

-- Decodes into nested tables, sub-messages included.
function M.decode(env, type_name, bytes)
  local function sub(name, payload)
    local t = {}
    assert(pb._decode(env, sub, t, name, payload), "sub-message " .. name)
    return t
  end
  local t = {}
  return pb._decode(env, sub, t, type_name, bytes), t
end

-- The light user data of a fixed32 field f32 in the bytes of a test.AllTypes.
function M.read_int32(env, bytes)
  local m = pb._rmessage_new(env, "test.AllTypes", bytes)
  local value = pb._rmessage_int32(m, "f32", 0)
  pb._rmessage_delete(m)
  return value
end

function M.hex(bytes)
  return (bytes:gsub(".", function(c) return string.format("%02x", c:byte()) end))
end

return M
