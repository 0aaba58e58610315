-- The waiting screen of a portrait project whose bind address is given.
local peer = require("debugger_peer")

peer.start(false, {"-listen", "10.0.0.5"}, true)
local director = cc.Director:getInstance()
host.step(1)
local layer = host.debugger("wait_layer")

test("the screen lays out at a fixed height of 1280 and shows the bind address", function()
  local view = director:getOpenGLView()
  expect_eq(view:getDesignResolutionSize().height, 1280)
  expect_eq(view:getResolutionPolicy(), 3)
  for _, z in ipairs({9999, 9998}) do
    local x, y = peer.child_at(layer, z):getPosition()
    expect_eq(x, 400)
    expect_eq(y, 500)
  end
  expect_eq(peer.child_at(layer, 9001):getString(), "IP: 10.0.0.5")
  -- A fixed height shows the whole design width the frame gives: no origin offset.
  local visible = view:getVisibleSize()
  local versions = peer.child_at(layer, 9002)
  expect_eq(versions:getPositionX() + versions:getContentSize().width, visible.width)
  host.debug_runtime("shutdown")
end)
