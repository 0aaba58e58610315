-- A fresh folder for a test's files, and its removal with what it holds.
local lfs = require "lfs"

local M = {}

function M.make()
  local path = os.tmpname()
  os.remove(path)
  assert(lfs.mkdir(path))
  return path
end

function M.remove(path)
  for entry in lfs.dir(path) do
    if entry ~= "." and entry ~= ".." then os.remove(path .. "/" .. entry) end
  end
  lfs.rmdir(path)
end

return M
