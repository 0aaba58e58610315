-- What the module registration list and the launch openers leave for scripts.

test("the network and sound classes are in cc", function()
  for _, name in ipairs({"SimpleAudioEngine", "WebSocket", "XMLHttpRequest", "Downloader"}) do
    expect_eq(type(cc[name]), "table", name)
  end
  expect_eq(type(debug.getregistry()["cc.Downloader"]), "table")
end)

test("the socket modules are preloaded", function()
  expect_eq(type(package.preload["socket.core"]), "function")
  expect_eq(type(package.preload["mime.core"]), "function")
end)

test("the module tables of every registration exist", function()
  for _, name in ipairs({"cc", "ccs", "ccui", "ccexp", "sp", "gl"}) do
    expect_eq(type(_G[name]), "table", name)
  end
  expect_eq(type(cc.utils), "table")
  expect_eq(type(cc.DrawPrimitives), "table")
  expect_eq(type(cc.GLNode), "table")
  expect_eq(type(ccs.CustomGUIReader), "table")
end)

test("protobuf.c is registered", function()
  expect_eq(type(package.loaded["protobuf.c"]), "table")
end)

test("SteamManager is a global class of its own", function()
  expect_eq(type(SteamManager), "table")
  expect_eq(debug.getregistry()["SteamManager"] ~= nil, true)
end)
