-- Programs a script compiles and links itself through "gl": their queries,
-- uniforms read back from GL, and vertex attributes drawn from a buffer.
assert(host.openGLView(), "no window under this display")

local VERTEX_SHADER, FRAGMENT_SHADER = 35633, 35632
local COMPILE_STATUS, LINK_STATUS = 35713, 35714
local ARRAY_BUFFER, STATIC_DRAW, FLOAT, TRIANGLES = 34962, 35044, 5126, 4
local RGBA, UNSIGNED_BYTE, COLOR_BUFFER_BIT = 6408, 5121, 16384

local VERTEX = [[
attribute vec4 a_position;
uniform vec2 u_offset;
uniform vec3 u_three;
uniform vec2 u_pair[2];
uniform vec4 u_after;
uniform ivec2 u_ints;
uniform mat4 u_matrix;
uniform mat3 u_turn;
uniform bool u_flag;
uniform vec3 u_padded;
uniform float u_a_name_longer_than_every_attribute;
void main() {
  vec4 sum = vec4(u_offset, 0.0, 0.0) + vec4(u_three, 0.0) + vec4(u_pair[0] + u_pair[1], 0.0, 0.0) + u_after
           + vec4(vec2(u_ints), 0.0, 0.0) + vec4(u_turn * vec3(1.0), 0.0) + vec4(u_padded, 0.0)
           + vec4(u_a_name_longer_than_every_attribute) + (u_flag ? vec4(1.0) : vec4(0.0));
  gl_Position = u_matrix * a_position + sum * 1.0e-9;
}
]]
local FRAGMENT = "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }"

local function shader(kind, source)
  local s = gl._createShader(kind)
  gl._shaderSource(s, source)
  gl._compileShader(s)
  return s
end

local function program_of(vertex, fragment)
  local p = gl._createProgram()
  local v, f = shader(VERTEX_SHADER, vertex), shader(FRAGMENT_SHADER, fragment)
  gl._attachShader(p, v)
  gl._attachShader(p, f)
  gl._bindAttribLocation(p, 0, "a_position")
  gl._linkProgram(p)
  return p, v, f
end

local program, vertex, fragment = program_of(VERTEX, FRAGMENT)

test("a program compiles, links and describes itself", function()
  expect_eq(gl._getShaderParameter(vertex, COMPILE_STATUS), 1)
  expect_eq(gl._getProgramParameter(program, LINK_STATUS), 1)
  expect_eq(gl._getShaderInfoLog(vertex), "")
  expect_eq(gl._getShaderSource(fragment), FRAGMENT)
  expect(gl.isShader(vertex) and gl.isProgram(program))
  local attached = gl._getAttachedShaders(program)
  expect_eq(#attached, 2)
  expect((attached[1] == vertex and attached[2] == fragment) or (attached[1] == fragment and attached[2] == vertex))
  local size, kind, name = gl._getActiveAttrib(program, 0)
  expect_eq(size, 1)
  expect_eq(kind, 35666)
  expect_eq(name, "a_position")
  local found = false
  for i = 0, gl._getProgramParameter(program, 35718) - 1 do
    local _, _, uniform = gl._getActiveUniform(program, i)
    found = found or uniform == "u_a_name_longer_than_every_attribute"
  end
  expect(found, "the long uniform name")
  expect_eq(gl._getAttribLocation(program, "a_position"), 0)
  expect_eq(gl._getUniformLocation(program, "missing"), -1)
end)

test("GL's empty answers: a rejected name, an index out of range", function()
  expect_eq(gl._getShaderParameter(123456, COMPILE_STATUS), 0)
  expect_eq(gl._getShaderInfoLog(123456), "")
  expect_eq(#gl._getAttachedShaders(123456), 0)
  local size, kind, name = gl._getActiveAttrib(program, 99)
  expect_eq(size, -1)
  expect_eq(kind, 4294967295)
  expect_eq(name, "")
  gl.getError()
end)

test("a number as source passes its text; nil is the empty text", function()
  local s = gl._createShader(VERTEX_SHADER)
  gl._shaderSource(s, 42)
  expect_eq(gl._getShaderSource(s), "42")
  gl._shaderSource(s, nil)
  expect_eq(gl._getShaderSource(s), "")
  gl._deleteShader(s)
end)

test("uniforms read back as set", function()
  gl._useProgram(program)
  local function at(name) return gl._getUniformLocation(program, name) end
  local matrix = {}
  for i = 1, 16 do matrix[i] = i end
  local cases = {
    {function() gl.uniform2f(at("u_offset"), 0.5, 0.25) end, "u_offset", {0.5, 0.25}},
    {function() gl.uniform3fv(at("u_three"), 1, 3, {1, 2, 3}) end, "u_three", {1, 2, 3}},
    {function() gl.uniform2fv(at("u_pair"), 2, 4, {1, 2, 3, 4}) end, "u_pair[1]", {3, 4}},
    {nil, "u_pair[0]", {1, 2}},
    {function() gl.uniform4f(at("u_after"), 5, 6, 7, 8) end, "u_after", {5, 6, 7, 8}},
    {function() gl.uniform2iv(at("u_ints"), 1, 2, {4.9, -2.9}) end, "u_ints", {4, -2}},
    {function() gl.uniformMatrix4fv(at("u_matrix"), false, 16, matrix) end, "u_matrix", matrix},
    {function() gl.uniformMatrix3fv(at("u_turn"), 0, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}) end, "u_turn",
     {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {function() gl.uniform3fv(at("u_padded"), 1, 1, {5}) end, "u_padded", {5, 0, 0}},
    {function() gl.uniform3fv(at("u_padded"), 1, -4, {9}) end, "u_padded", {0, 0, 0}},
  }
  for i, case in ipairs(cases) do
    if case[1] then case[1]() end
    local values = gl._getUniform(program, at(case[2]))
    expect_eq(#values, #case[3], "case " .. i)
    for k, v in ipairs(case[3]) do expect_eq(values[k], v, "case " .. i .. " value " .. k) end
  end
  expect_error(function() gl._getUniform(program, at("u_flag")) end, "error in function 'glGetUniformfv'.")
  expect_error(function() gl._getUniform(program, -1) end, "error in function 'glGetUniformfv'.")
  expect_eq(gl.getError(), 0)
end)

test("the type tests raise the entry point's text", function()
  local cases = {
    {function() gl.uniform4f(0, 1, 2, 3) end, "error in function 'glUniform4f'.",
     "argument #5 is '[no object]'; 'number' expected."},
    {function() gl._getShaderInfoLog("x") end, "error in function 'glGetShaderInfoLog'.", "argument #1"},
    {function() gl.uniformMatrix4fv(0, 1, 16, {}) end, "error in function 'glUniformMatrix4fv'.",
     "argument #2 is 'number'; 'boolean' expected."},
    {function() gl.uniform1fv(0, 1, 1) end, "error in function 'glUniform1fv'.", "argument #4"},
    {function() gl._getActiveAttrib(program) end, "error in function 'glGetActiveAttrib'.", "argument #2"},
  }
  for i, case in ipairs(cases) do
    local message = expect_error(case[1], case[2], "case " .. i)
    expect(string.find(message, case[3], 1, true), "case " .. i .. ": " .. message)
  end
end)

test("vertexAttribPointer reads from the offset of each vertex", function()
  local p = program_of("attribute vec2 a_position; void main() { gl_Position = vec4(a_position, 0.0, 1.0); }",
                       FRAGMENT)
  -- Each vertex is 5 floats: 3 that would put the triangles off the left half, then x and y.
  local left_half = {-1, -1, 0, -1, 0, 1, -1, -1, 0, 1, -1, 1}
  local data = {}
  for v = 0, 5 do
    for _ = 1, 3 do data[#data + 1] = 0.5 end
    data[#data + 1] = left_half[v * 2 + 1]
    data[#data + 1] = left_half[v * 2 + 2]
  end
  local buffer = gl._createBuffer()
  gl._bindBuffer(ARRAY_BUFFER, buffer)
  gl.bufferData(ARRAY_BUFFER, #data, data, STATIC_DRAW)
  gl.clearColor(0, 0, 0, 1)
  gl.clear(COLOR_BUFFER_BIT)
  gl._useProgram(p)
  gl.vertexAttribPointer(0, 2, FLOAT, false, 20, 12)
  gl.enableVertexAttribArray(0)
  gl.drawArrays(TRIANGLES, 0, 6)
  gl.disableVertexAttribArray(0)
  gl._bindBuffer(ARRAY_BUFFER, 0)
  gl._deleteBuffer(buffer)
  local function pixel(x, y) return table.concat(gl.readPixels(x, y, 1, 1, RGBA, UNSIGNED_BYTE, 4), ",") end
  expect_eq(pixel(100, 100), "255,0,0,255")
  expect_eq(pixel(800, 100), "0,0,0,255")
  gl._useProgram(0)
  gl._deleteProgram(p)
  expect_eq(gl.isProgram(p), false)
  expect_eq(gl.getError(), 0)
end)
