return {source = "swap_b.lua"}
