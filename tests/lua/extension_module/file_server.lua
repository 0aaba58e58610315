-- Starts file_server.py on a folder of files written here; server.url(name)
-- is a URL on it, server.stop() ends it.
local socket = require("socket.core")

local function temp_dir()
  local path = os.tmpname()
  os.remove(path)
  assert(os.execute("mkdir -p '" .. path .. "'") == 0)
  return path
end

local function write(path, text)
  local file = assert(io.open(path, "wb"))
  file:write(text)
  file:close()
end

local server = {temp_dir = temp_dir, write = write}

function server.start(files)
  local root = temp_dir()
  for name, text in pairs(files) do write(root .. "/" .. name, text) end
  local pipe = assert(io.popen("exec python3 file_server.py '" .. root .. "'", "r"))
  local port = assert(tonumber(pipe:read("*l")), "the file server did not start")
  local pid = assert(tonumber(pipe:read("*l")))
  return {
    url = function(name) return "http://127.0.0.1:" .. port .. "/" .. name end,
    stop = function()
      os.execute("kill " .. pid)
      pipe:close()
      os.execute("rm -rf '" .. root .. "'")
    end,
  }
end

-- A port of 127.0.0.1 that was free a moment ago and has no listener.
function server.refused_url()
  local probe = assert(socket.tcp())
  assert(probe:bind("127.0.0.1", 0))
  local _, port = probe:getsockname()
  probe:close()
  return "http://127.0.0.1:" .. port .. "/none"
end

-- Steps frames until done() is true, for at most about ten seconds.
function server.wait(done)
  for _ = 1, 1000 do
    if done() then return true end
    socket.sleep(0.01)
    host.step(1)
  end
  return done()
end

return server
