return {shout = function(self) return "shout from " .. tolua.type(self) end}
