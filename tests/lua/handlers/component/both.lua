return {source = "both.lua"}
