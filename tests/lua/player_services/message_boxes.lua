-- The message-box service: the buttons' styles, the pressed button's result,
-- and the texts the box shows.

test("each set of buttons has its style", function()
  for _, case in ipairs({{1, 0x21}, {2, 0x24}, {3, 0x23}, {7, 0x40}, {0, 0x40}}) do
    local _, shown = host.dialog("message", 1, "title", "text", case[1])
    expect_eq(shown.style, case[2], "buttons " .. case[1])
  end
end)

test("the pressed button gives the result", function()
  -- IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7, and a code no button has.
  for _, case in ipairs({{2, 1}, {6, 2}, {7, 3}, {1, 0}, {99, 0}}) do
    local result = host.dialog("message", case[1], "title", "text", 3)
    expect_eq(result, case[2], "button " .. case[1])
  end
end)

test("the title is the caption and the message the text", function()
  local _, shown = host.dialog("message", 1, "Sauvegarde é", "Fichier écrit.", 7)
  expect_eq(shown.caption, "Sauvegarde é")
  expect_eq(shown.text, "Fichier écrit.")
end)
