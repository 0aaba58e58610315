-- The state as scripts find it: the print functions, the searchers, the log.

test("print is silent, release_print logs its arguments joined by tabs", function()
  local before = #host.log()
  print("dropped", 1)
  expect_eq(#host.log(), before)
  release_print(1, nil, "x")
  local log = host.log()
  expect_eq(#log, before + 1)
  expect_eq(log[#log], "[LUA-print] 1\tnil\tx")
end)

test("print rejects a tostring that returns no string", function()
  local saved = tostring
  tostring = function() return {} end
  local ok, err = pcall(release_print, 1)
  tostring = saved
  expect(not ok)
  expect(err:find("'tostring' must return a string to 'print'", 1, true), err)
end)

test("the script searcher is second, before Lua's own file searcher", function()
  expect_eq(#package.loaders, 5)
  expect_eq(debug.getinfo(package.loaders[2], "S").what, "C")
  -- The searcher finds files through the engine's search paths, Lua's own only from the working folder.
  local saved = package.path
  package.path = "search/src/?.lua"
  expect_eq(type(package.loaders[2]("app.views.Main")), "function")
  package.path = saved
end)

test("a frame step runs the main loop", function()
  local director = cc.Director:getInstance()
  local frames = director:getTotalFrames()
  host.step(3, 0.01)
  host.step()
  expect_eq(director:getTotalFrames(), frames + 4)
end)
