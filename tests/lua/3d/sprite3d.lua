-- cc.Sprite3D from OBJ models, loaded now or in the background, and
-- cc.Bundle3D's triangle lists.
local handlers = require("handler_functions")
local wait_until = require("wait_frames").until_done

test("createAsync returns the class table and hands the loaded sprite to its function once", function()
  local calls = {}
  -- The sprite is autoreleased: a game keeps it by adding it to a scene.
  local function loaded(...)
    local sprite = ...
    calls[#calls + 1] = {n = select("#", ...), meshes = sprite and sprite:getMeshCount(), ...}
  end
  expect_eq(cc.Sprite3D:createAsync("cube.obj", loaded), cc.Sprite3D)
  expect(handlers.stored(loaded))
  expect(wait_until(function() return #calls > 0 end), "the model never arrived")
  for _ = 1, 5 do host.step(1) end
  expect_eq(#calls, 1)
  expect_eq(calls[1].n, 1)
  expect_eq(tolua.type(calls[1][1]), "cc.Sprite3D")
  expect_eq(calls[1].meshes, 1)
  expect(not handlers.stored(loaded), "the function is still kept")
end)

test("a model that does not load reaches the function as nil; the texture form loads too", function()
  local results = {}
  cc.Sprite3D:createAsync("missing.obj", function(sprite) results.missing = {sprite} end)
  cc.Sprite3D:createAsync("cube.obj", "white.png", function(sprite) results.textured = {sprite} end)
  expect(wait_until(function() return results.missing and results.textured end))
  expect_eq(results.missing[1], nil)
  expect_eq(tolua.type(results.textured[1]), "cc.Sprite3D")
end)

test("createAsync's count text", function()
  expect_error(function() cc.Sprite3D:createAsync("cube.obj") end,
               "cc.Sprite3D:createAsync has wrong number of arguments: 1, was expecting 3")
  local message = expect_error(function() cc.Sprite3D:createAsync({}, function() end) end)
  expect(message:sub(-#"was expecting 3") == "was expecting 3", message)
end)

test("setBlendFunc takes two factors or the generated table form", function()
  local sprite = cc.Sprite3D:create("cube.obj")
  expect_eq(sprite:setBlendFunc(770, 771), sprite)
  local blend = sprite:getBlendFunc()
  expect_eq(blend.src, 770)
  expect_eq(blend.dst, 771)
  expect_eq(sprite:setBlendFunc({src = 1, dst = 0}), sprite)
  expect_eq(sprite:getBlendFunc().src, 1)
  expect_eq(select("#", sprite:setBlendFunc("one", 771)), 0)
  expect_eq(sprite:getBlendFunc().src, 1)
  expect_error(function() sprite:setBlendFunc() end,
               "cc.Sprite3D:setBlendFunc has wrong number of arguments: 0, was expecting 1 \n")
  expect_error(function() sprite:setBlendFunc(5) end,
               "invalid arguments in function 'lua_engine_3d_Sprite3D_setBlendFunc'")
  expect_error(function() cc.Sprite3D.setBlendFunc(cc.Node:create(), 1, 2) end)
  expect_eq(cc.Sprite3D:create("missing.obj"), nil)
end)

test("getTrianglesList gives every triangle's vertices in file order", function()
  local list = cc.Bundle3D:getTrianglesList("four_triangles.obj")
  local order = {1, 2, 3, 4, 5, 6, 6, 1, 2, 3, 4, 5}
  expect_eq(#list, 12)
  for i, x in ipairs(order) do
    expect_eq(list[i].x, x, "vertex " .. i)
    expect_eq(list[i].y, 0)
    expect_eq(list[i].z, 0)
  end
  expect_eq(#cc.Bundle3D:getTrianglesList("cube.obj"), 36)
  expect_eq(#cc.Bundle3D:getTrianglesList("missing.obj"), 0)
  expect_error(function() cc.Bundle3D:getTrianglesList({}) end,
               "invalid arguments in function 'lua_engine_3d_Bundle3D_getTrianglesList'")
  expect_error(function() cc.Bundle3D:getTrianglesList() end,
               "cc.Bundle3D:getTrianglesList has wrong number of arguments: 0, was expecting 1\n ")
end)
