-- What every hand-written function of module "cc" shares: its count and
-- conversion texts, its check of self, and its place in the class tables.

local scene = cc.Scene:create()
local node = cc.Node:create()
local scheduler = cc.Director:getInstance():getScheduler()
local f = function() end

local function ends_with(text, tail) return text:sub(-#tail) == tail end

test("failures raise their fixed texts", function()
  local cases = {
    {function() node:registerScriptHandler() end,
     "cc.Node:registerScriptHandler has wrong number of arguments: 0, was expecting 1\n"},
    {function() node:enumerateChildren("c") end, "enumerateChildren has wrong number of arguments: 1, was expecting 2 \n"},
    {function() scheduler:scheduleScriptFunc(f, 1) end,
     "cc.Scheduler:scheduleScriptFunc has wrong number of arguments: 2, was expecting 3\n"},
    {function() cc.CallFunc:create(f, {}, 3) end, "cc.CallFunc:create has wrong number of arguments: 3, was expecting 1\n"},
    {function() cc.Spawn.create() end, "cc.Spawn:create has wrong number of arguments: -1, was expecting 1\n"},
    {function() cc.Sequence:create() end, "cc.Sequence:create has wrong number of arguments: 0, was expecting 1\n"},
    {function() cc.CatmullRomTo:create(2, {}) end,
     "cc.CatmullRomTo:create has wrong number of arguments: 2, was expecting 2\n"},
    {function() node:getPosition(1, 2, 3) end,
     "cc.Node:getPosition function in Node has wrong number of arguments: 3, was expecting 0\n"},
    {function() node:setContentSize() end, "cc.Node:setContentSize has wrong number of arguments: 0, was expecting 1 \n"},
    {function() node:setAdditionalTransform({a = 1, b = 0, c = 0, d = 1, tx = 5}) end,
     "cc.Node:setAdditionalTransform has wrong number of arguments: 1, was expecting 1 \n"},
    {function() node:setRotationQuat(5) end,
     "cc.Node:setRotationQuat has wrong number of arguments: 1, was expecting 1 \n"},
    {function() scene:setPhysics3DDebugCamera() end,
     "cc.Scene:setPhysics3DDebugCamera has wrong number of arguments: 0, was expecting 1 \n"},
    {function() scene:setNavMesh(5) end, "invalid arguments in function 'lua_engine_Scene_setNavMesh'"},
    {function() scene:setNavMeshDebugCamera(node) end,
     "invalid arguments in function 'lua_engine_Scene_setNavMeshDebugCamera'"},
  }
  for i, case in ipairs(cases) do
    local err = expect_error(case[1], nil, "case " .. i)
    expect(ends_with(err, case[2]), "case " .. i .. ": " .. string.format("%q", err))
  end
end)

test("a self that is no live object of the class raises before the count is checked", function()
  local dead = cc.Node:create()
  host.step()  -- the pool lets go of the node: nothing else holds it
  local cases = {
    {function() cc.Node.registerScriptHandler(nil, f) end, "cc.Node:registerScriptHandler"},
    {function() cc.Node.registerScriptHandler(scheduler, f) end, "cc.Node:registerScriptHandler"},
    {function() cc.Node.registerScriptHandler(io.stdout) end, "cc.Node:registerScriptHandler"},
    {function() dead:getPosition() end, "cc.Node:getPosition"},
    {function() cc.Scene.getNavMesh(node) end, "cc.Scene:getNavMesh"},
    {function() cc.Scheduler.scheduleScriptFunc(node) end, "cc.Scheduler:scheduleScriptFunc"},
  }
  for i, case in ipairs(cases) do
    local err = expect_error(case[1], nil, "case " .. i)
    expect(ends_with(err, "invalid 'self' in function '" .. case[2] .. "'"), "case " .. i .. ": " .. err)
  end
end)

test("the hand-written functions sit in their class tables", function()
  local rows = {
    ["cc.Node"] = {"registerScriptHandler", "unregisterScriptHandler", "scheduleUpdateWithPriorityLua",
                   "unscheduleUpdate", "getPosition", "setContentSize", "setAnchorPoint", "enumerateChildren",
                   "setAdditionalTransform", "setRotationQuat"},
    ["cc.Scene"] = {"getPhysics3DWorld", "setPhysics3DDebugCamera", "setNavMeshDebugCamera", "setNavMesh", "getNavMesh"},
    ["cc.Scheduler"] = {"scheduleScriptFunc", "unscheduleScriptEntry"},
    ["cc.Sequence"] = {"create"},
    ["cc.CallFunc"] = {"create"},
    ["cc.Spawn"] = {"create"},
    ["cc.CardinalSplineBy"] = {"create"},
    ["cc.CatmullRomBy"] = {"create"},
    ["cc.CatmullRomTo"] = {"create"},
    ["cc.BezierBy"] = {"create"},
    ["cc.BezierTo"] = {"create"},
  }
  local registry = debug.getregistry()
  for class, names in pairs(rows) do
    for _, name in ipairs(names) do
      expect_eq(type(rawget(registry[class], name)), "function", class .. ":" .. name)
    end
  end
  expect(rawget(registry["cc.CardinalSplineTo"], "create") == nil, "the base spline gets no creator of its own")
end)
