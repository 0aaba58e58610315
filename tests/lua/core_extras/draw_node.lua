-- DrawNode's functions that take an array of points.

local square = {{x = 0, y = 0}, {x = 10, y = 0}, {x = 10, y = 10}, {x = 0, y = 10}}
local red = {r = 1, g = 0, b = 0, a = 1}

local function count_text(name, got, expected, tail)
  return "cc.DrawNode:" .. name .. " has wrong number of arguments: " .. got .. ", was expecting " .. expected .. tail
end

test("wrong counts and zero point counts raise their texts", function()
  local node = cc.DrawNode:create()
  local cases = {
    {function() node:drawPolygon(square, 4, red, 1) end, count_text("drawPolygon", 4, 5, "\n")},
    {function() node:drawPolygon(square, 0, red, 1, red) end, count_text("drawPolygon", 5, 5, "\n")},
    {function() node:drawSolidPoly(square, 0, red) end, count_text("drawSolidPoly", 3, 3, " \n")},
    {function() node:drawSolidPoly(square, 4) end, count_text("drawSolidPoly", 2, 3, " \n")},
    {function() node:drawPoly(square, 0, true, red) end, count_text("drawPoly", 4, 4, " \n")},
    {function() node:drawPoints(square, 0, red) end, count_text("drawPoints", 3, 3, " \n")},
    {function() node:drawPoints(square) end, count_text("drawPoints", 1, 3, " \n")},
    {function() node:drawCardinalSpline(square, 0.5, 10) end, count_text("drawCardinalSpline", 3, 4, " \n")},
    {function() node:drawCatmullRom(square, 10) end, count_text("drawCatmullRom", 2, 3, " \n")},
  }
  for i, c in ipairs(cases) do expect_error(c[1], c[2], "case " .. i) end
end)

test("shapes are kept as triangles, lines and points", function()
  local node = cc.DrawNode:create()
  node:drawPolygon(square, 3, red, 1, red)
  expect_eq(host.drawn(node).triangles, 1)
  expect_eq(host.drawn(node).lines, 3)
  node:drawPolygon(square, 2, red, 0, red)
  expect_eq(host.drawn(node).triangles, 1, "two points fill nothing")
  node:drawSolidPoly(square, 4, red)
  expect_eq(host.drawn(node).triangles, 3)
  node:drawPoly(square, 4, true, red)
  expect_eq(host.drawn(node).lines, 7)
  node:drawCatmullRom(square, 10, red)
  expect_eq(host.drawn(node).lines, 17)
  node:drawCardinalSpline(square, 0, 5, red)
  expect_eq(host.drawn(node).lines, 22)
  node:drawCatmullRom({}, 10, red)
  expect_eq(host.drawn(node).lines, 22, "an empty array draws nothing")
end)

test("drawPoints with and without a point size", function()
  local node = cc.DrawNode:create()
  node:drawPoints(square, 2, red)
  node:drawPoints(square, 2, 4, red)
  local points = host.drawn(node).points
  expect_eq(#points, 4)
  expect_eq(points[2].x, 10)
  expect_eq(points[3].size, 4)
end)

test("a count past the array, a bad element or a bad colour stores nothing", function()
  local node = cc.DrawNode:create()
  local cases = {
    function() node:drawPoly(square, 5, true, red) end,
    function() node:drawSolidPoly(square, -1, red) end,
    function() node:drawPolygon(square, -1, red, 1, red) end,
    function() node:drawPolygon(square, 4294967296, red, 1, red) end,
    function() node:drawPoints({{x = 1, y = 1}, 5}, 2, red) end,
    function() node:drawPoints("not points", 1, red) end,
    function() node:drawPoints(square, "many", red) end,
    function() node:drawSolidPoly(square, 4, "red") end,
    function() node:drawPolygon(square, 4, red, 1, 7) end,
    function() node:drawPoly(square, 4, "yes", red) end,
    function() node:drawCardinalSpline({{x = 1}, 2}, 0.5, 4, red) end,
    function() node:drawCatmullRom(square, 4, false) end,
  }
  for i, c in ipairs(cases) do
    c()
    local drawn = host.drawn(node)
    expect_eq(drawn.triangles + drawn.lines + #drawn.points, 0, "case " .. i)
  end
end)
