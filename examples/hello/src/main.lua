-- A first scene for the player: on a blue clear colour, an orange tile that a
-- press and drag moves, a green diamond drawn with a DrawNode, and a greeting
-- in DejaVu Sans. The frame interval and window size go to the log.
local director = cc.Director:getInstance()
director:setClearColor({r = 0.2, g = 0.4, b = 0.6, a = 1.0})

local scene = cc.Scene:create()
local layer = cc.Layer:create()
scene:addChild(layer)

local tile = cc.Sprite:create("res/tile.png")
tile:setPosition(240, 320)
layer:addChild(tile)

local diamond = cc.DrawNode:create()
diamond:drawSolidPoly({{x = 720, y = 260}, {x = 800, y = 340}, {x = 720, y = 420}, {x = 640, y = 340}}, 4,
                      {r = 0.1, g = 0.8, b = 0.3, a = 1})
layer:addChild(diamond)

local greeting = cc.Label:createWithTTF("Hello", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 48)
greeting:setPosition(480, 540)
layer:addChild(greeting)

-- The tile follows a touch that began on it, keeping the offset of the press.
local grab
layer:registerScriptTouchHandler(function(phase, x, y)
  if phase == "began" then
    local px, py = tile:getPosition()
    if math.abs(x - px) > 32 or math.abs(y - py) > 32 then return false end
    grab = {x = px - x, y = py - y}
    return true
  elseif phase == "moved" and grab then
    tile:setPosition(x + grab.x, y + grab.y)
  else
    grab = nil
  end
end)
layer:setTouchEnabled(true)

director:runWithScene(scene)

local size = director:getWinSize()
release_print(string.format("hello: %dx%d at %.1f frames per second", size.width, size.height,
                            1 / director:getAnimationInterval()))
