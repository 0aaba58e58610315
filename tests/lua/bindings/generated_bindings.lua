-- The engine's generated bindings as scripts see them: one user datum per
-- object, pushed under its own class, and the generated error texts.

local function root_count()
  local n = 0
  for _ in pairs(debug.getregistry().tolua_value_root) do n = n + 1 end
  return n
end

test("an object reaches Lua as one rooted user datum", function()
  local before = root_count()
  local parent = cc.Node:create()
  local child = cc.Node:create()
  parent:addChild(child)
  expect(rawequal(parent:getChildren()[1], child))
  expect(rawequal(child:getParent(), parent))
  expect_eq(root_count(), before + 2)
end)

test("an object is pushed under its own class", function()
  local parent = cc.Node:create()
  parent:addChild(cc.Sprite:create(), 1, 7)
  local child = parent:getChildByTag(7)
  expect_eq(tolua.type(child), "cc.Sprite")
  expect_eq(tolua.type(parent:getChildren()[1]), "cc.Sprite")
  expect_eq(child:getReferenceCount(), 2, "the parent and the pool hold it")
end)

test("overloads are chosen by count and by what converts", function()
  local parent = cc.Node:create()
  parent:addChild(cc.Node:create())
  parent:addChild(cc.Node:create(), 2)
  parent:addChild(cc.Node:create(), 3, 30)
  parent:addChild(cc.Node:create(), 4, "named")
  expect_eq(parent:getChildrenCount(), 4)
  expect_eq(parent:getChildByTag(30):getLocalZOrder(), 3)
  expect_eq(parent:getChildByName("named"):getLocalZOrder(), 4)
  parent:getChildByName("named"):removeFromParent()
  expect_eq(parent:getChildrenCount(), 3)
end)

test("trailing arguments may be left out", function()
  local parent = cc.Node:create()
  local kept, cleaned = cc.Node:create(), cc.Node:create()
  parent:addChild(kept)
  parent:addChild(cleaned)
  expect(rawequal(parent:removeChild(cleaned), parent))
  parent:removeChild(kept, false)
  expect_eq(parent:getChildrenCount(), 0)
  expect_eq(kept:getParent(), nil)
end)

test("methods return self when the engine returns nothing", function()
  local node = cc.Node:create()
  expect(rawequal(node:setTag(5), node))
  expect_eq(node:getTag(), 5)
  node:setPosition(1.5, -2)
  expect_eq(node:getPositionX(), 1.5)
  expect_eq(node:getPositionY(), -2)
end)

test("generated error texts", function()
  local node = cc.Node:create()
  local cases = {
    {function() node:setTag() end, "cc.Node:setTag has wrong number of arguments: 0, was expecting 1 \n"},
    {function() node:setTag(1, 2) end, "cc.Node:setTag has wrong number of arguments: 2, was expecting 1 \n"},
    {function() node:setTag("x") end, "invalid arguments in function 'lua_engine_Node_setTag'"},
    {function() node:addChild(5) end, "invalid arguments in function 'lua_engine_Node_addChild'"},
    {function() node:removeChild() end, "cc.Node:removeChild has wrong number of arguments: 0, was expecting 2 \n"},
    {function() cc.Node.setTag(5, 1) end, "error in function 'lua_engine_Node_setTag'."},
    {function() cc.Node.create() end, "error in function 'lua_engine_Node_create'."},
  }
  for i, case in ipairs(cases) do
    local err = expect_error(case[1], nil, "case " .. i)
    expect(err:find(case[2], 1, true), "case " .. i .. ": " .. err)
  end
end)

test("a derived object passes for its base, not the other way", function()
  expect_eq(cc.Node.getTag(cc.Layer:create()), -1)
  expect(cc.Layer.create(cc.Layer))
  expect_error(function() cc.Layer.create(cc.Node) end, "error in function 'lua_engine_Layer_create'.")
end)

test("singletons and the objects they hand out", function()
  local director = cc.Director:getInstance()
  expect(rawequal(director, cc.Director:getInstance()))
  expect_eq(tolua.type(director:getScheduler()), "cc.Scheduler")
  expect_eq(tolua.type(director:getEventDispatcher()), "cc.EventDispatcher")
  expect(rawequal(cc.FileUtils:getInstance(), cc.FileUtils:getInstance()))
  expect_eq(type(cc.FileUtils:getInstance():getWritablePath()), "string")
end)

test("engine values cross as tables", function()
  local node = cc.Node:create()
  node:setPosition({x = 3})
  expect_eq(node:getPositionX(), 3)
  expect_eq(node:getPositionY(), 0, "a missing key reads as 0")
  local anchor = node:getAnchorPoint()
  expect_eq(anchor.x, 0)
  expect_eq(anchor.y, 0)
  expect_error(function() node:setPosition(5) end, "invalid arguments in function 'lua_engine_Node_setPosition'")

  local sprite = cc.Sprite:create()
  expect(rawequal(sprite:setBlendFunc({src = 1, dst = 771}), sprite))
  expect_eq(sprite:getBlendFunc().dst, 771)
  expect_error(function() sprite:setBlendFunc(1, 771, 0) end,
               "cc.Sprite:setBlendFunc has wrong number of arguments: 3, was expecting 1 \n")
  expect_error(function() sprite:setBlendFunc("x") end, "invalid arguments in function 'lua_engine_Sprite_setBlendFunc'")
end)

test("search paths cross as arrays of texts, kept verbatim and in order", function()
  local files = cc.FileUtils:getInstance()
  local saved = files:getSearchPaths()
  files:setSearchPaths({"a/", "", "a/"})
  files:addSearchPath("b/")
  files:addSearchPath("front/", true)
  local paths = files:getSearchPaths()
  expect_eq(table.concat(paths, "|"), "front/|a/||a/|b/")
  expect_error(function() files:setSearchPaths("a/") end,
               "invalid arguments in function 'lua_engine_FileUtils_setSearchPaths'")
  files:setSearchPaths(saved)
  expect_eq(#files:getSearchPaths(), #saved)
end)

test("the event dispatcher refuses a listener that has no callback", function()
  local dispatcher = cc.Director:getInstance():getEventDispatcher()
  local listener = cc.EventListenerTouchOneByOne:create()
  local references = listener:getReferenceCount()
  expect_error(function() dispatcher:addEventListenerWithSceneGraphPriority(listener, cc.Node:create()) end,
               "ASSERT FAILED ON LUA EXECUTE: Invalid listener")
  expect_error(function() dispatcher:addEventListenerWithFixedPriority(listener, 1) end,
               "ASSERT FAILED ON LUA EXECUTE: Invalid listener")
  dispatcher:removeEventListener(listener)
  dispatcher:dispatchCustomEvent("nobody.listens")
  expect_eq(listener:getReferenceCount(), references, "nothing holds it")
end)
