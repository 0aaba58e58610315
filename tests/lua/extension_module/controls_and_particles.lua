-- Control event handlers by mask bit, and a 3D particle system's pool.

local function recorder()
  local calls = {}
  return calls, function(...) calls[#calls + 1] = {n = select("#", ...), ...} end
end

test("a handler registered for two bits stays on the second when the first is unregistered", function()
  local control = cc.Control:create()
  local calls, f = recorder()
  control:registerControlEventHandler(f, 3)
  control:unregisterControlEventHandler(1)
  control:sendActionsForControlEvents(2)
  expect_eq(#calls, 1)
  expect_eq(calls[1].n, 2)
  expect(rawequal(calls[1][1], control))
  expect_eq(calls[1][2], 2)
  control:sendActionsForControlEvents(1)
  expect_eq(#calls, 1, "bit 0 has none")
end)

test("two bits with two handlers each run once with the whole mask; bit 9 stores nothing", function()
  local control = cc.Control:create()
  local first, f = recorder()
  local second, g = recorder()
  control:registerControlEventHandler(f, 1)
  control:registerControlEventHandler(g, 256)
  control:sendActionsForControlEvents(257)
  expect_eq(#first, 1)
  expect_eq(#second, 1)
  expect_eq(first[1][2], 257)
  expect_eq(second[1][2], 257)
  local stored = require("handler_functions").stored
  local h = function() end
  control:registerControlEventHandler(h, 512)
  expect(not stored(h), "a mask with no bit in 0 to 8 keeps nothing")
end)

test("a particle pool's list is empty before start, the quota's untyped entries after, empty after stop", function()
  local scene = cc.Scene:create()
  cc.Director:getInstance():replaceScene(scene)
  host.step()
  local system = cc.ParticleSystem3D:create()
  scene:addChild(system)
  system:setParticleQuota(5)
  local pool = system:getParticlePool()
  expect_eq(tolua.type(pool), "cc.ParticlePool")
  local list = pool:getActiveDataList()
  expect_eq(type(list), "table")
  expect_eq(#list, 0)
  system:start()
  host.step(2)
  list = pool:getActiveDataList()
  expect_eq(#list, 5)
  for _, entry in ipairs(list) do expect_eq(type(entry), "userdata") end
  expect(list ~= pool:getActiveDataList(), "a new table each call")
  system:stop()
  expect_eq(#pool:getActiveDataList(), 0)
  local invalid = "invalid arguments in function 'lua_engine_extension_ParticlePool_getActiveDataList'"
  expect_error(function() cc.ParticlePool.getActiveDataList(nil) end, invalid)
  expect_error(function() cc.ParticlePool.getActiveDataList(list) end, invalid)
  system:removeFromParent()
  system = nil
  host.step()
  expect_error(function() pool:getActiveDataList() end, invalid, "a pool whose system is gone is no pool")
end)
