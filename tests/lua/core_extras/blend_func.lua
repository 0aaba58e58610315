-- setBlendFunc of the eight classes that blend: two numbers, or the
-- generated form with one table.

local classes = {
  {"cc.Sprite", "Sprite", function() return cc.Sprite:create() end},
  {"cc.SpriteBatchNode", "SpriteBatchNode", function() return cc.SpriteBatchNode:create("tile.png") end},
  {"cc.MotionStreak", "MotionStreak", function() return cc.MotionStreak:create(1, 2, 3, {r = 1, g = 2, b = 3}, "tile.png") end},
  {"cc.AtlasNode", "AtlasNode", function() return cc.AtlasNode:create("tile.png", 2, 2, 4) end},
  {"cc.ParticleBatchNode", "ParticleBatchNode", function() return cc.ParticleBatchNode:create("tile.png") end},
  {"cc.LayerColor", "LayerColor", function() return cc.LayerColor:create() end},
  {"cc.ParticleSystem", "ParticleSystem", function() return cc.ParticleSystemQuad:createWithTotalParticles(10) end},
  {"cc.DrawNode", "DrawNode", function() return cc.DrawNode:create() end},
}

for _, c in ipairs(classes) do
  local luaType, short, make = c[1], c[2], c[3]
  test(luaType .. ":setBlendFunc takes two numbers or one table", function()
    local object = make()
    expect(object, "made")
    expect_eq(select("#", object:setBlendFunc(770, 771)), 0, "the two-number form gives nothing")
    local blend = object:getBlendFunc()
    expect_eq(blend.src, 770)
    expect_eq(blend.dst, 771)

    expect(rawequal(object:setBlendFunc({src = 1, dst = 0}), object), "the table form returns self")
    expect_eq(object:getBlendFunc().src, 1)
    expect_eq(object:getBlendFunc().dst, 0)

    object:setBlendFunc(5, "x")
    expect_eq(object:getBlendFunc().src, 1, "a factor that is no number changes nothing")

    expect_error(function() object:setBlendFunc() end,
                 luaType .. ":setBlendFunc has wrong number of arguments: 0, was expecting 1 \n")
    expect_error(function() object:setBlendFunc(5) end,
                 "invalid arguments in function 'lua_engine_" .. short .. "_setBlendFunc'")
  end)
end
