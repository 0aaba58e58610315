-- Every class that an event hands to a handler is declared, with its base:
-- an undeclared name would push nothing and shift the handler's arguments.

test("objects of the event classes reach Lua under their own names", function()
  local cases = {
    {cc.MenuItem:create(), "cc.MenuItem", "cc.Node"},
    {cc.Menu:createWithArray({}), "cc.Menu", "cc.Layer"},
    {cc.Control:create(), "cc.Control", "cc.Layer"},
    {cc.TableView:create({width = 100, height = 50}), "cc.TableView", "cc.ScrollView"},
    {cc.TableViewCell:create(), "cc.TableViewCell", "cc.Node"},
    {ccs.Armature:create("hero"), "ccs.Armature", "cc.Node"},
    {ccs.Bone:create("arm"), "ccs.Bone", "cc.Node"},
    {cc.ComponentLua:create("component/counter.lua"), "cc.ComponentLua", "cc.Component"},
    {cc.EventListenerTouchOneByOne:create(), "cc.EventListenerTouchOneByOne", "cc.EventListener"},
    {cc.EventListenerKeyboard:create(), "cc.EventListenerKeyboard", "cc.EventListener"},
  }
  for _, case in ipairs(cases) do
    local object, name, base = case[1], case[2], case[3]
    expect_eq(tolua.type(object), name)
    local supers = debug.getregistry()["tolua_super"][getmetatable(object)]
    expect(supers and supers[base] and supers["cc.Ref"], name .. " derives from " .. base .. " and cc.Ref")
  end
end)

test("the skeleton shells keep their names", function()
  expect_eq(ccs.Armature:create("hero"):getName(), "hero")
  expect_eq(ccs.Bone:create("arm"):getName(), "arm")
  expect_eq(ccs.Armature:create():getName(), "")
end)

test("a table view cell carries its index", function()
  local cell = cc.TableViewCell:create()
  expect_eq(cell:getIdx(), -1)
  cell:setIdx(4)
  expect_eq(cell:getIdx(), 4)
  cell:reset()
  expect_eq(cell:getIdx(), -1)
end)
