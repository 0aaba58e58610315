-- The script test library itself: a failing expectation must be seen as a failure.
test("expect_eq reports both values", function()
  local err = expect_error(function() expect_eq(1, 2) end)
  expect(err:find("expected 2, got 1", 1, true), err)
end)

test("expect_error sees a missing error", function()
  local ok = pcall(expect_error, function() end)
  expect(not ok)
end)
