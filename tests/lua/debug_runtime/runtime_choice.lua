-- The debug runtime chooses a runtime from the entry script's extension.

test("the entry's extension chooses the runtime, and the project folder leaves its front", function()
  local cases = {
    -- entry, runtime name, a current runtime, the manifest's start script
    {"D:/proj/src/main.lua", "lua", false, "src/main.lua"},
    {"scene.csd", "ccs", true, "scene.csd"},
    {"scene.csb", "ccs", true, "scene.csb"},
    {"data.json", "js", false, "data.json"},
    {"src/main.luac", "lua", false, "src/main.luac"},
    {"D:\\proj\\ui\\x.csb", "ccs", true, "ui/x.csb"},
    {"scripts.js/readme.csb", "js", false, "scripts.js/readme.csb"},
  }
  for _, case in ipairs(cases) do
    host.debug_runtime("adopt", "-workdir", "D:/proj/", "-entry", case[1])
    local name, current, script = host.debug_runtime("select")
    expect_eq(name, case[2], case[1])
    expect_eq(current, case[3], case[1])
    expect_eq(script, case[4], case[1])
  end
end)

test("an entry of no known kind keeps the runtime chosen before", function()
  host.debug_runtime("adopt", "-workdir", "D:/proj/", "-entry", "scene.csb")
  host.debug_runtime("select")
  host.debug_runtime("adopt", "-workdir", "D:/proj/", "-entry", "readme.txt")
  local name, current, script = host.debug_runtime("select")
  expect_eq(name, "ccs")
  expect_eq(current, true)
  expect_eq(script, "readme.txt")
end)

test("a Lua entry after a studio one leaves no current runtime", function()
  host.debug_runtime("adopt", "-workdir", "D:/proj/", "-entry", "scene.csd")
  host.debug_runtime("select")
  host.debug_runtime("adopt", "-workdir", "D:/proj/", "-entry", "main.lua")
  local name, current = host.debug_runtime("select")
  expect_eq(name, "lua")
  expect_eq(current, false)
end)

test("operations are checked", function()
  expect_error(function() host.debug_runtime("start") end, "unknown operation 'start'")
  expect_error(function() host.debug_runtime("adopt", {}) end)
  expect_error(function() host.debug_runtime("usage", "yes") end)
end)
