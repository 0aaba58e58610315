-- The waiting screen of a started debugger in a landscape project, and its play button.
local peer = require("debugger_peer")

peer.start(true)
local director = cc.Director:getInstance()
host.step(1)
local scene = director:getRunningScene()
local layer = host.debugger("wait_layer")

local function child_at(z)
  for _, child in ipairs(layer:getChildren()) do
    if child:getLocalZOrder() == z then return child end
  end
end

local function expect_at(node, x, y, what)
  local px, py = node:getPosition()
  expect_near(px, x, 0.001, what)
  expect_near(py, y, 0.001, what)
end

test("the screen lays out at 1280 x 800, exact fit", function()
  local view = director:getOpenGLView()
  local design = view:getDesignResolutionSize()
  expect_eq(design.width, 1280)
  expect_eq(design.height, 800)
  expect_eq(view:getResolutionPolicy(), 0)
  expect_at(child_at(9000), 640, 400, "background")
  for _, z in ipairs({9999, 9998}) do
    local sprite = child_at(z)
    expect_at(sprite, 902, 400, z)
    expect_eq(sprite:getContentSize().width, 452)
    expect_eq(sprite:getContentSize().height, 544)
  end
  local address = child_at(9001)
  expect(address:getString():match("^IP: %d+%.%d+%.%d+%.%d+$") ~= nil, address:getString())
  expect_at(address, 72, 600, "address")
  local versions = child_at(9002)
  expect(versions:getString():match("^runtimeVersion:2%.0 \nengineVersion:.+$") ~= nil, versions:getString())
  expect_eq(versions:getPositionX() + versions:getContentSize().width, 1280)
  expect_eq(versions:getPositionY(), 0)
  local status = child_at(9003)
  expect_eq(status:getString(), "waiting for debugger to connect ...")
  expect_at(status, 72, 528, "status")
end)

test("the glow pulses", function()
  local glow = child_at(9998)
  expect_eq(glow:getOpacity(), 0)
  host.step(36)
  expect_eq(glow:getOpacity(), 200)
  host.step(24)
  expect_eq(glow:getOpacity(), 255)
end)

test("the status line names the last uploaded file", function()
  local client = peer.upload_client()
  assert(client:send(peer.frame({name = "res/a.png"}, "png")))
  peer.answer(client)
  host.step(1)
  expect_eq(child_at(9003):getString(), "res/a.png")
  client:close()
end)

-- The frame is 960 x 640 pixels for the 1280 x 800 design: 0.75 and 0.8 a design unit.
local inside = {902 * 0.75, (800 - 400) * 0.8}
local outside = {30, 30}

test("a touch that begins outside the button starts nothing", function()
  host.touch("began", 1, outside[1], outside[2])
  host.touch("ended", 1, inside[1], inside[2])
  host.step(2)
  expect_eq(director:getRunningScene(), scene)
end)

test("a touch that ends outside only scales the button", function()
  local button = child_at(9999)
  host.touch("began", 1, inside[1], inside[2])
  expect_eq(button:getNumberOfRunningActions(), 1)
  host.step(2)
  expect(button:getScale() < 1)
  host.touch("moved", 1, outside[1], outside[2])
  host.touch("ended", 1, outside[1], outside[2])
  host.step(10)
  expect_eq(director:getRunningScene(), scene)
  expect_eq(button:getScale(), 1)
end)

test("a touch on the button starts the entry at the manifest's design size", function()
  host.touch("began", 1, inside[1], inside[2])
  host.touch("ended", 1, inside[1], inside[2])
  host.step(2)
  expect(director:getRunningScene() ~= scene)
  local design = director:getOpenGLView():getDesignResolutionSize()
  expect_eq(design.width, 960)
  expect_eq(design.height, 640)
  host.debug_runtime("shutdown")
end)
