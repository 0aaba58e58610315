-- A touch that begins and ends at one view pixel.
return function(id, x, y)
  host.touch("began", id, x, y)
  host.touch("ended", id, x, y)
end
