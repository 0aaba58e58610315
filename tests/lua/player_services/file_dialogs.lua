-- The file-dialog service over the open and save dialogs and the folder
-- browser: filters, flags, buffers, initial folders and the choices read back.

local lfs = require("lfs")

local OPEN_FLAGS = 0x2A01804 -- no recent list, sizing, long names, file and path must exist, no read-only box
local SEVERAL = 0x80200 -- explorer style, several files
local SAVE_FLAGS = 0x2A00804 -- the open flags but the file may be new
local FOLDER_FLAGS = 0x241 -- file-system folders, new style, no new-folder button

local function current_folder()
  return (lfs.currentdir():gsub("/", "\\"))
end

test("filters become the list of descriptions and patterns", function()
  local cases = {
    {"desc|p1,p2;p3", "desc (p1;p2)\0p1;p2\0p3 (p3)\0p3\0\0"},
    {"", "All Files (*.*)\0*.*\0\0"},
    {"d|a|ignored", "d (a)\0a\0\0"},
    {"a,b", "a,b (a;b)\0a;b\0\0"},
    {"Images é|*.png,*.jpg", "Images é (*.png;*.jpg)\0*.png;*.jpg\0\0"},
  }
  for _, case in ipairs(cases) do
    local _, shown = host.dialog("file", false, "t", "", case[1])
    expect_eq(shown.filter, case[2], case[1])
  end
end)

test("the open dialogs' flags, buffers and folders", function()
  local _, one = host.dialog("file", false, "Open é", "C:\\games", "")
  expect_eq(one.flags, OPEN_FLAGS)
  expect_eq(one.size, 260)
  expect_eq(one.title, "Open é")
  expect_eq(one.folder, "C:\\games")
  expect_eq(one.file, "")
  local _, several = host.dialog("files", false, "t", "", "")
  expect_eq(several.flags, OPEN_FLAGS + SEVERAL)
  expect_eq(several.size, 16640)
  expect_eq(several.folder, current_folder())
end)

test("the save dialog keeps a long given path whole", function()
  local path = "C:\\" .. string.rep("n", 296) .. ".txt"
  expect_eq(#path, 303)
  local chosen, shown = host.dialog("save", {"C:\\saved.txt"}, "Save", path)
  expect_eq(chosen, "C:\\saved.txt")
  expect_eq(shown.file, path)
  expect_eq(shown.size, 304)
  expect_eq(shown.flags, SAVE_FLAGS)
  expect_eq(shown.filter, "All Files (*.*)\0*.*\0\0")
  expect_eq(shown.folder, "")
  local _, short = host.dialog("save", false, "Save", "a.txt")
  expect_eq(short.size, 260)
  expect_eq(short.file, "a.txt")
end)

test("chosen files come back as full paths", function()
  expect_eq(host.dialog("file", {"C:\\data\\one é.txt"}, "t", "", ""), "C:\\data\\one é.txt")
  local three = host.dialog("files", {"C:\\data", "a.txt", "b.txt", "c.txt"}, "t", "", "")
  expect_eq(table.concat(three, "|"), "C:\\data\\a.txt|C:\\data\\b.txt|C:\\data\\c.txt")
  local atRoot = host.dialog("files", {"C:\\", "a.txt", "b.txt"}, "t", "", "")
  expect_eq(table.concat(atRoot, "|"), "C:\\a.txt|C:\\b.txt")
  local single = host.dialog("files", {"C:\\data\\only.txt"}, "t", "", "")
  expect_eq(table.concat(single, "|"), "C:\\data\\only.txt")
end)

test("a cancelled dialog gives nothing", function()
  expect_eq(host.dialog("file", false, "t", "", ""), "")
  expect_eq(#host.dialog("files", false, "t", "", ""), 0)
  expect_eq(host.dialog("save", false, "t", ""), "")
end)

test("the folder browser selects the given or current folder", function()
  local chosen, shown = host.dialog("directory", "C:\\chosen é", "Folder é", "C:\\start")
  expect_eq(chosen, "C:\\chosen é")
  expect_eq(shown.flags, FOLDER_FLAGS)
  expect_eq(shown.title, "Folder é")
  expect_eq(shown.selection, "C:\\start")
  local none, current = host.dialog("directory", false, "t", "")
  expect_eq(none, "")
  expect_eq(current.selection, current_folder())
end)
