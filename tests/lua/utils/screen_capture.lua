-- A capture of a real frame: the test host opens a window (under a virtual
-- display), every step draws, and the frame read back is written as a PNG.
local png_file = require "png_file"
local temp_folder = require "temp_folder"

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
  local width, height, first = png_file.read(path)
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
