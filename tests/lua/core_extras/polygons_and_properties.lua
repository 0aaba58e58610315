-- Properties files, polygon generation and polygon infos, which Lua owns.

local function collect()
  collectgarbage()
  collectgarbage()
end

test("a properties file is read into namespaces", function()
  collect()
  local before = host.live().properties
  local properties = cc.Properties:createNonRefCounted("settings.properties")
  expect_eq(tolua.type(properties), "cc.Properties")
  local box = properties:getNamespace("box")
  expect_eq(box:getNamespace(), "material")
  expect_eq(box:getString("name"), "crate")
  expect_eq(box:getString("absent"), nil)
  expect_eq(box:getNamespace("pass", true):getString("shader"), "flat")
  expect_eq(host.live().properties, before + 4)
  box = nil
  properties = nil
  collect()
  expect_eq(host.live().properties, before, "collected once, with its namespaces")
  expect_eq(cc.Properties:createNonRefCounted("missing.properties"), nil)
  expect_eq(cc.Properties:createNonRefCounted("unclosed.properties"), nil)
  expect_eq(host.live().properties, before)
  expect_error(function() cc.Properties:createNonRefCounted() end,
               "cc.Properties:createNonRefCounted has wrong number of arguments: 0, was expecting 1\n ")
  expect_error(function() cc.Properties:createNonRefCounted({}) end,
               "invalid arguments in function 'lua_engine_Properties_createNonRefCounted'")
end)

test("a polygon covers the opaque pixels", function()
  collect()
  local before = host.live().polygons
  local whole = cc.AutoPolygon:generatePolygon("tile.png")
  expect_eq(whole.filename, "tile.png")
  expect_eq(whole.rect.width, 8)
  expect_eq(whole.rect.height, 4)
  expect_eq(whole:getTrianglesCount(), 2)
  local part = cc.AutoPolygon:generatePolygon("tile.png", {x = 0, y = 0, width = 2, height = 4}, 2, 0.5)
  expect_eq(part:getTrianglesCount(), 0, "no opaque pixel in the rectangle")
  expect_eq(cc.AutoPolygon:generatePolygon("missing.png"):getTrianglesCount(), 0)
  expect_eq(host.live().polygons, before + 3)
  whole, part = nil, nil
  collect()
  expect_eq(host.live().polygons, before)
  expect_error(function() cc.AutoPolygon:generatePolygon("tile.png", 5) end,
               "invalid arguments in function 'lua_engine_AutoPolygon_generatePolygon'")
  expect_error(function() cc.AutoPolygon:generatePolygon("tile.png", {}, 1, 1, 1) end,
               "cc.AutoPolygon:generatePolygon has wrong number of arguments: 5, was expecting 1\n ")
end)

test("polygon info fields, and a sprite made from a polygon", function()
  local info = cc.AutoPolygon:generatePolygon("tile.png")
  info.rect = 5
  local rect = info.rect
  expect_eq(rect.x + rect.y + rect.width + rect.height, 0, "a number sets the zero rectangle")
  info.rect = {x = 0, y = 0, width = 6, height = 3}
  info.filename = {}
  expect_eq(info.filename, "")
  info.filename = "tile.png"
  local sprite = cc.Sprite:create(info)
  expect_eq(tolua.type(sprite), "cc.Sprite")
  expect_eq(sprite:getContentSize().width, 6)
  expect_eq(sprite:initWithPolygon(info), true)
  expect(rawequal(sprite:setPolygonInfo(info), sprite))
  info.filename = "missing.png"
  expect_eq(sprite:initWithPolygon(info), false)
  expect_eq(cc.Sprite:create(info), nil)
end)
