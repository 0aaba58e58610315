-- A first scene for the player: a blue clear colour, a scene with a layer, and
-- the frame interval and window size in the log.
local director = cc.Director:getInstance()
director:setClearColor({r = 0.2, g = 0.4, b = 0.6, a = 1.0})

local scene = cc.Scene:create()
scene:addChild(cc.Layer:create())
director:runWithScene(scene)

local size = director:getWinSize()
release_print(string.format("hello: %dx%d at %.1f frames per second", size.width, size.height,
                            1 / director:getAnimationInterval()))
