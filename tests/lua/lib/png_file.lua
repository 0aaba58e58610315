-- 8-bit RGBA PNG files of one colour, written and read back by scripts.
local zlib = require "zlib"

local M = {}

local function u32(bytes, at)
  local a, b, c, d = bytes:byte(at, at + 3)
  return ((a * 256 + b) * 256 + c) * 256 + d
end

local function be32(n)
  return string.char(math.floor(n / 16777216) % 256, math.floor(n / 65536) % 256, math.floor(n / 256) % 256, n % 256)
end

local function chunk(kind, body)
  return be32(#body) .. kind .. body .. be32(zlib.crc32()(kind .. body))
end

-- A width x height image of one colour {r, g, b, a} (0 to 255).
function M.write(path, width, height, colour)
  local row = "\0" .. string.rep(string.char(unpack(colour)), width)
  local header = be32(width) .. be32(height) .. "\8\6\0\0\0"
  local data = zlib.deflate()(string.rep(row, height), "finish")
  local file = assert(io.open(path, "wb"))
  file:write("\137PNG\r\n\26\n", chunk("IHDR", header), chunk("IDAT", data), chunk("IEND", ""))
  file:close()
end

-- The width, height and first pixel {r, g, b, a} of an 8-bit RGBA PNG.
-- Whatever the filter of the first row, its first pixel is stored as it is.
function M.read(path)
  local file = assert(io.open(path, "rb"))
  local bytes = file:read("*a")
  file:close()
  assert(bytes:sub(1, 8) == "\137PNG\r\n\26\n", "no PNG signature")
  local at, width, height, data = 9, nil, nil, {}
  while at <= #bytes do
    local length, kind = u32(bytes, at), bytes:sub(at + 4, at + 7)
    local body = bytes:sub(at + 8, at + 7 + length)
    if kind == "IHDR" then
      width, height = u32(body, 1), u32(body, 5)
      assert(body:byte(9) == 8 and body:byte(10) == 6, "not 8-bit RGBA")
    elseif kind == "IDAT" then
      data[#data + 1] = body
    end
    at = at + 12 + length
  end
  local pixels = zlib.inflate()(table.concat(data))
  return width, height, {pixels:byte(2, 5)}
end

return M
