-- An IDE's side of a started debugger: a project folder with a manifest on
-- free ports of 127.0.0.1, the console's "sendrequest" and the upload frames.
local free_port = require("free_port")
local socket = require("socket")
local lfs = require("lfs")

local peer = {}

local function write_file(path, text)
  local file = assert(io.open(path, "wb"))
  file:write(text)
  file:close()
end
peer.write_file = write_file

function peer.read_file(path)
  local file = io.open(path, "rb")
  if not file then return nil end
  local text = file:read("*a")
  file:close()
  return text
end

-- A fresh folder that holds the project (its manifest and play.csd) and the writable path.
local function project_folder(landscape)
  local root = os.tmpname()
  os.remove(root)
  assert(lfs.mkdir(root))
  peer.ports = {console = free_port(), upload = free_port()}
  write_file(root .. "/config.json", string.format(
    '{"init_cfg":{"width":960,"height":640,"isLandscape":%s,"consolePort":%d,"uploadPort":%d}}',
    tostring(landscape), peer.ports.console, peer.ports.upload))
  write_file(root .. "/play.csd", assert(peer.read_file("play.csd")))
  return root
end

-- Starts the debugger of a project; `arguments` come after -workdir and
-- -entry; `prepare` gets the project folder before the start.
function peer.start(landscape, arguments, select_first, prepare)
  local root = project_folder(landscape)
  if prepare then prepare(root) end
  host.debugger("writable", root .. "/writable/")
  host.debugger("manifest", root .. "/config.json")
  host.debug_runtime("adopt", "-workdir", root, "-entry", "play.csd", "-debugger", "codeide", unpack(arguments or {}))
  if select_first then host.debug_runtime("select") end
  host.debug_runtime("begin")
  peer.root = root
  peer.upload_folder = host.debugger("upload_folder")
  return root
end

-- Console ------------------------------------------------------------------

function peer.console()
  local client = assert(socket.connect("127.0.0.1", peer.ports.console))
  client:settimeout(0.02)
  return client
end

-- One reply frame, stepping frames while the main thread answers; nil when
-- none is complete within the bound.
function peer.reply(client)
  local buffer = ""
  for _ = 1, 300 do
    host.step(1)
    local data, _, partial = client:receive(65536)
    buffer = buffer .. (data or partial or "")
    local digits = buffer:match("^\1(%d+):")
    if digits and #buffer >= 2 + #digits + tonumber(digits) then return buffer end
  end
  return nil
end

function peer.request(client, text)
  assert(client:send("sendrequest " .. text .. "\n"))
  local frame = peer.reply(client)
  return frame and frame:match("^\1%d+:(.*)$"), frame
end

-- Upload -------------------------------------------------------------------

local function varint(n)
  local bytes = {}
  repeat
    local low = n % 128
    n = (n - low) / 128
    bytes[#bytes + 1] = string.char(low + (n > 0 and 128 or 0))
  until n == 0
  return table.concat(bytes)
end

local function u16(n) return string.char(n % 256, math.floor(n / 256)) end

-- A request frame: the header message of `h` and the content.
function peer.frame(h, content)
  content = content or ""
  local header = "\10" .. varint(#h.name) .. h.name
    .. "\16" .. varint(h.index or 1) .. "\24" .. varint(h.count or 1)
    .. "\32" .. varint(h.size or #content) .. "\40" .. varint(h.compress or 0)
    .. "\48" .. varint(h.time or 0)
  if h.uncompressed then header = header .. "\72" .. varint(h.uncompressed) end
  return "RuntimeSend:" .. u16(1) .. u16(#header) .. header .. content
end

function peer.upload_client()
  local client = assert(socket.connect("127.0.0.1", peer.ports.upload))
  client:settimeout(10)
  return client
end

-- One answer: its raw frame and the decoded message (the error number's low 32 bits, signed).
function peer.answer(client)
  local head = assert(client:receive(18))
  local length = head:byte(17) + 256 * head:byte(18)
  local message = assert(client:receive(length))
  local answer = {raw = head .. message}
  local at = 1
  while at <= #message do
    local key = message:byte(at)
    at = at + 1
    if key == 10 then
      local size = message:byte(at)
      answer.name = message:sub(at + 1, at + size)
      at = at + 1 + size
    else
      local value, scale, count = 0, 1, 0
      repeat
        local byte = message:byte(at)
        if count < 5 then value = value + (byte % 128) * scale end
        scale, count, at = scale * 128, count + 1, at + 1
      until byte < 128
      value = value % 4294967296
      if value >= 2147483648 then value = value - 4294967296 end
      if key == 16 then answer.result = value else answer.errno = value end
    end
  end
  return answer
end

-- The child of `layer` at local z order `z`, or nil.
function peer.child_at(layer, z)
  for _, child in ipairs(layer:getChildren()) do
    if child:getLocalZOrder() == z then return child end
  end
end

return peer
