-- Frame-stepping waits for work that finishes on another thread.
local socket = require("socket")

return {
  -- Steps frames until done() holds, for at most five seconds; true when it held.
  until_done = function(done)
    local deadline = socket.gettime() + 5
    while socket.gettime() < deadline do
      host.step(1)
      if done() then return true end
      socket.sleep(0.005)
    end
    return false
  end,
  -- Checks done() before each of at most `frames` frames, and once after them.
  within_frames = function(frames, done)
    for _ = 1, frames do
      if done() then return true end
      host.step(1)
      socket.select(nil, nil, 0.005)
    end
    return done()
  end,
}
