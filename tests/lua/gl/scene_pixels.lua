-- What the director's frame draws, read by a GL node drawn last: each node
-- where the script put it, the clear colour elsewhere.
assert(host.openGLView(), "no window under this display")

local RGBA, UNSIGNED_BYTE = 6408, 5121
local FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
local CLEAR = "51,102,153"
local RED, BLUE, GREEN = "255,0,0", "0,0,255", "0,255,0"

local director = cc.Director:getInstance()
director:setClearColor({r = 0.2, g = 0.4, b = 0.6, a = 1})
local scene = cc.Scene:create()
director:runWithScene(scene)

-- red_blue.png: 20 x 10 pixels, the left half red, the right half blue.
local function sprite_at(x, y, rect)
  local sprite = rect and cc.Sprite:create("red_blue.png", rect) or cc.Sprite:create("red_blue.png")
  sprite:setPosition(x, y)
  scene:addChild(sprite)
  return sprite
end

scene:addChild(cc.LayerColor:create({r = 0, g = 255, b = 0, a = 255}, 100, 100))
sprite_at(300, 100):setScale(3)
sprite_at(500, 100):setRotation(90)
sprite_at(400, 300, {x = 10, y = 0, width = 10, height = 10})
sprite_at(800, 100):setVisible(false)
local batch = cc.SpriteBatchNode:create("red_blue.png")
scene:addChild(batch)
local batched = cc.Sprite:create("red_blue.png")
batched:setPosition(700, 100)
batch:addChild(batched)
local shape = cc.DrawNode:create()
shape:drawSolidPoly({{x = 600, y = 300}, {x = 650, y = 300}, {x = 650, y = 350}, {x = 600, y = 350}}, 4,
                    {r = 0, g = 0, b = 1, a = 1})
scene:addChild(shape)
local label = cc.Label:createWithTTF("HH", FONT, 40)
label:setPosition(200, 450)
scene:addChild(label)

local reader = cc.GLNode:create()
local frame
reader:registerScriptDrawHandler(function()
  frame = {}
  function frame.at(x, y)
    local p = gl.readPixels(x, y, 1, 1, RGBA, UNSIGNED_BYTE, 4)
    return p[1] .. "," .. p[2] .. "," .. p[3]
  end
  -- The pixels of a w x h box brighter than the clear colour's brightest channel.
  function frame.bright(x, y, w, h)
    local pixels, count = gl.readPixels(x, y, w, h, RGBA, UNSIGNED_BYTE, w * h * 4), 0
    for i = 1, #pixels, 4 do
      if pixels[i] > 200 and pixels[i + 1] > 200 and pixels[i + 2] > 200 then count = count + 1 end
    end
    return count
  end
  frame.points = {
    layer = frame.at(50, 50),
    scaled_left = frame.at(285, 110), scaled_right = frame.at(315, 90),
    turned_top = frame.at(500, 106), turned_bottom = frame.at(500, 94), turned_side = frame.at(508, 100),
    region = frame.at(400, 300), region_edge = frame.at(403, 300),
    invisible = frame.at(800, 100), batched = frame.at(696, 100),
    polygon = frame.at(625, 325), elsewhere = frame.at(900, 600),
  }
  local size = label:getContentSize()
  frame.label = frame.bright(math.floor(200 - size.width / 2), math.floor(450 - size.height / 2),
                             math.floor(size.width), math.floor(size.height))
  frame.beside_label = frame.bright(math.floor(200 + size.width / 2) + 2, 430, 40, 40)
end)
reader:setLocalZOrder(100)
scene:addChild(reader)
host.step(2)

test("each node is where it was put, the clear colour elsewhere", function()
  local cases = {
    {"layer", GREEN}, {"scaled_left", RED}, {"scaled_right", BLUE},
    {"turned_top", RED}, {"turned_bottom", BLUE}, {"turned_side", CLEAR},
    {"region", BLUE}, {"region_edge", BLUE}, {"invisible", CLEAR}, {"batched", RED},
    {"polygon", BLUE}, {"elsewhere", CLEAR},
  }
  for _, case in ipairs(cases) do expect_eq(frame.points[case[1]], case[2], case[1]) end
end)

test("the label's glyphs are white inside its box and nowhere beside it", function()
  expect(frame.label > 50, "white pixels in the label: " .. frame.label)
  expect_eq(frame.beside_label, 0)
end)
