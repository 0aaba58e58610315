-- cc.Terrain from a 4 x 4 white height map: heights and normals sampled from it.
local function white(settings)
  settings = settings or {}
  settings._heightMapSrc = "white.png"
  return cc.Terrain:create(settings)
end

test("a white map stands at the map height, flat", function()
  local terrain = white()
  expect_eq(tolua.type(terrain), "cc.Terrain")
  expect_eq(select("#", terrain:getHeight(0, 0)), 1)
  expect_near(terrain:getHeight(0, 0), 2)
  local height, normal = terrain:getHeight(0, 0, {x = 9, y = 9, z = 9})
  expect_near(height, 2)
  expect_near(normal.x, 0)
  expect_near(normal.y, 1)
  expect_near(normal.z, 0)
  expect_eq(select("#", terrain:getHeight({x = 0.1, y = -0.1})), 1)
  expect_near(terrain:getHeight({x = 0.1, y = -0.1}), 2)
  expect_near(white({_mapHeight = 5}):getHeight(0, 0), 5)
  expect_eq(terrain:getMapWidth(), 4)
end)

test("getHeight's forms and its count text", function()
  local terrain = white()
  local expected = "cc.Terrain:getHeight has wrong number of arguments: 2, was expecting 2 \n"
  expect_error(function() terrain:getHeight({x = 0, y = 0}, nil) end, expected)
  expect_error(function() terrain:getHeight({x = 0, y = 0}, {}) end, expected)
  expect_error(function() terrain:getHeight() end,
               "cc.Terrain:getHeight has wrong number of arguments: 0, was expecting 2 \n")
end)

test("create reads a settings table and the crack-fix type", function()
  expect_eq(tolua.type(white({_chunkSize = {width = 8, height = 8}, _detailMaps = {{_detailMapSrc = "d.png"}}})),
            "cc.Terrain")
  expect_eq(tolua.type(cc.Terrain:create({_heightMapSrc = "white.png"}, 0)), "cc.Terrain")
  expect_eq(cc.Terrain:create({_heightMapSrc = "missing.png"}), nil)
  expect_eq(cc.Terrain:create({}), nil)
  expect_error(function() cc.Terrain:create(5) end, "invalid arguments in function 'lua_engine_3d_Terrain_create'")
  expect_error(function() cc.Terrain:create({}, "x") end,
               "invalid arguments in function 'lua_engine_3d_Terrain_create'")
  expect_error(function() cc.Terrain:create() end,
               "cc.Terrain:create has wrong number of arguments: 0, was expecting 1\n ")
end)
