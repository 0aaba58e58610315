-- The console's "sendrequest" as an IDE speaks it, on a started debugger.
local peer = require("debugger_peer")
local cjson = require("cjson")
local lfs = require("lfs")

-- An index file that holds no object loads as an empty index.
local root = peer.start(true, {"-search-path", "S1;S2"}, false, function(folder)
  lfs.mkdir(folder .. "/writable")
  lfs.mkdir(folder .. "/writable/debugruntime")
  peer.write_file(folder .. "/writable/debugruntime/fileinfo_debug.json", "[1,2]")
end)
local client = peer.console()

test("begin appends the entry's folder, the project folder and the search paths", function()
  local paths = cc.FileUtils:getInstance():getSearchPaths()
  local n = #paths
  expect_eq(paths[n - 3], root)
  expect_eq(paths[n - 2], root .. "/")
  expect_eq(paths[n - 1], "S1")
  expect_eq(paths[n], "S2")
end)

test("getversion and getplatform answer frames of the exact length", function()
  local json, frame = peer.request(client, '{"cmd":"getversion","seq":1}')
  expect_eq(frame, '\1' .. '62:{"cmd":"getversion","seq":1,"body":{"version":"2.0"},"code":0}')
  expect_eq(#json, 62)
  json, frame = peer.request(client, '{"cmd":"getplatform","seq":7}')
  expect_eq(frame:sub(1, 4), "\1" .. "66:")
  expect_eq(json, '{"cmd":"getplatform","seq":7,"body":{"platform":"WIN32"},"code":0}')
end)

test("each command answers its body and code; seq keeps its type", function()
  local address = cjson.decode((peer.request(client, '{"cmd":"getIP"}'))).body.IP
  expect(address:match("^%d+%.%d+%.%d+%.%d+$") ~= nil, address)
  local cases = {
    {'{"cmd":"getversion","seq":"s"}', '{"cmd":"getversion","seq":"s","body":{"version":"2.0"},"code":0}'},
    {'{"cmd":"getversion","seq":{"a":1}}', '{"cmd":"getversion","seq":{"a":1},"body":{"version":"2.0"},"code":0}'},
    {'{"cmd":"getversion"}', '{"cmd":"getversion","body":{"version":"2.0"},"code":0}'},
    {'{"cmd":"GETVERSION","seq":2}', '{"cmd":"GETVERSION","seq":2}'},
    {'{"cmd":"getEntryFile"}', '{"cmd":"getEntryFile"}'},
    {'{"cmd":"getEntryfile"}', '{"cmd":"getEntryfile","body":{"entryfile":""},"code":0}'},
    {'{"cmd":"getIP"}', '{"cmd":"getIP","body":{"IP":"' .. address .. '"},"code":0}'},
    {'{"cmd":"usewritablepath"}', '{"cmd":"usewritablepath","code":0}'},
    {'{"cmd":"start-logic","seq":3}', '{"cmd":"start-logic","seq":3}'},
    {'{"cmd":"clearcompile"}', '{"cmd":"clearcompile"}'},
    {'{"cmd":"precompile"}', '{"cmd":"precompile"}'},
    {'{"cmd":"reload"}', '{"cmd":"reload"}'},
    {'{"cmd":"workdir","path":"D:/game/"}', '{"cmd":"workdir","body":{"path":"D:/game/"},"code":0}'},
    {'{"cmd":"workdir","path":5}', '{"cmd":"workdir","code":0}'},
    {'{"cmd":"writablePath"}', '{"cmd":"writablePath","code":0}'},
    {'{"cmd":"remove","files":"a"}', '{"cmd":"remove","code":0}'},
    {'{"cmd":"getfileinfo"}', '{"cmd":"getfileinfo","body":{},"code":0}'},
    {'{"cmd":"shutdownapp","seq":9}', '{"cmd":"shutdownapp","seq":9}'},
    {'[1,2]', '{"code":1,"error":"malformed request"}'},
    {'not json', '{"code":1,"error":"malformed request"}'},
    {'{"cmd":7}', '{"code":1,"error":"malformed request"}'},
  }
  for _, case in ipairs(cases) do
    expect_eq(peer.request(client, case[1]), case[2], case[1])
  end
  expect_eq(cc.FileUtils:getInstance():getDefaultResourceRootPath(), "D:/game/")
end)

test("a request without cmd gets no reply", function()
  assert(client:send('sendrequest {"seq":1}\n'))
  expect_eq(peer.request(client, '{"cmd":"getplatform"}'),
    '{"cmd":"getplatform","body":{"platform":"WIN32"},"code":0}')
end)

test("remove answers missing files and refused names, and drops the removed ones", function()
  local folder = peer.upload_folder
  peer.write_file(folder .. "a.lua", "a")
  peer.write_file(root .. "/writable/outside.lua", "keep")
  local json = peer.request(client,
    '{"cmd":"remove","files":["a.lua","b.lua",3,"../outside.lua","..","x/../../outside.lua"]}')
  expect_eq(json, '{"cmd":"remove","body":{"b.lua":1,"../outside.lua":2,"..":2,"x/../../outside.lua":2},"code":0}')
  expect_eq(peer.read_file(folder .. "a.lua"), nil)
  expect_eq(peer.read_file(root .. "/writable/outside.lua"), "keep")
end)

test("an index that was no object is saved as an empty one", function()
  host.step(160)
  expect_eq(peer.read_file(peer.upload_folder .. "fileinfo_debug.json"), "{}")
end)

test("shutdown with a client connected stops the console", function()
  host.debug_runtime("shutdown")
  local socket = require("socket")
  expect_eq(socket.connect("127.0.0.1", peer.ports.console), nil)
  expect_eq(socket.connect("127.0.0.1", peer.ports.upload), nil)
  client:close()
end)
