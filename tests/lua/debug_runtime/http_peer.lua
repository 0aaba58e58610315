-- Starts http_server.py beside the tests on a free port of 127.0.0.1;
-- peer.url(path) is a URL on it, peer.stop() ends it.
local peer = {}
local pipe = assert(io.popen("exec python3 http_server.py", "r"))
local port = assert(tonumber(pipe:read("*l")), "the HTTP peer did not start")
local base = "http://127.0.0.1:" .. port

function peer.url(path)
  return base .. path
end

function peer.stop()
  host.http(base .. "/quit", 0)
  pipe:close()
end

return peer
