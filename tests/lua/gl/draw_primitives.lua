-- cc.DrawPrimitives from a GL node's draw handler, read back from the frame;
-- the director's matrices the primitives draw with.
assert(host.openGLView(), "no window under this display")

local RGBA, UNSIGNED_BYTE = 6408, 5121
local draw = cc.DrawPrimitives
local director = cc.Director:getInstance()
local scene = cc.Scene:create()
director:runWithScene(scene)
local node = cc.GLNode:create()
scene:addChild(node)

local function pixel(x, y) return table.concat(gl.readPixels(x, y, 1, 1, RGBA, UNSIGNED_BYTE, 4), ",") end

-- Runs `body` in the next frame's draw handler and gives back what it
-- returned; its error is raised here, where the test sees it.
local function in_frame(body)
  local results
  node:registerScriptDrawHandler(function() results = {pcall(body)} end)
  host.step()
  node:unregisterScriptDrawHandler()
  assert(results, "the handler did not run")
  if not results[1] then error(results[2], 0) end
  return unpack(results, 2)
end

test("each frame starts from an identity model-view and the design projection", function()
  local modelview, projection = in_frame(function()
    return director:getMatrix(0), director:getMatrix(1)
  end)
  for k = 1, 16 do expect_eq(modelview[k], (k == 1 or k == 6 or k == 11 or k == 16) and 1 or 0, "entry " .. k) end
  -- The default camera's view-projection: the plane z = 0 in design units,
  -- origin bottom left, fills the view.
  local size = director:getWinSize()
  local function to_view(x, y)
    local p = projection
    local w = p[4] * x + p[8] * y + p[16]
    return (p[1] * x + p[5] * y + p[13]) / w, (p[2] * x + p[6] * y + p[14]) / w
  end
  for _, corner in ipairs({{0, 0, -1, -1}, {size.width, size.height, 1, 1}, {size.width / 2, 0, 0, -1}}) do
    local x, y = to_view(corner[1], corner[2])
    expect_near(x, corner[3], 1e-4, "x of " .. corner[1] .. ", " .. corner[2])
    expect_near(y, corner[4], 1e-4, "y of " .. corner[1] .. ", " .. corner[2])
  end
end)

test("solid shapes colour their pixels and no others", function()
  local inside, outside, circle = in_frame(function()
    draw.drawSolidRect({x = 0, y = 0}, {x = 40, y = 40}, {r = 0, g = 1, b = 0, a = 1})
    local a, b = pixel(5, 5), pixel(300, 300)
    draw.drawColor4B(255, 128, 0, 255)
    draw.drawSolidCircle({x = 500, y = 300}, 30, 0, 32, 1, 1)
    draw.drawColor4F(1, 1, 1, 1)
    return a, b, pixel(500, 300)
  end)
  expect_eq(inside, "0,255,0,255")
  expect(outside ~= "0,255,0,255", outside)
  expect_eq(circle, "255,128,0,255")
end)

test("drawPoints draws the counted points only", function()
  local first, second, third = in_frame(function()
    draw.setPointSize(3)
    draw.drawPoints({{x = 100.5, y = 100.5}, {x = 200.5, y = 100.5}, {x = 300.5, y = 100.5}}, 2)
    draw.setPointSize(1)
    return pixel(100, 100), pixel(200, 100), pixel(300, 100)
  end)
  expect_eq(first, "255,255,255,255")
  expect_eq(second, "255,255,255,255")
  expect(third ~= "255,255,255,255", third)
end)

test("lists the functions take quietly", function()
  in_frame(function()
    draw.drawPoints({}, 0)
    draw.drawLine({}, {})
    draw.drawCatmullRom({{x = 0, y = 0}, "x", {x = 9, y = 9}}, 8)
    draw.drawCatmullRom({}, 8)
    draw.drawCardinalSpline({{x = 10, y = 10}, {x = 60, y = 80}, {x = 90, y = 10}}, 0.5, 16)
    draw.drawCircle({x = 50, y = 50}, 10, 0, 16, nil, 1, 1)
    draw.drawQuadBezier({x = 0, y = 0}, {x = 50, y = 90}, {x = 90, y = 0}, 12)
    draw.drawCubicBezier({x = 0, y = 0}, {x = 30, y = 90}, {x = 60, y = -90}, {x = 90, y = 0}, 12)
    draw.drawRect({x = 10, y = 10}, {x = 20, y = 20})
    draw.drawPoly({{x = 1, y = 1}, {x = 5, y = 1}, {x = 5, y = 5}}, 3, true)
    draw.drawPoint({x = 3, y = 3})
  end)
  expect_eq(gl.getError(), 0)
end)

test("type tests and point lists raise the function's text", function()
  local point = {x = 0, y = 0}
  local cases = {
    {function() draw.drawPoly({point, 5, point}, 3, false) end,
     "error in function 'ccDrawPoly'.\n     argument #-1 is 'number'; 'table' expected.\n"},
    {function() draw.drawPoly({point}, 3, false) end, "error in function 'ccDrawPoly'.\n     argument #-1 is 'nil'"},
    {function() draw.drawSolidPoly({point}, -1, {}) end, "error in function 'drawSolidPoly'.\n     argument #-1 is 'nil'"},
    {function() draw.drawPoints({point}, 2) end, "error in function 'drawPoints'.\n     argument #-1 is 'nil'"},
    {function() draw.drawCircle(point, 1, 0, 8, 5, 1, 1) end,
     "error in function 'drawCircle'.\n     argument #5 is 'number'; 'boolean' expected."},
    {function() draw.drawPoint(1) end, "error in function 'drawPoint'.\n     argument #1 is 'number'; 'table' expected."},
    {function() draw.setPointSize(1, 2) end, "error in function 'setPointSize'.\n     argument #2"},
  }
  in_frame(function()
    for i, case in ipairs(cases) do expect_error(case[1], case[2], "case " .. i) end
  end)
end)
