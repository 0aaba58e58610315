-- The "gl" functions with the window's context current, as a game calls them
-- outside or inside a GL node's handler.
assert(host.openGLView(), "no window under this display")

local COLOR_BUFFER_BIT, RGBA, UNSIGNED_BYTE = 16384, 6408, 5121
local TEXTURE_2D, FRAMEBUFFER, COLOR_ATTACHMENT0, MIN_FILTER, LINEAR = 3553, 36160, 36064, 10241, 9729
local ELEMENT_ARRAY_BUFFER, STATIC_DRAW, TRIANGLES = 34963, 35044, 4

local function pixel_at(x, y)
  return table.concat(gl.readPixels(x, y, 1, 1, RGBA, UNSIGNED_BYTE, 4), ",")
end

test("the type tests raise the entry point's text", function()
  local cases = {
    {function() gl.clear("x") end, "error in function 'glClear'", "argument #1 is 'string'; 'number' expected"},
    {function() gl.finish(1) end, "error in function 'glFinish'", "argument #1", "'[no object]' expected"},
    {function() gl._createFramebuffer() end, "error in function 'glGenFramebuffers'", "argument #1",
     "'number' expected"},
    {function() gl._createFramebuffer(0, 0) end, "error in function 'glGenFramebuffers'", "argument #2"},
    {function() gl._createBuffer(1) end, "error in function 'glGenBuffers'", "argument #1"},
    {function() gl.bufferData(34962, 1, nil, STATIC_DRAW) end, "error in function 'glBufferData'", "argument #3",
     "'table' expected"},
    {function() gl.getSupportedExtensions(1) end, "error in function 'glGetSupportedExtensions'"},
    {function() gl.glEnableVertexAttribs() end, "error in function 'glEnableVertexAttribs'"},
    {function() gl._texImage2D(TEXTURE_2D, 0, RGBA, 1, 1, 0, RGBA, UNSIGNED_BYTE, 4) end,
     "error in function 'glTexImage2D'", "argument #10"},
  }
  for i, case in ipairs(cases) do
    local message = expect_error(case[1], case[2], "case " .. i)
    for j = 3, #case do expect(string.find(message, case[j], 1, true), "case " .. i .. ": " .. message) end
  end
end)

test("clear takes a numeric string; colorMask keeps green out", function()
  gl.clearColor(0, 0, 0, 1)
  gl.clear("16384")
  expect_eq(pixel_at(0, 0), "0,0,0,255")
  gl.colorMask(1, 0, 1, 1)
  gl.clearColor(1, 1, 1, 1)
  gl.clear(COLOR_BUFFER_BIT)
  gl.colorMask(1, 1, 1, 1)
  expect_eq(pixel_at(0, 0), "255,0,255,255")
end)

test("getError reports an invalid enumeration once", function()
  gl.enable(12345)
  expect_eq(gl.getError(), 1280)
  expect_eq(gl.getError(), 0)
  expect(gl.isEnabled(3042) == false or gl.isEnabled(3042) == true)
end)

test("a texture reads back through a framebuffer, 300 as 44", function()
  local texture = gl._createTexture()
  gl._bindTexture(TEXTURE_2D, texture)
  gl.texParameteri(TEXTURE_2D, MIN_FILTER, LINEAR)
  expect_eq(gl.getTexParameter(TEXTURE_2D, MIN_FILTER), LINEAR)
  gl._texImage2D(TEXTURE_2D, 0, RGBA, 1, 1, 0, RGBA, UNSIGNED_BYTE, 4, {255, 0, 0, 300})
  local framebuffer = gl._createFramebuffer(0)
  gl._bindFramebuffer(FRAMEBUFFER, framebuffer)
  gl.framebufferTexture2D(FRAMEBUFFER, COLOR_ATTACHMENT0, TEXTURE_2D, texture, 0)
  expect_eq(gl.checkFramebufferStatus(FRAMEBUFFER), 36053)
  expect_eq(pixel_at(0, 0), "255,0,0,44")
  gl._texSubImage2D(TEXTURE_2D, 0, 0, 0, 1, 1, RGBA, UNSIGNED_BYTE, 4, {1, 2, 3, 4})
  expect_eq(pixel_at(0, 0), "1,2,3,4")
  gl._bindFramebuffer(FRAMEBUFFER, 0)
  expect(gl.isFramebuffer(framebuffer))
  gl._deleteFramebuffer(framebuffer)
  expect_eq(gl.isFramebuffer(framebuffer), false)
  gl._deleteTexture(texture)
  expect_eq(gl.isTexture(texture), false)
  local renderbuffer = gl._createRenderbuffer(0)
  gl._bindRenderbuffer(36161, renderbuffer)
  expect(gl.isRenderbuffer(renderbuffer))
  gl._deleteRenderbuffer(renderbuffer)
  expect_eq(gl.isRenderbuffer(renderbuffer), false)
  expect_eq(gl.getError(), 0)
end)

test("readPixels returns length numbers, a negative length none", function()
  local cases = {
    {2, 2, 4, 4},
    {1, 1, 4, 4},
    {2, 2, -3, 0},
    {1, 1, 0, 0},
  }
  for i, case in ipairs(cases) do
    local pixels = gl.readPixels(0, 0, case[1], case[2], RGBA, UNSIGNED_BYTE, case[3])
    expect_eq(#pixels, case[4], "case " .. i)
    for _, v in ipairs(pixels) do expect(v >= 0 and v <= 255, "case " .. i) end
  end
end)

test("drawElements: from the element buffer, from a table, past the table, or not at all", function()
  local buffer = gl._createBuffer()
  gl._bindBuffer(ELEMENT_ARRAY_BUFFER, buffer)
  gl.bufferData(ELEMENT_ARRAY_BUFFER, 2, {0, 0}, STATIC_DRAW)
  gl.drawElements(TRIANGLES, 3, 5123, 0)
  gl.drawElements(TRIANGLES, 3, 5123, 3, {0, 1, 2})
  gl._bindBuffer(ELEMENT_ARRAY_BUFFER, 0)
  gl._deleteBuffer(buffer)
  expect_eq(gl.isBuffer(buffer), false)
  gl.drawElements(TRIANGLES, 3, 5123, 0)
  gl.drawElements(TRIANGLES, 3000, 5125, 2, {0, 1})
  gl.drawElements(TRIANGLES, 3, 5121, 3, {0, 1, 2})
  gl.drawElements(TRIANGLES, 3, 5126, 3, {0, 1, 2})
  expect_eq(gl.getError(), 0)
  expect_error(function() gl.drawElements(TRIANGLES, 3, 5123, 3) end, "glDrawElements")
end)

test("the extension list holds names without separators", function()
  local names = gl.getSupportedExtensions()
  expect(#names > 0)
  for _, name in ipairs(names) do expect(not string.find(name, "[ ,]"), name) end
end)
