-- A new empty scene made the running one, with a frame stepped so it has entered.
return function()
  local scene = cc.Scene:create()
  cc.Director:getInstance():replaceScene(scene)
  host.step()
  return scene
end
