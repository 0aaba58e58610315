-- What every hand-written function of module "cc" shares: its count and
-- conversion texts, its check of self, and its place in the class tables.

local scene = cc.Scene:create()
local node = cc.Node:create()
local scheduler = cc.Director:getInstance():getScheduler()
local layer = cc.Layer:create()
local touches = cc.EventListenerTouchOneByOne:create()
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
    {function() layer:registerScriptTouchHandler(f, true, 1, true, 5) end,
     "cc.Layer:registerScriptTouchHandler has wrong number of arguments: 5, was expecting 1\n"},
    {function() layer:setTouchEnabled() end, "cc.Layer:setTouchEnabled has wrong number of arguments: 0, was expecting 1\n"},
    {function() layer:isTouchEnabled(1) end, "cc.Layer:isTouchEnabled has wrong number of arguments: 1, was expecting 0\n"},
    {function() cc.EventListenerKeyboard:create(1) end,
     "cc.EventListenerKeyboard:create has wrong number of arguments: 1, was expecting 0\n"},
    {function() cc.EventListenerCustom:create("x") end,
     "cc.EventListenerCustom:create has wrong number of arguments: 1, was expecting 2\n"},
    {function() touches:registerScriptHandler(f) end,
     "cc.EventListenerTouchOneByOne:registerScriptHandler has wrong number of arguments: 1, was expecting 2\n"},
    {function() touches:clone(1) end, "cc.EventListenerTouchOneByOne:clone has wrong number of arguments: 1, was expecting 0\n"},
    {function() cc.MenuItemImage:create("a.png") end,
     "cc.MenuItemImage:create has wrong number of arguments: 1, was expecting 0\n"},
    {function() cc.MenuItemSprite:create(node) end,
     "cc.MenuItemSprite:create has wrong number of arguments: 1, was expecting 3\n"},
    {function() cc.MenuItemToggle:create() end,
     "cc.MenuItemToggle:create has wrong number of arguments: 0, was expecting 1\n"},
    {function() cc.Menu.create() end, "create wrong number of arguments: -1, was expecting 0\n"},
    {function() cc.Menu:create():alignItemsInRows() end,
     "'alignItemsInRows' has wrong number of arguments in tolua_engine_Menu_alignItemsInRows: 0, was expecting 1\n"},
    {function() cc.MenuItem:create():registerScriptTapHandler(f, 1) end,
     "cc.MenuItem:registerScriptTapHandler has wrong number of arguments: 2, was expecting 1\n"},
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
    {function() cc.Layer.isTouchEnabled(nil) end, "cc.Layer:isTouchEnabled"},
    {function() cc.Layer.setTouchMode(node, 1) end, "cc.Layer:setTouchMode"},
    {function() cc.EventListenerMouse.clone(touches) end, "cc.EventListenerMouse:clone"},
    {function() cc.MenuItem.registerScriptTapHandler(layer, f) end, "cc.MenuItem:registerScriptTapHandler"},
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
    ["cc.Layer"] = {"registerScriptTouchHandler", "unregisterScriptTouchHandler", "registerScriptKeypadHandler",
                    "unregisterScriptKeypadHandler", "registerScriptAccelerateHandler",
                    "unregisterScriptAccelerateHandler", "setTouchEnabled", "isTouchEnabled", "setTouchMode",
                    "getTouchMode", "setSwallowsTouches", "isSwallowsTouches", "setKeyboardEnabled",
                    "isKeyboardEnabled", "setAccelerometerEnabled", "isAccelerometerEnabled",
                    "setAccelerometerInterval"},
    ["cc.MenuItem"] = {"registerScriptTapHandler", "unregisterScriptTapHandler"},
    ["cc.MenuItemImage"] = {"create"},
    ["cc.MenuItemLabel"] = {"create"},
    ["cc.MenuItemFont"] = {"create"},
    ["cc.MenuItemSprite"] = {"create"},
    ["cc.MenuItemToggle"] = {"create"},
    ["cc.Menu"] = {"create", "alignItemsInRows", "alignItemsInColumns"},
    ["cc.EventListenerKeyboard"] = {"create", "registerScriptHandler", "clone"},
    ["cc.EventListenerTouchOneByOne"] = {"create", "registerScriptHandler", "clone"},
    ["cc.EventListenerTouchAllAtOnce"] = {"create", "registerScriptHandler", "clone"},
    ["cc.EventListenerMouse"] = {"create", "registerScriptHandler", "clone"},
    ["cc.EventListenerCustom"] = {"create"},
    ["cc.EventListenerAcceleration"] = {"create"},
  }
  local registry = debug.getregistry()
  for class, names in pairs(rows) do
    for _, name in ipairs(names) do
      expect_eq(type(rawget(registry[class], name)), "function", class .. ":" .. name)
    end
  end
  expect(rawget(registry["cc.CardinalSplineTo"], "create") == nil, "the base spline gets no creator of its own")
end)
