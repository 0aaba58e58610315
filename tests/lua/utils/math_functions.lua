-- The global math functions on Lua tables, as scripts call them.

local function identity()
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}
end

-- A rotation of 90 degrees about z, then a translation by (4, 5, 6).
local turned = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1}
local fifteen = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}

local function expect_matrix(actual, expected, message)
  expect(type(actual) == "table", (message or "") .. ": no matrix")
  for i = 1, 16 do expect_near(actual[i], expected[i], 1e-5, (message or "") .. " element " .. i) end
end

local function expect_vector(actual, expected, message)
  expect(type(actual) == "table", (message or "") .. ": no vector")
  for key, value in pairs(expected) do expect_near(actual[key], value, 1e-5, (message or "") .. " " .. key) end
end

test("the inverse of a matrix times the matrix is the identity", function()
  local inverse = mat4_getInversed(turned)
  expect_matrix(mat4_multiply(inverse, turned), identity(), "inverse x matrix")
  expect_matrix(mat4_multiply(turned, inverse), identity(), "matrix x inverse")
end)

test("a matrix of fifteen numbers makes every matrix function return nothing", function()
  local calls = {
    function() return mat4_getInversed(fifteen) end,
    function() return mat4_transformVector(fifteen, {x = 1, y = 2, z = 3, w = 1}) end,
    function() return mat4_transformVector(fifteen, 1, 2, 3, 1) end,
    function() return mat4_decompose(fifteen, {}, nil, nil) end,
    function() return mat4_multiply(fifteen, identity()) end,
    function() return mat4_multiply(identity(), fifteen) end,
    function() return mat4_translate(fifteen, {x = 1, y = 2, z = 3}) end,
    function() return mat4_createRotationZ(fifteen, 1) end,
    function() return mat4_setIdentity(fifteen) end,
  }
  for i, call in ipairs(calls) do expect_eq(select("#", call()), 0, "call " .. i) end
end)

test("decompose gives the parts asked for and nothing when none can be", function()
  local quarter = math.sqrt(0.5)
  local unit = {x = 1, y = 1, z = 1}
  local turn = {x = 0, y = 0, z = quarter, w = quarter}
  local offset = {x = 4, y = 5, z = 6}
  -- n arguments (nil placeholders count), then the parts expected; none: no result.
  local cases = {
    {4, {turned, {}, nil, nil}, {scale = unit}},
    {4, {turned, nil, {}, nil}, {rotation = turn}},
    {4, {turned, nil, nil, {}}, {translation = offset}},
    {4, {turned, {}, {}, nil}, {scale = unit, rotation = turn}},
    {4, {turned, {}, nil, {}}, {scale = unit, translation = offset}},
    {4, {turned, nil, {}, {}}, {rotation = turn, translation = offset}},
    {4, {turned, {}, {}, {}}, {scale = unit, rotation = turn, translation = offset}},
    {4, {turned, nil, {x = 0, y = 0, z = 0, w = 1}, nil}, {rotation = turn}},
    {4, {turned, nil, nil, nil}},
    {4, {turned, 5, nil, nil}},
    {1, {turned}},
    {3, {turned, nil, {x = 0, y = 0, z = 0, w = 1}}},
  }
  for i, case in ipairs(cases) do
    local results = {mat4_decompose(unpack(case[2], 1, case[1]))}
    local expected = case[3]
    if not expected then
      expect_eq(#results, 0, "case " .. i)
    else
      for _, part in ipairs({"scale", "rotation", "translation"}) do
        if expected[part] then
          expect_vector(results[1][part], expected[part], "case " .. i .. " " .. part)
        else
          expect_eq(results[1][part], nil, "case " .. i .. " " .. part)
        end
      end
    end
  end
end)

test("transformVector takes a table of four or four numbers", function()
  local four = mat4_transformVector(turned, {x = 1, y = 2, z = 3, w = 1})
  expect_vector(four, {x = 2, y = 6, z = 9, w = 1}, "table form")
  local three = mat4_transformVector(turned, 1, 2, 3, 1)
  expect_vector(three, {x = 2, y = 6, z = 9}, "number form")
  expect_eq(three.w, nil, "number form has three components")
  expect_eq(select("#", mat4_transformVector(turned, 1, 2, 3)), 0, "four arguments")
end)

test("translation, rotation and identity creators", function()
  local moved = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}
  expect_matrix(mat4_createTranslation(1, 2, 3), moved, "three numbers")
  expect_matrix(mat4_createTranslation({x = 1, y = 2, z = 3}), moved, "one table")
  expect_eq(select("#", mat4_createTranslation(1, 2)), 0, "two numbers")
  expect_matrix(mat4_translate(identity(), {x = 1, y = 2, z = 3}), moved, "translate")
  expect_eq(select("#", mat4_translate(identity())), 0, "translate without an offset")
  local quarterTurn = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}
  expect_matrix(mat4_createRotationZ(identity(), math.pi / 2), quarterTurn, "rotation about z")
  expect_matrix(mat4_createRotation({x = 0, y = 0, z = 1}, math.pi / 2), quarterTurn, "axis and angle")
  local half = math.sqrt(0.5)
  expect_matrix(mat4_createRotation({x = 0, y = 0, z = half, w = half}), quarterTurn, "quaternion")
  expect_matrix(mat4_setIdentity(turned), identity(), "setIdentity")
end)

test("cross takes two vectors or a destination too", function()
  local x, y = {x = 1, y = 0, z = 0}, {x = 0, y = 1, z = 0}
  expect_vector(vec3_cross(x, y), {x = 0, y = 0, z = 1}, "two")
  local destination = {x = 9, y = 9, z = 9}
  expect_vector(vec3_cross(y, x, destination), {x = 0, y = 0, z = -1}, "three")
  expect_eq(select("#", vec3_cross(x, y, 5)), 0, "a destination that is no table")
end)

test("isLineIntersect of crossing diagonals and of three points", function()
  local hit, s, t = vec2_isLineIntersect({x = 0, y = 0}, {x = 2, y = 2}, {x = 0, y = 2}, {x = 2, y = 0})
  expect_eq(hit, true)
  expect_near(s, 0.5)
  expect_near(t, 0.5)
  local results = {vec2_isLineIntersect({x = 0, y = 0}, {x = 2, y = 2}, {x = 0, y = 2})}
  expect_eq(#results, 3)
  expect_eq(results[1], false)
  expect_eq(results[2], 0)
  expect_eq(results[3], 0)
end)

test("random numbers stay in [0, 1] and reach above one half", function()
  local high = 0
  for _ = 1, 10000 do
    local r = cc_mathutils_random()
    expect(r >= 0 and r <= 1, "out of range: " .. r)
    if r > 0.5 then high = high + 1 end
  end
  expect(high > 0, "none above 0.5")
end)
