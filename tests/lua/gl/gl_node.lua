-- A GL node in the running scene calls its draw handler once per frame with
-- its model-view and the visit's flags.
assert(host.openGLView(), "no window under this display")

local director = cc.Director:getInstance()
local scene = cc.Scene:create()
director:runWithScene(scene)
host.step()

local function new_node()
  local node = cc.GLNode:create()
  scene:addChild(node)
  return node
end

test("the handler gets 16 numbers and an integer once per frame", function()
  local node = new_node()
  local calls, matrix, flags = 0, nil, nil
  node:registerScriptDrawHandler(function(m, f) calls, matrix, flags = calls + 1, m, f end)
  host.step(3)
  expect_eq(calls, 3)
  local count = 0
  for k, v in pairs(matrix) do
    count = count + 1
    expect_eq(type(v), "number")
    expect_eq(v, (k == 1 or k == 6 or k == 11 or k == 16) and 1 or 0, "entry " .. k)
  end
  expect_eq(count, 16)
  expect_eq(type(flags), "number")
  expect_eq(math.floor(flags), flags)
  node:removeFromParent()
end)

test("a position shows in entries 13 and 14, a parent's too", function()
  local parent = cc.Node:create()
  parent:setPosition(100, 0)
  scene:addChild(parent)
  local node = cc.GLNode:create()
  node:setPosition(10, 20)
  parent:addChild(node)
  local matrix
  node:registerScriptDrawHandler(function(m) matrix = m end)
  host.step()
  expect_eq(matrix[13], 110)
  expect_eq(matrix[14], 20)
  parent:removeFromParent()
end)

test("a second handler replaces the first; after unregister nothing runs", function()
  local node = new_node()
  local first, second = 0, 0
  node:registerScriptDrawHandler(function() first = first + 1 end)
  node:registerScriptDrawHandler(function() second = second + 1 end)
  host.step()
  expect_eq(first, 0)
  expect_eq(second, 1)
  node:unregisterScriptDrawHandler()
  host.step(2)
  expect_eq(second, 1)
  node:removeFromParent()
end)

test("an invisible node draws nothing", function()
  local node = new_node()
  local calls = 0
  node:registerScriptDrawHandler(function() calls = calls + 1 end)
  node:setVisible(false)
  host.step()
  expect_eq(calls, 0)
  node:removeFromParent()
end)

test("the type tests name the function, the argument and the expected type", function()
  local node = new_node()
  local cases = {
    {function() cc.GLNode:create(1) end, "error in function 'create'", "argument #2", "'[no object]' expected"},
    {function() node:registerScriptDrawHandler(5) end, "error in function 'registerScriptDrawHandler'",
     "argument #2", "'[not function]' expected"},
    {function() node:registerScriptDrawHandler(nil) end, "error in function 'registerScriptDrawHandler'",
     "argument #2", "'value' expected"},
    {function() node:registerScriptDrawHandler() end, "error in function 'registerScriptDrawHandler'",
     "argument #2", "expected"},
    {function() node:unregisterScriptDrawHandler(1) end, "error in function 'unregisterScriptDrawHandler'",
     "argument #2", "'[no object]' expected"},
    {function() cc.GLNode.setShaderProgram(nil, nil) end, "invalid 'self' in function 'setShaderProgram'"},
    {function() node:setShaderProgram(cc.Node:create()) end, "error in function 'setShaderProgram'",
     "argument #2", "'cc.GLProgram' expected"},
  }
  for i, case in ipairs(cases) do
    local message = expect_error(case[1], case[2], "case " .. i)
    for j = 3, #case do
      expect(string.find(message, case[j], 1, true), "case " .. i .. ": " .. message)
    end
  end
  node:removeFromParent()
end)

test("a GL node is a node, and takes a built-in program", function()
  local node = new_node()
  node:setTag(7)
  expect_eq(scene:getChildByTag(7), node)
  local program = cc.GLProgramCache:getInstance():getGLProgram("ShaderPositionColor")
  expect_eq(tolua.type(program), "cc.GLProgram")
  node:setShaderProgram(program)
  node:setShaderProgram(nil)
  node:removeFromParent()
end)

test("in a handler gl clears and reads the frame", function()
  local node = new_node()
  local pixel
  node:registerScriptDrawHandler(function()
    gl.clearColor(1, 0, 0, 1)
    gl.clear(16384)
    pixel = gl.readPixels(0, 0, 1, 1, 6408, 5121, 4)
  end)
  host.step()
  expect_eq(table.concat(pixel, ","), "255,0,0,255")
  node:removeFromParent()
end)
