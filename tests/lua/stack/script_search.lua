-- Modules come through the engine's search paths, ".luac" before ".lua",
-- plain, enciphered behind the sign, or with a byte-order mark.
package.path = "search/src/?.lua;search/?.lua"

test("require takes the .luac twin first", function()
  expect_eq(require("app.views.Main"), "luac")
  local found = package.loaders[2]("app.views.Main.lua")
  expect_eq(debug.getinfo(found, "S").source, "search/src/app/views/Main.luac")
end)

test("an empty .luac stops the search for its module", function()
  expect_eq(select("#", package.loaders[2]("empty.Module")), 0)
  expect_eq(loaded_empty_twin, nil)
end)

test("an enciphered module runs with the delegate's key", function()
  local module = require("enciphered")
  expect_eq(module.origin, "enciphered")
end)

test("a byte-order mark is skipped", function()
  expect_eq(require("bom"), "marked")
end)

test("a module that no searcher finds names every place tried", function()
  local err = expect_error(function() require("no.such.module") end, "module 'no.such.module' not found")
  expect(err:find("search/src/no/such/module.lua", 1, true), err)
end)
