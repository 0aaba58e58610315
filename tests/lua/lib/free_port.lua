-- A TCP port of 127.0.0.1 that nothing listens on: the system picks it for a
-- socket that is closed again at once.
local socket = require("socket")

return function()
  local server = assert(socket.bind("127.0.0.1", 0))
  local _, port = server:getsockname()
  server:close()
  return tonumber(port)
end
