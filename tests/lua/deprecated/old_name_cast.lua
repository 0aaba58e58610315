-- tolua.cast with the old class names.

test("cast by Lua type, short name and old name", function()
  local node = cc.Sprite:create()
  local as_node = tolua.cast(node, "cc.Node")
  local cases = {
    {"cc.Sprite", "cc.Sprite"},
    {"Sprite", "cc.Sprite"},
    {"CCSprite", nil},
    {"CC", nil},
    {"NoSuchClass", nil},
  }
  for _, case in ipairs(cases) do
    local cast = tolua.cast(as_node, case[1])
    expect_eq(cast and tolua.type(cast), case[2], case[1])
  end
  expect_eq(tolua.cast(node), nil, "no name")
  expect_eq(tolua.cast(nil, "CCSprite"), nil, "no object")
  expect_eq(tolua.cast(nil, "Sprite"), nil, "no object")
end)

test("names that stay whole, and the handler manager", function()
  local text = CCString:create("a")
  local cast = tolua.cast(text, "CCString")
  expect_eq(tolua.type(cast), "CCString")
  expect_eq(cast:getCString(), "a")
  local manager = ScriptHandlerMgr:getInstance()
  expect_eq(tolua.type(tolua.cast(manager, "CCScriptHandlerMgr")), "ScriptHandlerMgr")
end)
