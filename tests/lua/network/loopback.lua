-- The loopback servers of the network tests, and a bounded wait on them.
local socket = require("socket.core")

local loopback = {}

local servers

-- Starts the servers once per test file; their process ends with the file's.
function loopback.start()
  if servers then return servers end
  local pipe = assert(io.popen("exec python3 loopback_servers.py"))
  local pid, http, ws, refused = pipe:read("*l"):match("^(%d+) (%d+) (%d+) (%d+)$")
  assert(pid, "the loopback servers did not start")
  servers = {
    pid = pid,
    pipe = pipe,
    http = "http://127.0.0.1:" .. http,
    ws = "ws://127.0.0.1:" .. ws,
    refused = refused,
  }
  return servers
end

function loopback.stop()
  if not servers then return end
  os.execute("kill " .. servers.pid)
  servers.pipe:close()
  servers = nil
end

-- Steps frames until `done()` holds, for at most ten seconds; true when it held.
function loopback.wait_until(done)
  for _ = 1, 2000 do
    host.step(1)
    if done() then return true end
    socket.sleep(0.005)
  end
  return false
end

-- Steps a fixed handful of frames over a short while: time for what should
-- not happen to show itself.
function loopback.settle()
  for _ = 1, 40 do
    host.step(1)
    socket.sleep(0.005)
  end
end

return loopback
