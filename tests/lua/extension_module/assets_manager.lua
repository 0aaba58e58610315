-- Assets managers that download from a loopback server.

local server = require("file_server")
local fresh_scene = require("fresh_scene")

local package_text = string.rep("0123456789", 50000)
local manifest = '{"version": "2", "packageUrl": "%s", "assets": {"a.txt": {}, "../escape.txt": {}}}'

test("an assets manager reports percents up to 100 to its progress handler, then success; a refused port is a network error", function()
  local scene = fresh_scene()
  local files = server.start({["version.txt"] = "2", ["package.zip"] = package_text})
  local storage = server.temp_dir()
  local manager = cc.AssetsManager:create(files.url("package.zip"), files.url("version.txt"), storage)
  scene:addChild(manager)
  local percents, errors = {}, {}
  manager:setDelegate(function(percent) percents[#percents + 1] = percent end, 0)
  manager:setDelegate(function(code) errors[#errors + 1] = code end, 2)
  manager:update()
  expect(server.wait(function() return manager:getVersion() == "2" end), "the package arrived")
  expect(#percents > 0)
  expect_eq(percents[#percents], 100)
  for i = 2, #percents do expect(percents[i] >= percents[i - 1], "percents rise") end
  expect_eq(#errors, 0, "success calls neither")
  local file = assert(io.open(storage .. "/package.zip", "rb"))
  expect_eq(#file:read("*a"), #package_text)
  file:close()

  manager:update()
  expect(server.wait(function() return #errors > 0 end))
  expect_eq(errors[1], 2, "the same version again is no new version")

  local refused = cc.AssetsManager:create(files.url("package.zip"), server.refused_url(), storage)
  scene:addChild(refused)
  local codes = {}
  refused:setDelegate(function(code) codes[#codes + 1] = code end, 2)
  refused:update()
  expect(server.wait(function() return #codes > 0 end))
  expect_eq(codes[1], 1)
  manager:removeFromParent()
  refused:removeFromParent()
  files.stop()
  os.execute("rm -rf '" .. storage .. "'")
end)

test("an assets manager fetches over http only: a file:// version file is a network error and nothing is copied", function()
  local scene = fresh_scene()
  local storage = server.temp_dir()
  local local_file = storage .. "/version-on-disk.txt"
  local f = assert(io.open(local_file, "wb"))
  f:write("9")
  f:close()
  local manager = cc.AssetsManager:create("file://" .. local_file, "file://" .. local_file, storage)
  scene:addChild(manager)
  local codes = {}
  manager:setDelegate(function(code) codes[#codes + 1] = code end, 2)
  manager:update()
  expect(server.wait(function() return #codes > 0 end))
  expect_eq(codes[1], 1, "a network error")
  expect(manager:getVersion() ~= "9", "the local file was not read")
  manager:removeFromParent()
  os.execute("rm -rf '" .. storage .. "'")
end)

test("a manager whose delegate a script replaced, or that goes mid-download, calls nothing", function()
  local scene = fresh_scene()
  local files = server.start({["version.txt"] = "3", ["package.zip"] = package_text})
  local storage = server.temp_dir()
  local called = false
  local manager = cc.AssetsManager:create(files.url("package.zip"), files.url("version.txt"), storage)
  scene:addChild(manager)
  manager:setDelegate(function() called = true end, 0)
  manager:setUserObject(nil)
  manager:update()
  expect(server.wait(function() return manager:getVersion() == "3" end))
  expect(not called)

  local going = cc.AssetsManager:create(files.url("package.zip"), files.url("version.txt"), storage .. "/other")
  going:setDelegate(function() called = true end, 0)
  going:update()
  going = nil
  for _ = 1, 10 do host.step(1) end
  expect(not called, "the manager went with its download")
  files.stop()
  os.execute("rm -rf '" .. storage .. "'")
end)

test("an ex manager's listener gets its events as cc.EventAssetsManagerEx; assets stay in storage", function()
  fresh_scene()
  local files = server.start({["a.txt"] = "alpha"})
  local manifests = server.start({["project.manifest"] = string.format(manifest, files.url(""))})
  local storage = server.temp_dir()
  local manager = cc.AssetsManagerEx:create(manifests.url("project.manifest"), storage)
  manager:retain()  -- no node holds it
  local events = {}
  local listener = cc.EventListenerAssetsManagerEx:create(manager, function(...)
    local event = ...
    events[#events + 1] = {n = select("#", ...), type = tolua.type(event), code = event:getEventCode()}
  end)
  expect_eq(tolua.type(listener), "cc.EventListenerAssetsManagerEx")
  local dispatcher = cc.Director:getInstance():getEventDispatcher()
  dispatcher:addEventListenerWithFixedPriority(listener, 1)
  manager:update()
  server.wait(function() return #events > 0 and events[#events].code == 5 end)
  local codes = {}
  for i, e in ipairs(events) do codes[i] = e.code end
  expect_eq(table.concat(codes, " "), "4 3 3 5", "an asset, progress, then the end")
  expect_eq(events[1].n, 1)
  expect_eq(events[1].type, "cc.EventAssetsManagerEx")
  local file = assert(io.open(storage .. "/a.txt", "rb"))
  expect_eq(file:read("*a"), "alpha")
  file:close()
  expect(io.open(storage .. "/../escape.txt") == nil, "a name that leaves storage is not fetched")
  expect_eq(manager:getLocalManifest():getVersion(), "2")
  dispatcher:removeEventListener(listener)
  manager:release()
  files.stop()
  manifests.stop()
  os.execute("rm -rf '" .. storage .. "'")
end)
