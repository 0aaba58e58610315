-- cc.XMLHttpRequest against the loopback HTTP server.
local loopback = require("loopback")
local servers = loopback.start()

-- A request with a handler that counts its calls and keeps their arguments.
local function new_request()
  local request = cc.XMLHttpRequest:new()
  local calls = {}
  request:registerScriptHandler(function(...) calls[#calls + 1] = {n = select("#", ...), ...} end)
  return request, calls
end

local function fetch(request, calls, method, path, body)
  local before = #calls
  request:open(method, servers.http .. path)
  if body then request:send(body) else request:send() end
  expect(loopback.wait_until(function() return #calls > before end), method .. " " .. path .. " was not answered")
end

local function echoed(request)
  local method, accept, body = request.responseText:match("^([^\n]*)\n([^\n]*)\n(.*)$")
  return {method = method, accept = accept, body = body}
end

test("argument counts are checked with the class's texts", function()
  local request = cc.XMLHttpRequest:new()
  local setters = getmetatable(request)[".set"]
  local function text(name, count, expected)
    return string.format("'%s' function of XMLHttpRequest wrong number of arguments: %d, was expecting %d\n",
                         name, count, expected)
  end
  local cases = {
    {function() cc.XMLHttpRequest:new(1) end, "XMLHttpRequest has wrong number of arguments: 1, was expecting 0 \n"},
    {function() cc.XMLHttpRequest.new() end, "XMLHttpRequest has wrong number of arguments: -1, was expecting 0 \n"},
    {function() request:open("GET") end, text("open", 1, 2)},
    {function() request:setRequestHeader("Accept") end, text("setRequestHeader", 1, 2)},
    {function() request:getAllResponseHeaders(1) end, text("getAllResponseHeaders", 1, 0)},
    {function() request:getResponseHeader() end, text("getResponseHeader", 0, 1)},
    {function() request:registerScriptHandler() end, text("registerScriptHandler", 0, 1)},
    {function() request:unregisterScriptHandler(1) end, text("unregisterScriptHandler", 1, 0)},
    {function() setters.responseType(request) end, text("setResponseType", 0, 1)},
    {function() setters.withCredentials(request, 1, 2) end, text("setWithCredentials", 2, 1)},
    {function() setters.timeout(request) end, text("setTimeout", 0, 1)},
  }
  for _, case in ipairs(cases) do
    local message = expect_error(case[1])
    expect_eq(message:sub(-#case[2]), case[2])
  end
end)

test("the properties start as a new request has them and keep what is set", function()
  local request = cc.XMLHttpRequest:new()
  expect_eq(request.readyState, 0)
  expect_eq(request.status, 0)
  expect_eq(request.statusText, "")
  expect_eq(request.withCredentials, true)
  request.responseType = 2.7
  request.timeout = 30.9
  request.withCredentials = nil
  expect_eq(request.responseType, 2)
  expect_eq(request.timeout, 30)
  expect_eq(request.withCredentials, false)
end)

test("a URL ending in .json reads the response as JSON, .json alone does not", function()
  local request = cc.XMLHttpRequest:new()
  request:open("get", ".json")
  expect_eq(request.responseType, 0)
  expect_eq(request.response, "")
  expect_eq(request.readyState, 1)
  request:open("get", "list.json")
  expect_eq(request.responseType, 4)
  expect_eq(request.response, nil)
end)

test("a 200 keeps every byte, a later 404 changes status but not the body", function()
  local request, calls = new_request()
  request.responseType = 1
  fetch(request, calls, "GET", "/bytes")
  expect_eq(#calls, 1)
  expect_eq(calls[1].n, 1)
  expect_eq(calls[1][1], "")
  expect_eq(request.status, 200)
  expect_eq(request.readyState, 4)
  expect_eq(request.statusText:sub(1, 6), "200 OK")
  expect_eq(request.responseText, "a\0b\255")
  local bytes = request.response
  expect_eq(table.concat(bytes, ","), "97,0,98,255")
  expect_eq(request:getResponseHeader("Content-Type"):match("^ application/octet%-stream"), " application/octet-stream")
  expect_eq(request:getResponseHeader("content-type"), nil)
  expect(request:getAllResponseHeaders():find("Content-Length:  4\r\n", 1, true))

  fetch(request, calls, "GET", "/missing")
  expect_eq(#calls, 2)
  expect_eq(calls[2][1], "")
  expect_eq(request.status, 0)
  expect_eq(request.readyState, 1)
  expect_eq(request.responseText, "a\0b\255")
end)

test("bodies go with POST and PUT only, and headers stay for later sends", function()
  local request, calls = new_request()
  request:setRequestHeader("Accept", "a")
  request:setRequestHeader("Accept", "b")
  local cases = {
    {"GET", "x\0y", "GET", ""},
    {"POST", "x\0y", "POST", "x\0y"},
    {"PUT", "p\0\255", "PUT", "p\0\255"},
    {"GET", nil, "GET", ""},
    {"DELETE", "gone", "DELETE", ""},
  }
  for _, case in ipairs(cases) do
    fetch(request, calls, case[1], "/echo", case[2])
    local seen = echoed(request)
    expect_eq(seen.method, case[3])
    expect_eq(seen.body, case[4], case[1])
    expect_eq(seen.accept, "a,b")
  end
end)

test("a refused connection sets the error flag with status 0", function()
  local request, calls = new_request()
  request.responseType = 4
  request:open("GET", "http://127.0.0.1:" .. servers.refused .. "/x.json")
  request:send()
  expect(loopback.wait_until(function() return #calls == 1 end))
  expect_eq(request.status, 0)
  expect_eq(request.statusText, "")
  expect_eq(request.response, nil)
end)

test("an aborted send is never handled; abort, open and send hears only the new answer", function()
  local request, calls = new_request()
  request:open("GET", servers.http .. "/bytes")
  request:send()
  request:abort()
  expect_eq(request.readyState, 0)
  local witness, witnessCalls = new_request()
  fetch(witness, witnessCalls, "GET", "/bytes")
  loopback.settle()
  expect_eq(#calls, 0)
  expect_eq(request.readyState, 0)

  request:open("GET", servers.http .. "/echo")
  request:send()
  request:abort()
  request:open("POST", servers.http .. "/echo")
  request:send("new")
  expect(loopback.wait_until(function() return #calls == 1 end))
  loopback.settle()
  expect_eq(#calls, 1)
  expect_eq(echoed(request).method, "POST")
  expect_eq(echoed(request).body, "new")
end)

test("a request the script dropped in flight still calls its handler once", function()
  local calls = 0
  do
    local request = cc.XMLHttpRequest:new()
    request:registerScriptHandler(function() calls = calls + 1 end)
    request:open("GET", servers.http .. "/bytes")
    request:send()
  end
  collectgarbage("collect")
  collectgarbage("collect")
  expect(loopback.wait_until(function() return calls == 1 end))
  loopback.settle()
  expect_eq(calls, 1)
end)

test("the servers stop", function()
  loopback.stop()
end)
