-- Tile maps of both families, read from a .tmx file with CSV, base64,
-- base64+zlib and base64+gzip layers.

local VERTICAL = 1073741824

test("a map and its layers are read", function()
  expect_eq(cc.TMXTiledMap:create("missing.tmx"), nil)
  expect_eq(cc.TMXTiledMap:create("broken.tmx"), nil, "too few GIDs")
  local map = cc.TMXTiledMap:create("map.tmx")
  expect_eq(map:getMapSize().width, 2)
  expect_eq(map:getTileSize().width, 16)
  expect_eq(map:getLayer("nowhere"), nil)
  local cases = {
    {"csv", {x = 0, y = 0}, 1, 0}, {"csv", {x = 1, y = 0}, 2, VERTICAL}, {"csv", {x = 1, y = 1}, 3, 0},
    {"b64", {x = 0, y = 0}, 3, 0}, {"b64", {x = 1, y = 1}, 2, 0},
    {"zlib", {x = 1, y = 0}, 2, 0},
    {"gzip", {x = 2, y = 0}, 3, 0}, {"gzip", {x = 3, y = 0}, 0, 0},
  }
  for i, c in ipairs(cases) do
    local layer = map:getLayer(c[1])
    local gid, flags = layer:getTileGIDAt(c[2], 0)
    expect_eq(gid, c[3], "case " .. i)
    expect_eq(flags, c[4], "flags of case " .. i)
  end
  local gid, none = map:getLayer("csv"):getTileGIDAt({x = 1, y = 0})
  expect_eq(gid, 2)
  expect_eq(none, 0)
end)

test("tile properties, counts and bad arguments", function()
  local map = cc.TMXTiledMap:create("map.tmx")
  expect_eq(map:getPropertiesForGID(2).kind, "wall")
  expect_eq(map:getPropertiesForGID(3), nil)
  expect_eq(select("#", map:getPropertiesForGID("x")), 0)
  local layer = map:getLayer("csv")
  expect_eq(select("#", layer:getTileGIDAt(5)), 0)
  expect_error(function() layer:getTileGIDAt() end,
               "cc.TMXLayer:getTileGIDAt has wrong number of arguments: 0, was expecting 1 \n")
  expect_error(function() map:getPropertiesForGID() end,
               "cc.TMXTiledMap:getPropertiesForGID has wrong number of arguments: 0, was expecting 1 \n")
end)

test("setTiles copies width x height GIDs", function()
  local layer = cc.TMXTiledMap:create("map.tmx"):getLayer("csv")
  expect_error(function() layer:setTiles({}) end, "Table's len equal 0")
  expect_error(function() layer:setTiles(12) end, "Table's len equal 0")
  local gids = {1, "x", 2}
  expect(rawequal(layer:setTiles(gids), layer))
  gids[1] = 3
  local at = function(x, y) return (layer:getTileGIDAt({x = x, y = y})) end
  expect_eq(at(0, 0), 1)
  expect_eq(at(1, 0), 0)
  expect_eq(at(0, 1), 2)
  expect_eq(at(1, 1), 0, "past the table")
  layer:setTiles({-1, 4, 5, 6, 7, 8})
  local gid, flags = layer:getTileGIDAt({x = 0, y = 0}, 0)
  expect_eq(gid, 536870911, "-1 keeps its low 32 bits")
  expect_eq(flags, 3758096384)
  expect_eq(at(1, 1), 6, "elements past the layer are left out")
end)

test("the experimental family reads the same map", function()
  local map = ccexp.TMXTiledMap:create("map.tmx")
  expect_eq(ccexp.TMXTiledMap:create("missing.tmx"), nil)
  local gid, flags = map:getLayer("csv"):getTileGIDAt({x = 1, y = 0}, 0)
  expect_eq(gid, 2)
  expect_eq(flags, VERTICAL)
  expect_eq(select(2, map:getLayer("gzip"):getTileGIDAt({x = 0, y = 0})), 0)
  expect_error(function() map:getLayer("csv"):getTileGIDAt(1, 2, 3) end,
               "ccexp.TMXLayer:getTileGIDAt has wrong number of arguments: 3, was expecting 1 \n")
end)
