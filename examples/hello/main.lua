-- The player runs "main.lua" from the project's folder; the game lives in src/.
require "src.main"
