-- Steps frames until done() holds, for at most five seconds; true when it held.
local socket = require("socket")

return {
  until_done = function(done)
    local deadline = socket.gettime() + 5
    while socket.gettime() < deadline do
      host.step(1)
      if done() then return true end
      socket.sleep(0.005)
    end
    return false
  end,
}
