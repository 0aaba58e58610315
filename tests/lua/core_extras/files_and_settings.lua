-- Whole-file reads and the settings store, which outlives the run.

local files = cc.FileUtils:getInstance()

test("a file is read as text or as bytes", function()
  expect_eq(files:getStringFromFile("missing.txt"), nil)
  expect_eq(files:getDataFromFile("missing.txt"), nil)
  expect_eq(files:getStringFromFile("zeros.bin"), "a", "text ends at the first zero byte")
  expect_eq(files:getDataFromFile("zeros.bin"), "a\0b\0c")
  expect_error(function() files:getDataFromFile() end,
               "cc.FileUtils:getDataFromFile has wrong number of arguments: 0, was expecting 1\n")
end)

-- The shell that io.popen starts is a child of this host.
local function host_program()
  local pipe = io.popen("readlink /proc/$PPID/exe")
  local path = pipe:read("*l")
  pipe:close()
  return path
end

test("a flushed setting is in the store's file and the next run reads it", function()
  local folder = os.tmpname()
  os.remove(folder)
  expect(os.execute("mkdir " .. folder) == 0)
  files:setWritablePath(folder .. "/")

  local store = cc.UserDefault:getInstance()
  expect(rawequal(store, cc.UserDefault:getInstance()), "one store")
  expect_error(function() cc.UserDefault:getInstance(1) end,
               "cc.UserDefault:getInstance has wrong number of arguments: 1, was expecting 0\n")
  store:setStringForKey("player", "ada <&> \"lovelace\"")
  store:setIntegerForKey("level", 7)
  store:setBoolForKey("sound", true)
  store:setDoubleForKey("ratio", 0.25)
  expect_eq(store:getIntegerForKey("level"), 7)
  expect_eq(store:getStringForKey("absent", "fallback"), "fallback")
  store:flush()
  local path = cc.UserDefault:getXMLFilePath()
  expect_eq(path, folder .. "/UserDefault.xml")
  expect(string.find(files:getStringFromFile(path), "lovelace", 1, true), "the file holds the value")

  local reader = folder .. "/read_settings.lua"
  local script = io.open(reader, "w")
  script:write(string.format([[
cc.FileUtils:getInstance():setWritablePath(%q)
test("the settings of the earlier run", function()
  local store = cc.UserDefault:getInstance()
  expect_eq(store:getStringForKey("player"), "ada <&> \"lovelace\"")
  expect_eq(store:getIntegerForKey("level"), 7)
  expect_eq(store:getBoolForKey("sound"), true)
  expect_eq(store:getDoubleForKey("ratio"), 0.25)
end)
]], folder .. "/"))
  script:close()
  local status = os.execute(host_program() .. " " .. reader .. " >/dev/null 2>&1")
  os.execute("rm -r " .. folder)
  expect_eq(status, 0, "the second run passes")
end)
