-- ccexp.AudioEngine and ccexp.AudioProfile: sounds really play on the device
-- (OpenAL Soft's null output here) and really end.
local socket = require("socket")
local folder = require("temp_folder")
local handlers = require("handler_functions")
local wait_until = require("wait_frames").until_done

-- A mono 16-bit WAV of `frames` silent frames at 8000 Hz.
local function write_wav(path, frames)
  local function u32(n) return string.char(n % 256, math.floor(n / 256) % 256, math.floor(n / 65536) % 256, math.floor(n / 16777216) % 256) end
  local function u16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
  local bytes = frames * 2
  local file = assert(io.open(path, "wb"))
  file:write("RIFF", u32(36 + bytes), "WAVE", "fmt ", u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2),
             u16(16), "data", u32(bytes), string.rep("\0", bytes))
  file:close()
end

local scratch = folder.make()
local quarter = scratch .. "/quarter.wav"
write_wav(quarter, 2000)

test("a profile's three properties hold what scripts set", function()
  local profile = ccexp.AudioProfile:new()
  expect_eq(tolua.type(profile), "ccexp.AudioProfile")
  local cases = {
    {"maxInstances", -1, 4294967295},
    {"maxInstances", 3.9, 3},
    {"maxInstances", "7", 7},
    {"maxInstances", "many", 0},
    {"minDelay", 0.5, 0.5},
    {"minDelay", "abc", 0},
    {"name", "effects", "effects"},
    {"name", 12, "12"},
    {"name", {}, ""},
  }
  for _, case in ipairs(cases) do
    local key, value, stored = case[1], case[2], case[3]
    profile[key] = value
    expect_eq(profile[key], stored, key .. " set from " .. tostring(value))
  end
end)

test("a missing or undecodable file does not play", function()
  expect_eq(ccexp.AudioEngine:play2d("no/such.wav"), -1)
  local bogus = scratch .. "/bogus.wav"
  local file = assert(io.open(bogus, "wb"))
  file:write("not a sound")
  file:close()
  expect_eq(ccexp.AudioEngine:play2d(bogus), -1)
  expect_eq(ccexp.AudioEngine:getState(12345), -1)
  expect_eq(ccexp.AudioEngine:getDuration(12345), -1)
end)

test("a quarter-second sound lasts 0.25 s and calls its finish function once, at its end", function()
  local started = socket.gettime()
  local id = ccexp.AudioEngine:play2d(quarter)
  expect(id >= 0, "play2d gave " .. tostring(id))
  expect_near(ccexp.AudioEngine:getDuration(id), 0.25, 1e-6)
  expect_eq(ccexp.AudioEngine:getState(id), 1)
  local calls = {}
  local function finished(...)
    calls[#calls + 1] = {at = socket.gettime(), n = select("#", ...), ...}
  end
  ccexp.AudioEngine:setFinishCallback(id, finished)
  expect(handlers.stored(finished))
  expect(wait_until(function() return #calls > 0 end), "the sound never ended")
  for _ = 1, 10 do host.step(1) end
  expect_eq(#calls, 1)
  expect_eq(calls[1].n, 2)
  expect_eq(calls[1][1], id)
  expect_eq(calls[1][2], quarter)
  expect(calls[1].at - started >= 0.2, "ended after " .. (calls[1].at - started) .. " s")
  expect(not handlers.stored(finished), "the finish function is still kept")
  expect_eq(ccexp.AudioEngine:getState(id), -1)
end)

test("a replaced or stopped finish function is released and never runs", function()
  local runs = {}
  local first = function() runs[#runs + 1] = "first" end
  local second = function() runs[#runs + 1] = "second" end
  local stoppedOne = function() runs[#runs + 1] = "stopped" end
  local id = ccexp.AudioEngine:play2d(quarter)
  ccexp.AudioEngine:setFinishCallback(id, first)
  ccexp.AudioEngine:setFinishCallback(id, second)
  expect(not handlers.stored(first), "the replaced function is still kept")
  local other = ccexp.AudioEngine:play2d(quarter, false, 0.5)
  ccexp.AudioEngine:setFinishCallback(other, stoppedOne)
  ccexp.AudioEngine:stop(other)
  expect(not handlers.stored(stoppedOne), "the stopped sound's function is still kept")
  expect_eq(ccexp.AudioEngine:getState(other), -1)
  expect(wait_until(function() return #runs > 0 end))
  expect_eq(table.concat(runs, ","), "second")
end)

test("setFinishCallback's arguments", function()
  local f = function() end
  local id = ccexp.AudioEngine:play2d(quarter, true)
  expect_eq(select("#", ccexp.AudioEngine:setFinishCallback("soon", f)), 0)
  expect(not handlers.stored(f), "a string id registered the function")
  expect_error(function() ccexp.AudioEngine:setFinishCallback(id) end,
               "ccexp.AudioEngine:setFinishCallback has wrong number of arguments: 1, was expecting 2\n ")
  ccexp.AudioEngine:setFinishCallback(id, f)
  ccexp.AudioEngine:stopAll()
  expect(not handlers.stored(f))
  expect_eq(ccexp.AudioEngine:getState(id), -1)
end)

test("a profile limits the sounds played under its name", function()
  local profile = ccexp.AudioProfile:new()
  profile.name = "limited"
  profile.maxInstances = 1
  local first = ccexp.AudioEngine:play2d(quarter, true, 1, profile)
  expect(first >= 0)
  expect_eq(ccexp.AudioEngine:play2d(quarter, true, 1, profile), -1)
  ccexp.AudioEngine:stop(first)
  profile.name = "spaced"
  profile.maxInstances = 0
  profile.minDelay = 60
  expect(ccexp.AudioEngine:play2d(quarter, true, 1, profile) >= 0)
  expect_eq(ccexp.AudioEngine:play2d(quarter, true, 1, profile), -1)
  ccexp.AudioEngine:stopAll()
end)

test("the scratch folder goes", function()
  folder.remove(scratch)
end)
