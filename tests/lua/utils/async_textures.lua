-- Textures loaded in the background: the loader thread decodes, a later
-- frame makes the texture and calls the script's function once.
local stored = require("handler_functions").stored
local png_file = require "png_file"
local temp_folder = require "temp_folder"

local cache = cc.Director:getInstance():getTextureCache()
local folder = temp_folder.make()
local picture = folder .. "/picture.png"
png_file.write(picture, 12, 7, {10, 20, 30, 255})

local wait_frames = require("wait_frames")
local function step_until(done) return wait_frames.within_frames(500, done) end

test("a loaded file answers once, in a later frame, with its texture; the function is let go of", function()
  local calls = {}
  local loaded = function(texture) calls[#calls + 1] = texture end
  cache:addImageAsync(picture, loaded)
  expect_eq(#calls, 0, "no call during the call")
  expect(stored(loaded), "kept until it is called")
  expect(step_until(function() return #calls > 0 end), "a call")
  host.step(3)
  expect_eq(#calls, 1, "one call")
  expect_eq(tolua.type(calls[1]), "cc.Texture2D")
  expect_eq(calls[1]:getPixelsWide(), 12)
  expect_eq(calls[1]:getPixelsHigh(), 7)
  expect(not stored(loaded), "released after its call")
end)

test("a missing file answers nil, once", function()
  local calls = 0
  local answer = true
  cache:addImageAsync(folder .. "/missing.png", function(texture) calls = calls + 1; answer = texture end)
  expect(step_until(function() return calls > 0 end), "a call")
  host.step(3)
  expect_eq(calls, 1)
  expect_eq(answer, nil)
end)

test("one argument raises the cache's count text", function()
  local err = expect_error(function() cache:addImageAsync(picture) end)
  local text = "cc.TextureCache:addImageAsync function of TextureCache has wrong number of arguments: 1, was expecting 2\n"
  expect(err:sub(-#text) == text, err)
end)

test("the folder goes", function() temp_folder.remove(folder) end)
