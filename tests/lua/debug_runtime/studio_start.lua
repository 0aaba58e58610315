-- The project start: the manifest's design resolution, then the studio
-- runtime shows a studio entry as the running scene. The manifest here
-- (config.json) is portrait, 960 x 640, with the entry ui/main.csb.

local director = cc.Director:getInstance()

local function start(entry, launched)
  host.debug_runtime("adopt", "-entry", entry)
  host.debug_runtime("select")
  host.debug_runtime("launch", launched)
  host.step(1)
  return director:getRunningScene()
end

local function shown_node()
  return director:getRunningScene():getChildren()[1]
end

test("a Lua entry turns the design resolution to the manifest's and starts no scene", function()
  local view = director:getOpenGLView()
  expect_eq(tolua.type(view), "cc.GLView")
  expect_eq(view:getDesignResolutionSize().width, 960)
  expect(view:getResolutionPolicy() ~= 0)
  expect_eq(director:getRunningScene(), nil)
  expect_eq(start("src/main.lua"), nil)
  local design = view:getDesignResolutionSize()
  expect_eq(design.width, 640)
  expect_eq(design.height, 960)
  expect_eq(view:getResolutionPolicy(), 0)
  local visible = view:getVisibleSize()
  expect_eq(visible.width, 640)
  expect_eq(visible.height, 960)
end)

test("a project file fills the visible size, stands centred for its type and plays its timeline", function()
  local cases = {
    -- entry, centred
    {"node.csd", true},
    {"skeleton.csd", true},
    {"layer.csd", false},
    {"not_xml.csd", false},
    {"type_after_content.csd", false},
  }
  for _, case in ipairs(cases) do
    local scene = start(case[1])
    expect(scene ~= nil, case[1])
    expect_eq(scene:getChildrenCount(), 1, case[1])
    local node = shown_node()
    local size = node:getContentSize()
    expect_eq(size.width, 640, case[1])
    expect_eq(size.height, 960, case[1])
    local x, y = node:getPosition()
    expect_eq(x, case[2] and 320 or 0, case[1])
    expect_eq(y, case[2] and 480 or 0, case[1])
    host.step(90)
    expect_eq(node:getNumberOfRunningActions(), 1, case[1])
  end
end)

test("a second start replaces the running scene", function()
  local first = start("node.csd")
  local second = start("layer.csd")
  expect(not rawequal(first, second))
  expect(rawequal(director:getRunningScene(), second))
  -- The replaced scene is gone: its script value holds no object any more.
  expect_error(function() first:isRunning() end, "invalid 'cobj'")
end)

test("an empty entry starts the manifest's flat-buffer file, with no timeline", function()
  local scene = start("ui/main.csb", "")
  expect(scene ~= nil)
  local node = shown_node()
  expect_eq(node:getContentSize().width, 640)
  expect_eq(node:getContentSize().height, 960)
  expect_eq((node:getPosition()), 0)
  expect_eq(node:getNumberOfRunningActions(), 0)
end)

test("a given entry goes before the manifest's", function()
  start("ui/main.csb")
  host.debug_runtime("launch", "skeleton.csd")
  host.step(1)
  expect_eq((shown_node():getPosition()), 320)
end)

test("a missing file shows nothing new", function()
  local before = start("node.csd")
  expect(rawequal(start("missing.csd"), before))
  expect(rawequal(start("missing.csb"), before))
end)
