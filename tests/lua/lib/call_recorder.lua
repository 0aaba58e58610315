-- A list of calls and a function that records each call's arguments, with
-- their count as `n`, in it.
return function()
  local calls = {}
  return calls, function(...) calls[#calls + 1] = {n = select("#", ...), ...} end
end
