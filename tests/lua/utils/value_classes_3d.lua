-- cc.AABB, cc.OBB and cc.Ray: boxes and rays a script builds and measures.

local function v(x, y, z) return {x = x, y = y, z = z} end
local function ends_with(text, tail) return text:sub(-#tail) == tail end

local function expect_vec(actual, x, y, z, message)
  expect_near(actual.x, x, 1e-5, message)
  expect_near(actual.y, y, 1e-5, message)
  expect_near(actual.z, z, 1e-5, message)
end

test("wrong counts raise the class's text", function()
  local box, obb, ray = cc.AABB:new(), cc.OBB:new(), cc.Ray:new()
  local cases = {
    {function() cc.AABB:new(v(0, 0, 0)) end, "cc.AABB:AABB has wrong number of arguments: 1, was expecting 0 \n"},
    {function() cc.AABB:new(1, 2) end, "cc.AABB:AABB has wrong number of arguments: 2, was expecting 0 \n"},
    {function() cc.OBB:new(1, 2, 3) end, "cc.OBB:OBB has wrong number of arguments: 3, was expecting 2 \n"},
    {function() cc.OBB:new(nil) end, "cc.OBB:OBB has wrong number of arguments: 1, was expecting 2 \n"},
    {function() cc.Ray:new(v(0, 0, 0)) end, "cc.Ray:Ray has wrong number of arguments: 1, was expecting 0 \n"},
    {function() box:reset(1) end, "cc.AABB:reset has wrong number of arguments: 1, was expecting 0 \n"},
    {function() box:set(v(0, 0, 0)) end, "cc.AABB:set has wrong number of arguments: 1, was expecting 2 \n"},
    {function() obb:set() end, "cc.OBB:set has wrong number of arguments: 0, was expecting 5 \n"},
    {function() obb:getCorners() end, "cc.OBB:getCorners has wrong number of arguments: 0, was expecting 1 \n"},
    {function() ray:intersects() end, "cc.Ray:intersects has wrong number of arguments: 0, was expecting 1 \n"},
    {function() obb:getCorners({}) end, "Table's len equal 0"},
    {function() cc.AABB.reset(nil) end, "invalid 'self' in function 'cc.AABB:reset'"},
    {function() cc.Ray.set(box, v(0, 0, 0), v(0, 0, 1)) end, "invalid 'self' in function 'cc.Ray:set'"},
  }
  for i, case in ipairs(cases) do
    local err = expect_error(case[1], nil, "case " .. i)
    expect(ends_with(err, case[2]), "case " .. i .. ": " .. string.format("%q", err))
  end
end)

test("properties hand out copies and take whole tables", function()
  local box = cc.AABB:new(v(0, 0, 0), v(1, 1, 1))
  expect_eq(tolua.type(box), "cc.AABB")
  box._min.x = 5
  expect_vec(box._min, 0, 0, 0, "a changed copy")
  box._min = v(5, 0, 0)
  expect_vec(box._min, 5, 0, 0, "a new table")
  box._min = 5
  expect_vec(box._min, 5, 0, 0, "a number changes nothing")
  local ray = cc.Ray:new(v(1, 2, 3), v(0, 0, 2))
  expect_vec(ray._origin, 1, 2, 3)
  expect_vec(ray._direction, 0, 0, 1, "a unit direction")
end)

test("an axis-aligned box measures itself", function()
  local box = cc.AABB:new(v(-1, -2, -3), v(1, 2, 3))
  expect_vec(box:getCenter(), 0, 0, 0)
  expect_eq(box:containPoint(v(0.5, 1, 2)), true)
  expect_eq(box:containPoint(v(2, 0, 0)), false)
  expect_eq(box:isEmpty(), false)
  expect_eq(select("#", box:set(v(0, 0, 0), v(2, 2, 2))), 0, "set returns nothing")
  expect_vec(box:getCenter(), 1, 1, 1)
  local moved = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1}
  expect_eq(select("#", box:transform(moved)), 0, "transform returns nothing")
  expect_vec(box._min, 10, 0, 0, "moved")
  expect_eq(box:reset(), box, "reset returns the box itself")
  expect_eq(box:isEmpty(), true)
end)

test("an oriented box of an axis-aligned one, its corners and its overlaps", function()
  local obb = cc.OBB:new(cc.AABB:new(v(-1, -1, -1), v(1, 1, 1)))
  expect_vec(obb._center, 0, 0, 0)
  expect_vec(obb._extents, 1, 1, 1)
  expect_eq(obb:containPoint(v(0.9, -0.9, 0.9)), true)
  expect_eq(obb:containPoint(v(1.5, 0, 0)), false)

  local eight = obb:getCorners({v(0, 0, 0), v(0, 0, 0), v(0, 0, 0), v(0, 0, 0),
                                v(0, 0, 0), v(0, 0, 0), v(0, 0, 0), v(0, 0, 0)})
  expect_eq(#eight, 8)
  local seen = {}
  for _, corner in ipairs(eight) do
    expect(math.abs(corner.x) == 1 and math.abs(corner.y) == 1 and math.abs(corner.z) == 1, "a corner")
    seen[corner.x .. "," .. corner.y .. "," .. corner.z] = true
  end
  local distinct = 0
  for _ in pairs(seen) do distinct = distinct + 1 end
  expect_eq(distinct, 8, "eight distinct corners")
  local three = obb:getCorners({v(0, 0, 0), v(0, 0, 0), v(0, 0, 0)})
  expect_eq(#three, 3)
  expect_vec(three[1], eight[1].x, eight[1].y, eight[1].z)

  local near = cc.OBB:new(cc.AABB:new(v(0.5, 0, 0), v(3, 1, 1)))
  local far = cc.OBB:new(cc.AABB:new(v(5, 5, 5), v(6, 6, 6)))
  expect_eq(obb:intersects(near), true)
  expect_eq(obb:intersects(far), false)
  local beside = cc.OBB:new(cc.AABB:new(v(1.1, -0.5, -0.5), v(2.1, 0.5, 0.5)))
  expect_eq(obb:intersects(beside), false, "square on, the boxes are apart")
  obb:transform(mat4_createRotationZ({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, math.pi / 4))
  expect_eq(obb:intersects(beside), true, "turned, a corner reaches the other box")
  expect_eq(obb:containPoint(v(1.3, 0, 0)), true)
  expect_eq(obb:reset(), obb)
  expect_vec(obb._extents, 0, 0, 0)
end)

test("a ray from z = -10 meets extents of 3 at distance 7", function()
  local box = cc.OBB:new()
  box:set(v(0, 0, 0), v(1, 0, 0), v(0, 1, 0), v(0, 0, 1), v(3, 3, 3))
  local ray = cc.Ray:new(v(0, 0, -10), v(0, 0, 1))
  local results = {ray:intersects(box)}
  expect_eq(#results, 2)
  expect_eq(results[1], true)
  expect_near(results[2], 7, 1e-5)
  ray:set(v(10, 0, -10), v(0, 0, 1))
  local hit, distance = ray:intersects(box)
  expect_eq(hit, false)
  expect_eq(type(distance), "number")
  ray:transform({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -10, 0, 0, 1})
  expect_eq(ray:intersects(box), true, "moved back onto the box")
end)

test("nil is no box and no array", function()
  local box, obb, ray = cc.AABB:new(v(0, 0, 0), v(1, 1, 1)), cc.OBB:new(), cc.Ray:new()
  expect_eq(select("#", box:getCorners(nil)), 0)
  expect_eq(select("#", box:updateMinMax(nil, 3)), 0)
  expect_vec(box._max, 1, 1, 1, "unchanged")
  expect_eq(select("#", ray:intersects(nil)), 0)
  expect_eq(select("#", obb:intersects(nil)), 0)
end)

test("objects Lua owns are collected", function()
  for _ = 1, 200 do
    cc.AABB:new()
    cc.OBB:new(cc.AABB:new(v(0, 0, 0), v(1, 1, 1)))
    cc.Ray:new(v(0, 0, 0), v(1, 0, 0))
  end
  collectgarbage("collect")
  collectgarbage("collect")
  expect(true)
end)
