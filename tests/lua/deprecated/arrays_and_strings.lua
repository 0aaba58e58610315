-- CCArray and CCString, as older scripts keep objects and texts in them.

test("an element comes back under its own type", function()
  local array = CCArray:create()
  expect_eq(tolua.type(array), "CCArray")
  expect_eq(array:count(), 0)
  local sprite = cc.Sprite:create()
  array:addObject(sprite)
  expect_eq(array:count(), 1)
  expect_eq(tolua.type(array:objectAtIndex(0)), "cc.Sprite")
  expect_eq(array:lastObject(), sprite)
  expect_eq(array:randomObject(), sprite)
  expect_eq(array:indexOfObject(sprite), 0)
  expect_eq(array:indexOfObject(cc.Node:create()), -1)
  expect(array:containsObject(sprite))
  expect(array:isEqualToArray(CCArray:createWithArray(array)))
  expect_eq(CCArray:createWithObject(sprite):count(), 1)
end)

test("removals release the array's reference unless told not to", function()
  local node = cc.Node:create()
  local array = CCArray:create()
  local cases = {
    {function() array:removeLastObject() end, 0},
    {function() array:removeLastObject(false) end, 1},
    {function() array:removeLastObject(nil) end, 1},
    {function() array:removeObject(node) end, 0},
    {function() array:removeObjectAtIndex(0, false) end, 1},
  }
  for i, case in ipairs(cases) do
    local before = node:getReferenceCount()
    array:addObject(node)
    expect_eq(node:getReferenceCount(), before + 1, "case " .. i .. " adds a reference")
    case[1]()
    expect_eq(array:count(), 0, "case " .. i)
    expect_eq(node:getReferenceCount(), before + case[2], "case " .. i .. ": the reference left with the caller")
  end
  -- The references the array left behind are the script's to give back; the autorelease pool has the last.
  while node:getReferenceCount() > 1 do node:release() end
end)

test("insert, exchange, replace and reverse", function()
  local a, b, c = cc.Node:create(), cc.Node:create(), cc.Node:create()
  local array = CCArray:createWithObject(a)
  array:insertObject(b, 0)
  array:insertObject(c, 2)
  expect_eq(array:objectAtIndex(0), b); expect_eq(array:objectAtIndex(2), c)
  array:exchangeObject(b, c)
  expect_eq(array:objectAtIndex(0), c); expect_eq(array:objectAtIndex(2), b)
  array:exchangeObjectAtIndex(0, 1)
  expect_eq(array:objectAtIndex(0), a)
  array:reverseObjects()
  expect_eq(array:objectAtIndex(0), b)
  array:replaceObjectAtIndex(0, c)
  expect_eq(array:objectAtIndex(0), c)
  array:fastRemoveObjectAtIndex(0)
  expect_eq(array:count(), 2)
  expect_eq(array:objectAtIndex(0), a, "the last element fills the place")
  array:removeObjectsInArray(CCArray:createWithObject(a))
  expect_eq(array:count(), 1)
  array:addObjectsFromArray(array)
  expect_eq(array:count(), 2)
  array:removeAllObjects()
  expect_eq(array:count(), 0)
end)

test("indices outside the array change nothing", function()
  local node = cc.Node:create()
  local array = CCArray:createWithObject(node)
  local cases = {
    function() array:insertObject(node, 3) end,
    function() array:insertObject(node, -1) end,
    function() array:removeObjectAtIndex(1) end,
    function() array:fastRemoveObjectAtIndex(-1) end,
    function() array:exchangeObjectAtIndex(0, 5) end,
    function() array:replaceObjectAtIndex(1, node) end,
    function() array:removeObjectAtIndex(1e300) end,
  }
  for i, case in ipairs(cases) do
    case()
    expect_eq(array:count(), 1, "case " .. i)
  end
  expect_eq(array:objectAtIndex(1), nil)
  expect_eq(array:objectAtIndex(-1), nil)
  expect_eq(CCArray:create():lastObject(), nil)
end)

test("capacity and what a CCArray does not answer", function()
  expect_eq(CCArray:createWithCapacity(7.9):capacity(), 7)
  expect_eq(CCArray:create().retain, nil)
  expect_eq(CCArray:create().release, nil)
  expect(CCString:create("x").retain ~= nil, "a CCString is a cc.Ref")
end)

test("the self and argument texts", function()
  local cases = {
    {function() CCArray.count() end, "error in function 'count'."},
    {function() CCArray.count(nil) end, "invalid 'self' in function 'count'"},
    {function() CCArray:create():objectAtIndex("a") end, "error in function 'objectAtIndex'."},
    {function() CCArray:create():addObject({}) end, "error in function 'addObject'."},
    {function() CCString.length(nil) end, "invalid 'self' in function 'length'"},
    {function() CCString:create() end, "error in function 'create'.\n     argument #2 is '[no object]'; 'string' expected.\n"},
    {function() CCString:create(nil) end, "error in function 'create'.\n     argument #2 is 'nil'; 'string' expected.\n"},
    {function() CCString:create("a"):compare(nil) end, "error in function 'compare'.\n     argument #2 is 'nil'; 'string' expected.\n"},
    {function() CCString:createWithData(nil, 1) end, "error in function 'createWithData'."},
    {function() CCArray:createWithContentsOfFile(nil) end, "error in function 'createWithContentsOfFile'."},
    {function() CCString:create("a"):isEqual(CCString:create("a")) end,
     "error in function 'isEqual'.\n     argument #2 is 'CCString'; 'const CCObject' expected.\n"},
  }
  for i, case in ipairs(cases) do expect_error(case[1], case[2], "case " .. i) end
end)

test("CCString values", function()
  local s = CCString:create("12.5")
  expect_eq(tolua.type(s), "CCString")
  expect_eq(s:intValue(), 12)
  expect_eq(s:uintValue(), 12)
  expect_eq(s:floatValue(), 12.5)
  expect_eq(s:doubleValue(), 12.5)
  expect_eq(s:boolValue(), true)
  expect_eq(CCString:create("0"):boolValue(), false)
  expect_eq(s:length(), 4)
  expect_eq(s:compare("12.5"), 0)
  expect(s:compare("2") < 0)
  expect_eq(s:isEqual(nil), false)
  expect_eq(CCString:create("a\0b"):getCString(), "a", "the text ends at the zero byte")
  local data = CCString:createWithData("a\0bcd", 3)
  expect_eq(data:length(), 3)
  expect_eq(data:getCString(), "a")
  expect_eq(CCString:createWithData("abc", 10):length(), 3, "cut at the string's bytes")
  expect_eq(CCString:createWithData("abc", -1):length(), 3, "a negative length is cut too")
  expect_eq(CCString:create(5):getCString(), "5", "a number is a text")
end)

test("a property list and a text file", function()
  local array = CCArray:createWithContentsOfFile("values.plist")
  expect_eq(array:count(), 5)
  expect_eq(tolua.cast(array:objectAtIndex(0), "CCString"):getCString(), "first")
  local inner = tolua.cast(array:objectAtIndex(4), "CCArray")
  expect_eq(inner:count(), 1)
  expect_eq(tolua.cast(inner:objectAtIndex(0), "CCString"):getCString(), "inner")
  expect_eq(CCArray:createWithContentsOfFile("missing.plist"), nil)
  expect_eq(CCArray:createWithContentsOfFile("text.txt"), nil, "a text is no property list")
  expect_eq(CCString:createWithContentsOfFile("text.txt"):getCString(), "text of a file\n")
  expect_eq(CCString:createWithContentsOfFile("missing.txt"), nil)
end)
