-- Script commands on the engine console: a client on 127.0.0.1 types them,
-- the console thread reads them and the Lua function runs on the main thread.
local free_port = require("free_port")
local socket = require("socket")
local stored = require("handler_functions").stored

local function ends_with(text, tail) return text:sub(-#tail) == tail end

local console = cc.Director:getInstance():getConsole()
local port = free_port()
expect_eq(console:listenOnTCP(port), true)
local client = assert(socket.connect("127.0.0.1", port))
client:settimeout(0.02)

local wait_frames = require("wait_frames")
local function step_until(done) return wait_frames.within_frames(300, done) end

test("a command typed twice runs its function twice, inside frames, with the client and the arguments", function()
  local calls = {}
  local stepping = false
  expect_eq(console:addCommand({name = "greet", help = "says hello"}, function(fd, args)
    calls[#calls + 1] = {fd = fd, args = args, inside = stepping}
    console:send(fd, "hello " .. args .. "\n")
  end), console, "addCommand returns self")
  client:send("greet one two\ngreet three\n")
  local real_step = host.step
  host.step = function(...) stepping = true; real_step(...); stepping = false end
  local ok = step_until(function() return #calls == 2 end)
  host.step = real_step
  expect(ok, "two calls")
  expect_eq(calls[1].args, "one two")
  expect_eq(calls[2].args, "three")
  expect_eq(type(calls[1].fd), "number")
  expect_eq(calls[1].fd, calls[2].fd, "one client")
  expect(calls[1].inside and calls[2].inside, "the function runs inside host.step")
  client:settimeout(5)
  expect_eq(client:receive("*l"), "hello one two")
  expect_eq(client:receive("*l"), "hello three")
  client:settimeout(0.02)
end)

test("a command of the same name replaces the earlier one and lets go of its function", function()
  local first, second = {}, {}
  local before = function() first[#first + 1] = true end
  local after = function(_, args) second[#second + 1] = args end
  console:addCommand({name = "swap"}, before)
  expect(stored(before), "kept while it is the command")
  console:addCommand({name = "swap"}, after)
  expect(not stored(before), "the replaced function is released")
  client:send("swap x\n")
  expect(step_until(function() return #second == 1 end), "the new function runs")
  expect_eq(#first, 0)
  expect_eq(second[1], "x")
end)

test("addCommand with no table registers nothing and returns self", function()
  local f = function() end
  expect_eq(console:addCommand("greet", f), console)
  expect(not stored(f))
end)

test("wait and the count texts", function()
  local err = expect_error(function() console:wait(1, 2) end)
  expect(ends_with(err, "cc.Console:wait has wrong number of arguments: 2, was expecting 1"), err)
  err = expect_error(function() console:send(1) end)
  expect(ends_with(err, "cc.Console:send has wrong number of arguments: 1, was expecting 2"), err)
  err = expect_error(function() console:addCommand({}) end)
  expect(ends_with(err, "cc.Console:addCommand has wrong number of arguments: 1, was expecting 2"), err)
  local before = os.time()
  expect_eq(select("#", console:wait(-1)), 0)
  expect(os.time() - before <= 1, "a negative wait returns at once")
end)
