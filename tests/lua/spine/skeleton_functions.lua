-- A skeleton node as scripts make and drive it: the creator, track changes
-- that chain, and the blend function in two forms.

local function ends_with(text, tail) return text:sub(-#tail) == tail end

test("create gives a node for a skeleton that loads and nil for one that does not", function()
  local node = sp.SkeletonAnimation:create("hero.json", "hero.atlas")
  expect_eq(tolua.type(node), "sp.SkeletonAnimation")
  expect(sp.SkeletonAnimation:create("hero.json", "hero.atlas", 0.5) ~= nil, "with a scale")
  local failing = {
    {"missing.json", "hero.atlas"},
    {"hero.json", "missing.atlas"},
    {"broken.json", "hero.atlas"},
    {"hero.atlas", "hero.atlas"},
  }
  for i, files in ipairs(failing) do
    expect_eq(sp.SkeletonAnimation:create(files[1], files[2]), nil, "case " .. i)
  end
end)

test("wrong counts raise their texts", function()
  local node = sp.SkeletonAnimation:create("hero.json", "hero.atlas")
  local cases = {
    {function() sp.SkeletonAnimation:create("hero.json") end,
     "'createWithFile' function of SkeletonAnimation has wrong number of arguments: 1, was expecting 2\n"},
    {function() sp.SkeletonAnimation:create("hero.json", "hero.atlas", 1, 2) end,
     "'createWithFile' function of SkeletonAnimation has wrong number of arguments: 4, was expecting 2\n"},
    {function() node:addAnimation(0, "idle") end, "addAnimation has wrong number of arguments: 2, was expecting 3 \n"},
    {function() node:setAnimation(0, "idle", true, 1) end,
     "setAnimation has wrong number of arguments: 4, was expecting 3 \n"},
  }
  for i, case in ipairs(cases) do
    local err = expect_error(case[1], nil, "case " .. i)
    expect(ends_with(err, case[2]), "case " .. i .. ": " .. string.format("%q", err))
  end
end)

test("track changes return the node; a loop that is no boolean changes nothing", function()
  local node = sp.SkeletonAnimation:create("hero.json", "hero.atlas")
  expect_eq(node:setAnimation(0, "walk", true), node)
  expect_eq(node:addAnimation(0, "idle", false), node)
  expect_eq(node:addAnimation(0, "idle", false, 0.5):setAnimation(1, "idle", false), node)
  expect_eq(select("#", node:setAnimation(0, "walk", "x")), 0)
  expect_eq(select("#", node:addAnimation(0, "walk", 1)), 0)
end)

test("the blend function takes two numbers or, through the renderer, a table", function()
  local node = sp.SkeletonAnimation:create("hero.json", "hero.atlas")
  node:setBlendFunc({src = 770, dst = 1})
  local blend = node:getBlendFunc()
  expect_eq(blend.src, 770)
  expect_eq(blend.dst, 1)
  expect_eq(select("#", node:setBlendFunc(1, 771)), 0)
  blend = node:getBlendFunc()
  expect_eq(blend.src, 1)
  expect_eq(blend.dst, 771)
  node:setBlendFunc("x", 0)
  expect_eq(node:getBlendFunc().src, 1, "a factor that is no number sets nothing")
  expect_error(function() node:setBlendFunc() end,
               "sp.SkeletonRenderer:setBlendFunc has wrong number of arguments: 0, was expecting 1")
end)
