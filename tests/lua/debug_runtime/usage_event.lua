-- The usage event: off, it sends nothing; on, it sends nothing without a
-- collection URL; on with a URL, one POST of the measurement form.

local peer = require("http_peer")

local function launch(entry)
  host.debug_runtime("adopt", "-entry", entry)
  host.debug_runtime("select")
  host.debug_runtime("launch")
end

local function collected()
  return host.http(peer.url("/collected"), 0).body:sub(1, -2)
end

test("only an enabled event with a collection URL is sent, once", function()
  -- Each launch names another runtime, so a body tells which launch sent it.
  launch("off.lua")
  host.debug_runtime("usage", true)
  launch("no_url.json")
  host.debug_runtime("usage", false, peer.url("/collect"), "UA-TEST-1")
  launch("disabled_again.lua")
  host.debug_runtime("usage", true, peer.url("/collect"), "UA-TEST-1")
  launch("scene.csb")
  for _ = 1, 1000 do
    if collected() ~= "" then break end
    host.step(1)
  end
  host.step(5)
  local bodies = collected()
  expect(bodies:match("^an=simulator&av=[^&]+&cid=%x+&ea=ccs&ec=win&t=event&tid=UA%-TEST%-1&v=1&\n$") ~= nil, bodies)
  expect(bodies:find("av=engine%%203.17&", 1) ~= nil, bodies)
  host.debug_runtime("usage", false, "", "")
  peer.stop()
end)
