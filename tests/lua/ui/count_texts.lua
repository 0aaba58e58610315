-- The argument-count texts of the hand-written ui and extension functions.

local function widget(class) return class:create() end

test("each function raises its own count text", function()
  local cases = {
    {function() widget(ccui.Widget):addTouchEventListener() end,
     "'addTouchEventListener' function of Widget has wrong number of arguments: 0, was expecting 1\n"},
    {function() widget(ccui.Widget):addClickEventListener(print, print) end,
     "'addClickEventListener' function of Widget has wrong number of arguments: 2, was expecting 1\n"},
    {function() widget(ccui.RadioButton):addEventListener() end,
     "'addEventListener' function of RadioButton has wrong number of arguments: 0, was expecting 1\n"},
    {function() widget(ccui.ListView):addScrollViewEventListener() end,
     "'addScrollViewEventListener' function of ListView has wrong number of arguments: 0, was expecting 1\n"},
    {function() widget(ccui.LayoutParameter):getMargin(1) end,
     "'getMargin' function of LayoutParameter has wrong number of arguments: 1, was expecting 0\n"},
    {function() widget(ccui.LayoutParameter):setMargin() end,
     "'setMargin' function of LayoutParameter has wrong number of arguments: 0, was expecting 1\n"},
    {function() ccui.EditBox:create({width = 1, height = 1}):unregisterScriptEditBoxHandler(1) end,
     "ccui.EditBox:unregisterScriptEditBoxHandler function of EditBox  has wrong number of arguments: 1, was expecting 0\n"},
    {function() cc.EventListenerFocus:create(1) end,
     "cc.EventListenerFocus:create has wrong number of arguments: 1, was expecting 0\n"},
    {function() cc.ScrollView:create({width = 1, height = 1}):setDelegate(1) end,
     "'setDelegate' function of ScrollView wrong number of arguments: 1, was expecting 0\n"},
    {function() cc.ScrollView:create({width = 1, height = 1}):registerScriptHandler(print) end,
     "cc.ScrollView:registerScriptHandler function of ScrollView has wrong number of arguments: 1, was expecting 2\n"},
    {function() cc.ScrollView:create({width = 1, height = 1}):unregisterScriptHandler() end,
     "cc.ScrollView:unregisterScriptHandler function of ScrollView  has wrong number of arguments: 0, was expecting 1\n"},
    {function() cc.TableView:create() end,
     "'create' function of TableView wrong number of arguments: 0, was expecting 1\n"},
    {function() cc.TableView:create({}):unregisterScriptHandler() end,
     "cc.TableView:unregisterScriptHandler has wrong number of arguments: 0, was expecting 1\n"},
    {function() cc.Control:create():registerControlEventHandler(print) end,
     "cc.Control:registerControlEventHandler function of Control has wrong number of arguments: 1, was expecting 2\n"},
    {function() cc.Control:create():unregisterControlEventHandler() end,
     "cc.Control:unregisterControlEventHandler function of Control  has wrong number of arguments: 0, was expecting 1\n"},
    {function() cc.ParticleSystem3D:create():getParticlePool(1) end,
     "cc.ParticleSystem3D:getParticlePool has wrong number of arguments: 1, was expecting 0 \n"},
    {function() cc.EventListenerAssetsManagerEx:create(1) end,
     "create has wrong number of arguments: 1, was expecting 2 \n"},
    {function() cc.TableView:create({}):setDataSource(1) end,
     "'setDataSource' function of TableView wrong number of arguments: 1, was expecting 0\n"},
  }
  for _, case in ipairs(cases) do
    local ok, err = pcall(case[1])
    expect(not ok, case[2])
    expect_eq(err:sub(-#case[2]), case[2])
  end
end)
