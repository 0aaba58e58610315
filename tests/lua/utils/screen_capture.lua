-- A capture of a real frame: the test host opens a window (under a virtual
-- display), every step draws, and the frame read back is written as a PNG.
local zlib = require "zlib"
local temp_folder = require "temp_folder"

local function u32(bytes, at)
  local a, b, c, d = bytes:byte(at, at + 3)
  return ((a * 256 + b) * 256 + c) * 256 + d
end

-- The width, height and first pixel of an 8-bit RGBA PNG. Whatever the filter
-- of the first row, its first pixel is stored as it is.
local function read_png(path)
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

test("a capture after the window opens answers once, frames later, with a PNG of the frame", function()
  expect_eq(host.openGLView(), true, "a window under the virtual display")
  cc.Director:getInstance():setClearColor({r = 1, g = 0.5, b = 0, a = 1})
  local folder = temp_folder.make()
  local path = folder .. "/frame.png"
  local calls = {}
  cc.utils:captureScreen(function(ok, written) calls[#calls + 1] = {ok, written} end, path)
  expect_eq(#calls, 0, "no call during the call")
  host.step(3)
  expect_eq(#calls, 1, "one call")
  expect_eq(calls[1][1], true)
  expect_eq(calls[1][2], path)
  local width, height, first = read_png(path)
  expect_eq(width, 960)
  expect_eq(height, 640)
  expect_eq(table.concat(first, ","), "255,128,0,255", "the top-left pixel is the clear colour")
  temp_folder.remove(folder)
end)

test("a file that cannot be written answers false", function()
  local answer
  cc.utils:captureScreen(function(ok) answer = ok end, "/nonexistent-folder-of-lua-test-host/frame.png")
  host.step()
  expect_eq(answer, false)
end)
