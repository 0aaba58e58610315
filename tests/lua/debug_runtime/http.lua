-- HTTP requests on threads of their own, against a peer on 127.0.0.1.

local peer = require("http_peer")

local GET, POST = 0, 1
local COMPLETED, CANCELLED, FAILED = 3, 4, 5

-- The echo's body: the method, the user agent, then what was sent.
local function echoed(result)
  local method, agent, sent = result.body:match("^(%u+)\n([^\n]*)\n(.*)%z$")
  return method, agent, sent
end

test("form values go as an escaped body in key order, every pair ending with '&'", function()
  local cases = {
    {{b = "2", a = "1"}, "a=1&b=2&"},
    {{q = "a b&c"}, "q=a%20b%26c&"},
    {{}, ""},
    {nil, ""},
  }
  for i, case in ipairs(cases) do
    local result = host.http(peer.url("/echo"), POST, case[1])
    expect_eq(result.state, COMPLETED, i)
    expect_eq(result.status, 200, i)
    expect_eq(result.success, 1, i)
    expect_eq(result.failure, 0, i)
    local method, agent, sent = echoed(result)
    expect_eq(method, "POST", i)
    expect_eq(agent, "libcurl", i)
    expect_eq(sent, case[2], i)
  end
end)

test("an HTTP error status is a completed transfer", function()
  local result = host.http(peer.url("/missing"), GET)
  expect_eq(result.state, COMPLETED)
  expect_eq(result.status, 404)
  expect_eq(result.curl, 0)
  expect_eq(result.success, 1)
  expect_eq(result.failure, 0)
  expect(result.headers:find("^HTTP/1%.%d 404") ~= nil, result.headers)
  expect(result.headers:find("Content%-Length: 8\r\n") ~= nil, result.headers)
end)

test("a large body arrives whole, a zero byte after it", function()
  local result = host.http(peer.url("/big"), GET)
  expect_eq(result.state, COMPLETED)
  expect_eq(result.length, 100000)
  expect_eq(#result.body, 100001)
  expect_eq(result.body:byte(-1), 0)
  expect_eq(result.body:sub(1, 3), "abc")
  expect_eq(result.body:sub(99998, 100000), string.char(97 + 99997 % 26, 97 + 99998 % 26, 97 + 99999 % 26))
  expect(not result.body:sub(1, 100000):find("%z"))
end)

test("a refused connection fails with libcurl's result 7", function()
  -- A port of 127.0.0.1 that was free a moment ago and has no listener.
  local socket = require("socket.core")
  local probe = assert(socket.tcp())
  assert(probe:bind("127.0.0.1", 0))
  local _, port = probe:getsockname()
  probe:close()
  local result = host.http("http://127.0.0.1:" .. port .. "/", GET)
  expect_eq(result.state, FAILED)
  expect_eq(result.curl, 7)
  expect_eq(result.success, 0)
  expect_eq(result.failure, 1)
  expect_eq(result.length, 0)
  expect_eq(result.body, "")
end)

test("abandoned before the start, a request is cancelled and nobody is told", function()
  local result = host.http(peer.url("/echo"), POST, {a = "1"}, "before")
  expect_eq(result.state, CANCELLED)
  expect_eq(result.success + result.failure, 0)
end)

test("abandoned during a slow response, the transfer is aborted and the watcher is not called", function()
  local result = host.http(peer.url("/slow"), GET, nil, true)
  expect_eq(result.state, FAILED)
  expect_eq(result.curl, 42)
  expect_eq(result.success, 0)
  expect_eq(result.failure, 0)
  expect_eq(result.status, 0)
end)

test("the peer still answers after the aborted transfer", function()
  host.step(2)
  expect_eq(host.http(peer.url("/missing"), GET).status, 404)
  peer.stop()
end)
