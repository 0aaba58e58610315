-- cc.WebSocket against the loopback echo server.
local loopback = require("loopback")
local servers = loopback.start()

local OPEN, MESSAGE, CLOSE, ERROR = 0, 1, 2, 3

-- A socket whose four handlers log their calls in order.
local function connect(url, ...)
  local socket = cc.WebSocket:create(url, ...)
  local events = {}
  local function log(kind)
    return function(...) events[#events + 1] = {kind = kind, n = select("#", ...), ...} end
  end
  socket:registerScriptHandler(log("open"), OPEN)
  socket:registerScriptHandler(log("message"), MESSAGE)
  socket:registerScriptHandler(log("close"), CLOSE)
  socket:registerScriptHandler(log("error"), ERROR)
  return socket, events
end

local function last_of(events, kind)
  for i = #events, 1, -1 do
    if events[i].kind == kind then return events[i] end
  end
end

test("a socket opens with the server's protocol, echoes text and bytes, and closes", function()
  local url = servers.ws .. "/chat"
  local socket, events = connect(url, {"unknown", "echo"})
  expect_eq(socket:getReadyState(), 0)
  expect(loopback.wait_until(function() return #events > 0 end))
  expect_eq(events[1].kind, "open")
  expect_eq(events[1].n, 1)
  expect_eq(events[1][1], "")
  expect_eq(socket:getReadyState(), 1)
  expect_eq(socket.url, url)
  expect_eq(socket.protocol, "echo")

  local cases = {
    {"hello", "hello"},
    {"zero", "a\0b"},
    {"a\0\255", {97, 0, 255}},
  }
  for _, case in ipairs(cases) do
    local before = #events
    socket:sendString(case[1])
    expect(loopback.wait_until(function() return #events > before end))
    local message = events[#events]
    expect_eq(message.kind, "message")
    if type(case[2]) == "table" then
      expect_eq(table.concat(message[1], ","), table.concat(case[2], ","))
    else
      expect_eq(message[1], case[2])
    end
  end

  socket:close()
  expect_eq(socket:getReadyState(), 2)
  expect(loopback.wait_until(function() return last_of(events, "close") end))
  expect_eq(last_of(events, "close")[1], "")
  expect_eq(socket:getReadyState(), 3)
  expect_eq(last_of(events, "error"), nil)
end)

test("createByProtocolArray takes a CCArray of protocol texts", function()
  local protocols = CCArray:create()
  protocols:addObject(CCString:create("unknown"))
  protocols:addObject(CCString:create("echo"))
  local socket = cc.WebSocket:createByProtocolArray(servers.ws, protocols)
  expect(loopback.wait_until(function() return socket:getReadyState() == 1 end))
  expect_eq(socket.protocol, "echo")
  socket:close()
  expect(loopback.wait_until(function() return socket:getReadyState() == 3 end))
end)

test("a refused connection calls the error handler with only the empty text, then the close handler", function()
  local socket, events = connect("ws://127.0.0.1:" .. servers.refused .. "/")
  expect(loopback.wait_until(function() return last_of(events, "close") end))
  expect_eq(events[1].kind, "error")
  expect_eq(events[1].n, 1)
  expect_eq(events[1][1], "")
  expect_eq(events[2].kind, "close")
  expect_eq(socket:getReadyState(), 3)
end)

test("a URL of another scheme fails the same way", function()
  local socket, events = connect("http://127.0.0.1:" .. servers.refused .. "/", "ca.pem")
  expect(loopback.wait_until(function() return last_of(events, "close") end))
  expect_eq(events[1].kind, "error")
  expect_eq(socket:getReadyState(), 3)
end)

test("a handler registered again replaces the first; a type beyond 3 reaches no event", function()
  local socket = cc.WebSocket:create(servers.ws)
  local first, second, stray = 0, 0, 0
  socket:registerScriptHandler(function() first = first + 1 end, OPEN)
  socket:registerScriptHandler(function() second = second + 1 end, OPEN)
  socket:registerScriptHandler(function() stray = stray + 1 end, 5)
  expect(loopback.wait_until(function() return second == 1 end))
  socket:unregisterScriptHandler(OPEN)
  expect_eq(first, 0)
  expect_eq(stray, 0)
  socket:close()
end)

test("creation checks its arguments with tolua++'s texts", function()
  local cases = {
    {function() cc.WebSocket:create(servers.ws, true) end,
     "The second parameter should be a table contains protocols of string type or a string indicates ca certificate path!"},
    {function() cc.WebSocket.create(servers.ws) end, "error in function 'create'."},
    {function() cc.WebSocket:create() end, "error in function 'create'."},
    {function() cc.WebSocket:create(servers.ws, {}, 5, 6) end, nil},
    {function() cc.WebSocket:create(servers.ws, "a", "b") end, "error in function 'create'."},
    {function() cc.WebSocket:createByAProtocol(servers.ws) end, "error in function 'createByAProtocol'."},
    {function() cc.WebSocket:create(servers.ws):sendString(1, 2) end, "error in function 'sendString'."},
  }
  for _, case in ipairs(cases) do
    if case[2] then
      local message = expect_error(case[1])
      expect(message:find(case[2], 1, true), message)
    else
      case[1]()
    end
  end
end)

test("a socket collected while it works calls nothing more", function()
  local calls = 0
  do
    local socket = cc.WebSocket:create(servers.ws, {"echo"})
    for kind = OPEN, ERROR do socket:registerScriptHandler(function() calls = calls + 1 end, kind) end
  end
  collectgarbage("collect")
  collectgarbage("collect")
  local opened = false
  local witness = cc.WebSocket:create(servers.ws)
  witness:registerScriptHandler(function() opened = true end, OPEN)
  expect(loopback.wait_until(function() return opened end))
  loopback.settle()
  expect_eq(calls, 0)
  witness:close()
end)

test("the servers stop", function()
  loopback.stop()
end)
