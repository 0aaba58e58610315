-- Whether a Lua function is still kept under some handler id.
local functions = debug.getregistry()["toluafix_refid_function_mapping"]

return {
  stored = function(f)
    for _, v in pairs(functions) do
      if v == f then return true end
    end
    return false
  end,
}
