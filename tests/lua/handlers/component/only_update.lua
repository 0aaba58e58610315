return {
  update = function(...)
    component_calls[#component_calls + 1] = {name = "update", count = select("#", ...), ...}
  end,
}
