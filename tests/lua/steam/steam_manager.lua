-- What scripts see of the Steam manager when no store client runs.

test("SteamManager is a global class of its own with two functions", function()
  expect_eq("table", type(SteamManager))
  expect_eq("function", type(SteamManager.getInstance))
  expect_eq("function", type(SteamManager.getUserToken))
  local manager = SteamManager:getInstance()
  expect_eq("SteamManager", tolua.type(manager))
  expect_eq(nil, manager.addChild)
end)

test("getInstance gives the same object every time", function()
  expect(rawequal(SteamManager:getInstance(), SteamManager:getInstance()))
end)

test("without a client the ticket is the empty text, and frames go on", function()
  expect_eq("", SteamManager:getInstance():getUserToken())
  host.step(3)
  expect_eq("", SteamManager:getInstance():getUserToken())
end)

test("argument counts are checked with the counted texts", function()
  local cases = {
    {function() SteamManager:getInstance(1) end,
     "SteamManager:getInstance has wrong number of arguments: 1, was expecting 0\n "},
    {function() SteamManager:getInstance():getUserToken(false) end,
     "SteamManager:getUserToken has wrong number of arguments: 1, was expecting 0 \n"},
    {function() SteamManager.getUserToken() end,
     "SteamManager:getUserToken has wrong number of arguments: -1, was expecting 0 \n"},
  }
  for _, case in ipairs(cases) do
    local message = expect_error(case[1])
    expect_eq(case[2], message:sub(-#case[2]))
  end
end)
