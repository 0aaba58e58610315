-- "lsqlite3" statements: parameters, column reading and iterators.
package.path = ""
package.cpath = ""
local sqlite3 = require "lsqlite3"

local function items_db()
  local db = assert(sqlite3.open_memory())
  expect_eq(db:exec([[
    CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, weight REAL, icon BLOB);
    INSERT INTO items (name, weight) VALUES ('sword', 3.5), ('shield', 6), ('potion', NULL);
  ]]), sqlite3.OK)
  return db
end

test("parameters by position and by name, with their count and names", function()
  local db = items_db()
  local insert = db:prepare("INSERT INTO items (name, weight, icon) VALUES (:name, ?, @icon)")
  expect_eq(insert:bind_parameter_count(), 3)
  local names = {insert:bind_parameter_name(1), insert:bind_parameter_name(2), insert:bind_parameter_name(3)}
  expect_eq(names[1], ":name")
  expect_eq(names[2], nil, "a nameless parameter")
  expect_eq(names[3], "@icon")
  expect_eq(insert:bind_parameter_name(4), nil)
  expect_eq(insert:bind_names({name = "bow", [2] = 1.25, icon = "\1\0\2"}), sqlite3.OK)
  expect_eq(insert:step(), sqlite3.DONE)
  expect_eq(insert:last_insert_rowid(), 4)
  insert:reset()
  expect_eq(insert:bind_values("axe", 4, nil), sqlite3.OK)
  expect_eq(insert:bind_blob(3, "\255\0"), sqlite3.OK)
  expect_eq(insert:step(), sqlite3.DONE)
  insert:finalize()
  local cases = {
    {"SELECT typeof(icon), icon FROM items WHERE name = 'bow'", "text", "\1\0\2"},
    {"SELECT typeof(icon), icon FROM items WHERE name = 'axe'", "blob", "\255\0"},
    {"SELECT typeof(weight), weight FROM items WHERE name = 'bow'", "real", 1.25},
    {"SELECT typeof(weight), weight FROM items WHERE name = 'axe'", "real", 4},
    {"SELECT typeof(id), id FROM items WHERE name = 'axe'", "integer", 5},
  }
  for i, case in ipairs(cases) do
    for kind, value in db:urows(case[1]) do
      expect_eq(kind, case[2], "case " .. i)
      expect_eq(value, case[3], "case " .. i)
    end
  end
  db:close()
end)

test("reading columns: values, names and declared types", function()
  local db = items_db()
  local query = db:prepare("SELECT id, name AS label, weight * 2 FROM items WHERE id = ?")
  query:bind(1, 1)
  expect_eq(query:step(), sqlite3.ROW)
  expect_eq(query:get_name(1), "label")
  expect_eq(query:get_type(0), "INTEGER")
  expect_eq(query:get_type(2), nil, "an expression has no declared type")
  local id, label, double = query:get_uvalues()
  expect_eq(id .. label .. double, "1sword7")
  expect_eq(table.concat({query:get_unames()}, ","), "id,label,weight * 2")
  local t1, t2, t3 = query:get_utypes()
  expect_eq(t1 .. t2 .. tostring(t3), "INTEGERTEXTnil")
  expect_eq(table.concat(query:get_types(), ","), "INTEGER,TEXT")
  expect_eq(query:get_named_types().label, "TEXT")
  local aliases = {
    {"idata", "get_values"}, {"inames", "get_names"}, {"itypes", "get_types"},
    {"data", "get_named_values"}, {"type", "get_named_types"},
  }
  for _, alias in ipairs(aliases) do
    local a, b = query[alias[1]](query), query[alias[2]](query)
    for k, v in pairs(b) do expect_eq(a[k], v, alias[1] .. " " .. tostring(k)) end
  end
  expect_error(function() query:get_name(3) end, "column index out of range")
  query:finalize()
  db:close()
end)

test("statement iterators leave the statement to its owner", function()
  local db = items_db()
  local query = db:prepare("SELECT id, name FROM items WHERE id >= ? ORDER BY id")
  query:bind(1, 2)
  local seen = {}
  for row in query:nrows() do seen[#seen + 1] = row.id .. row.name end
  for row in query:rows() do seen[#seen + 1] = row[1] .. row[2] end
  for id, name in query:urows() do seen[#seen + 1] = id .. name end
  expect_eq(table.concat(seen, " "), "2shield 3potion 2shield 3potion 2shield 3potion")
  expect(query:isopen(), "still open after the loops")
  for _ in query:rows() do break end
  query:reset()
  query:bind(1, 3)
  for id in query:urows() do expect_eq(id, 3) end
  expect_eq(query:finalize(), sqlite3.OK)
  expect_error(function() for _ in query:rows() do end end, "attempt to use a finalized statement")

  local failing = db:prepare("SELECT abs(?)")
  failing:bind(1, -9223372036854775807 - 1)
  expect_error(function() for _ in failing:rows() do end end, "integer overflow")
  expect_eq(db:close(), sqlite3.OK)
end)

test("close_vm finalizes the open statements, or only those of the iterators", function()
  local db = items_db()
  local prepared = db:prepare("SELECT 1")
  local next_row, iterator = db:rows("SELECT id FROM items")
  expect_eq(next_row(iterator)[1], 1)
  expect_eq(db:close_vm(true), sqlite3.OK)
  expect_eq(iterator:isopen(), false)
  expect(prepared:isopen(), "prepared statements stay with temp_only")
  expect_eq(next_row(iterator), nil, "a finalized iterator ends")
  expect_eq(db:close_vm(), sqlite3.OK)
  expect_eq(prepared:isopen(), false)
  db:close()
end)
