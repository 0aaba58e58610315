-- Records every callback in the global component_calls.
local function record(name)
  return function(...)
    component_calls[#component_calls + 1] = {name = name, count = select("#", ...), ...}
  end
end
return {onEnter = record("onEnter"), onExit = record("onExit"), update = record("update")}
