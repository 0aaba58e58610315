-- The package preload entries: every module comes from the preload table,
-- with nothing on the search paths.
package.path = ""
package.cpath = ""

local here = debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$") or "."

test("string.pack appears only with require \"pack\"", function()
  expect_eq(string.pack, nil)
  expect_eq(string.unpack, nil)
  expect_eq(require("pack"), true)
  expect_eq(type(string.pack), "function")
  expect_eq(type(string.unpack), "function")
end)

local modules = {"zlib", "pack", "lfs", "lsqlite3", "socket.core", "mime.core"}
local socket_scripts = {
  "ltn12", "mime", "socket", "socket.ftp", "socket.headers", "socket.http", "socket.mbox",
  "socket.smtp", "socket.tp", "socket.url",
}

test("the preload table holds the modules and the socket scripts", function()
  local names = {}
  for name in pairs(package.preload) do names[#names + 1] = name end
  table.sort(names)
  local expected = {}
  for _, list in ipairs({modules, socket_scripts}) do
    for _, name in ipairs(list) do expected[#expected + 1] = name end
  end
  table.sort(expected)
  expect_eq(table.concat(names, " "), table.concat(expected, " "))
  for _, name in ipairs(modules) do
    local opener = package.preload[name]
    expect_eq(debug.getinfo(opener, "S").what, "C", name)
    expect_eq(debug.getupvalue(opener, 1), nil, name .. " has no upvalues")
  end
end)

test("every entry loads", function()
  for _, list in ipairs({modules, socket_scripts}) do
    for _, name in ipairs(list) do
      local ok, result = pcall(require, name)
      expect(ok, name .. ": " .. tostring(result))
      expect(result ~= nil, name)
      expect_eq(package.loaded[name], result, name .. " is cached")
    end
  end
end)

test("zlib deflates and inflates", function()
  local zlib = require "zlib"
  local text = string.rep("a game save, ", 200)
  local deflated = zlib.deflate()(text, "finish")
  expect(#deflated < #text / 10, "compressed")
  expect_eq(zlib.inflate()(deflated), text)
end)

test("lfs reads the working folder and walks a folder", function()
  local lfs = require "lfs"
  local tree = here .. "/fixtures/tree"
  local found = {}
  local function walk(folder, prefix)
    for entry in lfs.dir(folder) do
      if entry ~= "." and entry ~= ".." then
        local path = folder .. "/" .. entry
        if lfs.attributes(path, "mode") == "directory" then
          walk(path, prefix .. entry .. "/")
        else
          found[#found + 1] = prefix .. entry
        end
      end
    end
  end
  walk(tree, "")
  table.sort(found)
  expect_eq(table.concat(found, " "), "a.txt sub/b.txt")

  local start = lfs.currentdir()
  expect(lfs.chdir(tree))
  local inside = lfs.currentdir()
  expect(lfs.chdir(start))
  expect_eq(inside:sub(-#"/fixtures/tree"), "/fixtures/tree")
  expect_eq(lfs.currentdir(), start)
end)

test("a loopback connection exchanges lines", function()
  local socket = require "socket"
  local server = assert(socket.bind("127.0.0.1", 0))
  server:settimeout(5)
  local _, port = server:getsockname()
  local client = assert(socket.connect("127.0.0.1", tonumber(port)))
  client:settimeout(5)
  local peer = assert(server:accept())
  peer:settimeout(5)
  expect(client:send("hello\n"))
  expect_eq(peer:receive("*l"), "hello")
  expect(peer:send("welcome\n"))
  expect_eq(client:receive("*l"), "welcome")
  client:close()
  peer:close()
  server:close()
end)

test("the socket scripts work over their native cores", function()
  local parsed = require("socket.url").parse("http://player@example.com:8080/save/slot?n=1#top")
  expect_eq(parsed.scheme, "http")
  expect_eq(parsed.user, "player")
  expect_eq(parsed.host, "example.com")
  expect_eq(parsed.port, "8080")
  expect_eq(parsed.path, "/save/slot")
  expect_eq(parsed.query, "n=1")
  expect_eq(parsed.fragment, "top")
  expect_eq((require("mime").b64("hello")), "aGVsbG8=")
  local ltn12 = require "ltn12"
  local sink, chunks = ltn12.sink.table()
  ltn12.pump.all(ltn12.source.string("abc"), sink)
  expect_eq(table.concat(chunks), "abc")
  local err = expect_error(function() require("socket.url").absolute(nil, nil) end)
  expect(err:find("socket/url.lua", 1, true), "errors name the script: " .. err)
end)
