-- cc.GLProgram made from two shader files: lookups as GL reports them, and
-- setters whose values read back from GL.
assert(host.openGLView(), "no window under this display")

local program = cc.GLProgram:create("t.vsh", "t.fsh")
local name = program:getProgram()

local function location(uniform) return gl._getUniformLocation(name, uniform) end

test("getUniform and getVertexAttrib describe what GL holds", function()
  expect(gl.isProgram(name))
  local uniform = program:getUniform("u_four")
  expect_eq(uniform.location, location("u_four"))
  expect_eq(uniform.size, 1)
  expect_eq(uniform.type, 35666)
  expect_eq(uniform.name, "u_four")
  local attrib = program:getVertexAttrib("a_color")
  expect_eq(attrib.index, gl._getAttribLocation(name, "a_color"))
  expect_eq(attrib.type, 35666)
  expect_eq(attrib.name, "a_color")
  expect_eq(program:getUniform("missing"), nil)
  expect_eq(program:getVertexAttrib("missing"), nil)
end)

test("the setters set what GL reads back", function()
  local matrix = {}
  for i = 1, 16 do matrix[i] = i / 2 end
  local short = {1, 2, 3}
  local cases = {
    {function() program:setUniformLocationF32(location("u_one"), 1) end, "u_one", {1}},
    {function() program:setUniformLocationF32(location("u_four"), 1, 2, 3, 4) end, "u_four", {1, 2, 3, 4}},
    {function() expect_eq(program:setUniformLocationWith2iv(location("u_pair"), {1.7, 2.2}, 1), program) end,
     "u_pair", {1, 2}},
    {function() program:setUniformLocationWith3iv(location("u_three"), {7}, 1) end, "u_three", {7, 0, 0}},
    {function() program:setUniformLocationWithMatrix4fv(location("u_matrix"), matrix, 1) end, "u_matrix", matrix},
    {function() program:setUniformLocationWithMatrix4fv(location("u_matrix"), short, 1) end, "u_matrix",
     {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  }
  for i, case in ipairs(cases) do
    case[1]()
    local values = gl._getUniform(name, location(case[2]))
    expect_eq(#values, #case[3], "case " .. i)
    for k, v in ipairs(case[3]) do expect_eq(values[k], v, "case " .. i .. " value " .. k) end
  end
end)

test("count, parse and allocation texts", function()
  local l = location("u_three")
  local cases = {
    {function() program:setUniformLocationF32(l) end,
     " cc.GLProgram:setUniformLocationF32 has wrong number of arguments: 1, was expecting 2\n"},
    {function() program:getProgram(1) end, "cc.GLProgram:getProgram has wrong number of arguments: 1, was expecting 0\n"},
    {function() program:getUniform() end, "cc.GLProgram:getUniform has wrong number of arguments: 0, was expecting 1 \n"},
    {function() cc.GLProgram:create("t.vsh") end, "cc.GLProgram:create wrong number of arguments: 1, was expecting 2\n"},
    {function() program:setUniformLocationWith3iv(l, {1, 2, 3}, "x") end,
     "Parse params error in the lua_engine_GLProgram_setUniformLocationWith3iv"},
    {function() program:setUniformLocationWithMatrix2fv(l, {}, 70000) end,
     "Allocate matrixArry in the lua_engine_GLProgram_setUniformLocationWithMatrix2fv failed!"},
    {function() program:setUniformLocationWith4iv(l, {}, -1) end,
     "Allocate intArray in the lua_engine_GLProgram_setUniformLocationWith4iv failed!"},
  }
  for i, case in ipairs(cases) do
    local ok, message = pcall(case[1])
    expect(not ok, "case " .. i)
    expect_eq(string.sub(message, -#case[2]), case[2], "case " .. i)
  end
end)

test("a shader that does not compile still gives a program, and the log names its file", function()
  local before = #host.log()
  local broken = cc.GLProgram:create("t.vsh", "broken.fsh")
  expect(broken ~= nil)
  expect_eq(gl.isProgram(broken:getProgram()), false)
  local named = false
  for i = before + 1, #host.log() do named = named or string.find(host.log()[i], "broken.fsh", 1, true) ~= nil end
  expect(named, "no log line names broken.fsh")
end)
