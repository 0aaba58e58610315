-- Sprites from files, rectangles and polygons, batch nodes, textures and
-- layer multiplexers.

test("a sprite is made from a file, a file and a rectangle, or nothing", function()
  local sprite = cc.Sprite:create("tile.png")
  expect_eq(sprite:getContentSize().width, 8)
  expect_eq(sprite:getContentSize().height, 4)
  local part = cc.Sprite:create("tile.png", {x = 1, y = 1, width = 2, height = 3})
  expect_eq(part:getContentSize().width, 2)
  expect_eq(part:getContentSize().height, 3)
  expect_eq(cc.Sprite:create():getContentSize().width, 0)
  expect_eq(cc.Sprite:create("missing.png"), nil)
  expect_error(function() cc.Sprite:create({x = 0}) end,
               "cc.Sprite:create has wrong number of arguments: 1, was expecting 2")
  expect_error(function() cc.Sprite:create("tile.png", 5) end,
               "cc.Sprite:create has wrong number of arguments: 2, was expecting 2")
end)

test("a polygon argument that is no polygon raises", function()
  local sprite = cc.Sprite:create()
  expect_error(function() sprite:initWithPolygon(nil) end,
               "invalid arguments in function 'lua_engine_Sprite_initWithPolygon'")
  expect_error(function() sprite:setPolygonInfo(sprite) end,
               "invalid arguments in function 'lua_engine_Sprite_setPolygonInfo'")
  expect_error(function() sprite:setPolygonInfo() end,
               "cc.Sprite:setPolygonInfo has wrong number of arguments: 0, was expecting 1 \n")
end)

test("a batch node gives its sprites in order and keeps no reference", function()
  local batch = cc.SpriteBatchNode:create("tile.png")
  local sprites = {cc.Sprite:create(), cc.Sprite:create(), cc.Sprite:create()}
  for _, s in ipairs(sprites) do batch:addChild(s) end
  local counts = {}
  for i, s in ipairs(sprites) do counts[i] = s:getReferenceCount() end
  for _ = 1, 2 do
    local found = batch:getDescendants()
    expect_eq(#found, 3)
    for i, s in ipairs(sprites) do expect(rawequal(found[i], s), "sprite " .. i) end
  end
  for i, s in ipairs(sprites) do expect_eq(s:getReferenceCount(), counts[i]) end
  expect_eq(#cc.SpriteBatchNode:create("tile.png"):getDescendants(), 0)
  expect_eq(batch:getTexture():getPixelsWide(), 8)
end)

test("texture parameters take four numbers", function()
  local texture = cc.Sprite:create("tile.png"):getTexture()
  expect_eq(texture:getPixelsHigh(), 4)
  expect(rawequal(texture, cc.Sprite:create("tile.png"):getTexture()), "one texture per file")
  expect_eq(select("#", texture:setTexParameters(9728, 9728, 10497, 10497)), 0)
  expect_error(function() texture:setTexParameters(9729, 9729, 33071) end,
               "'setTexParameters' function of Texture2D wrong number of arguments: 3, was expecting 4\n")
end)

test("a multiplexer shows one of its layers", function()
  local first, second = cc.Layer:create(), cc.LayerColor:create({r = 1, g = 2, b = 3, a = 4}, 5, 6)
  local multiplex = cc.LayerMultiplex:create(first, 5, second)
  expect(rawequal(multiplex:getChildren()[1], first))
  multiplex:switchTo(1)
  expect_eq(multiplex:getChildrenCount(), 1)
  expect(rawequal(multiplex:getChildren()[1], second))
  expect_eq(second:getContentSize().width, 5)
  expect_error(function() cc.LayerMultiplex:create() end,
               "cc.LayerMultiplex:create has wrong number of arguments: 0, was expecting 1\n")
  expect_error(function() cc.LayerMultiplex:create(first, io.stdout) end, "error in tolua_engine_LayerMultiplex_create \n")
end)
