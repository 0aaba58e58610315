-- The "lsqlite3" module over SQLite, as game scripts use it.
local folders = require "temp_folder"
package.path = ""
package.cpath = ""
local sqlite3 = require "lsqlite3"
local temp_folder, remove_folder = folders.make, folders.remove

local function scores_db()
  local db = assert(sqlite3.open_memory())
  expect_eq(db:exec("CREATE TABLE scores (id INTEGER PRIMARY KEY, name TEXT UNIQUE, points)"), sqlite3.OK)
  local insert = db:prepare("INSERT INTO scores (name, points) VALUES (?, ?)")
  for _, row in ipairs({{"ann", 10}, {"bob", 2.5}, {"cid"}}) do
    expect_eq(insert:bind_values(row[1], row[2]), sqlite3.OK)
    expect_eq(insert:step(), sqlite3.DONE)
    expect_eq(insert:reset(), sqlite3.OK)
  end
  expect_eq(insert:finalize(), sqlite3.OK)
  return db
end

test("module functions and result codes", function()
  expect(sqlite3.version():match("^3%.%d+"), sqlite3.version())
  local codes = {
    OK = 0, ERROR = 1, INTERNAL = 2, PERM = 3, ABORT = 4, BUSY = 5, LOCKED = 6, NOMEM = 7,
    READONLY = 8, INTERRUPT = 9, IOERR = 10, CORRUPT = 11, NOTFOUND = 12, FULL = 13, CANTOPEN = 14,
    PROTOCOL = 15, EMPTY = 16, SCHEMA = 17, TOOBIG = 18, CONSTRAINT = 19, MISMATCH = 20, MISUSE = 21,
    NOLFS = 22, FORMAT = 24, RANGE = 25, NOTADB = 26, ROW = 100, DONE = 101,
  }
  for name, value in pairs(codes) do expect_eq(sqlite3[name], value, name) end
end)

test("insert with bound values, then read through the row iterators", function()
  local db = scores_db()
  expect_eq(db:last_insert_rowid(), 3)
  local named = {}
  for row in db:nrows("SELECT name, points FROM scores ORDER BY id") do
    named[#named + 1] = row.name .. "=" .. tostring(row.points)
  end
  expect_eq(table.concat(named, " "), "ann=10 bob=2.5 cid=nil")
  local rows = {}
  for row in db:rows("SELECT id, name FROM scores ORDER BY id") do rows[#rows + 1] = row[1] .. row[2] end
  expect_eq(table.concat(rows, " "), "1ann 2bob 3cid")
  local total = 0
  for id, points in db:urows("SELECT id, points FROM scores WHERE points IS NOT NULL") do
    total = total + id * points
  end
  expect_eq(total, 15)
  expect_eq(db:exec("UPDATE scores SET points = 0"), sqlite3.OK)
  expect_eq(db:changes(), 3)
  expect_eq(db:close(), sqlite3.OK)
  expect_eq(db:isopen(), false)
end)

test("a prepared query", function()
  local db = scores_db()
  local query = db:prepare("SELECT id, name AS who, points FROM scores WHERE points > :least OR name = $name")
  expect_eq(query:bind_names({least = 5, name = "bob"}), sqlite3.OK)
  expect_eq(query:columns(), 3)
  expect_eq(table.concat(query:get_names(), ","), "id,who,points")
  expect_eq(query:step(), sqlite3.ROW)
  expect_eq(query:get_value(0), 1)
  expect_eq(query:get_value(1), "ann")
  local values = query:get_values()
  expect_eq(values[1] .. values[2] .. values[3], "1ann10")
  expect_eq(query:step(), sqlite3.ROW)
  local named = query:get_named_values()
  expect_eq(named.who .. named.points, "bob2.5")
  expect_eq(query:step(), sqlite3.DONE)
  expect_eq(query:reset(), sqlite3.OK)
  expect_eq(query:bind(1, 100), sqlite3.OK)
  expect_eq(query:step(), sqlite3.ROW, "bound names survive a reset")
  expect_eq(query:get_value(1), "bob")
  query:reset()
  expect_eq(query:bind(9, 1), sqlite3.RANGE)
  expect_eq(query:finalize(), sqlite3.OK)
  expect_eq(db:close(), sqlite3.OK)
end)

test("bound values keep their types", function()
  local db = assert(sqlite3.open_memory())
  local query = db:prepare("SELECT typeof(?1), ?1")
  local cases = {
    {42, "integer", 42}, {-2 ^ 62, "integer", -2 ^ 62}, {2.5, "real", 2.5}, {2 ^ 63, "real", 2 ^ 63},
    {"a\0b", "text", "a\0b"}, {true, "integer", 1}, {false, "integer", 0}, {nil, "null", nil},
  }
  for i, case in ipairs(cases) do
    expect_eq(query:bind(1, case[1]), sqlite3.OK)
    expect_eq(query:step(), sqlite3.ROW)
    expect_eq(query:get_value(0), case[2], "case " .. i)
    expect_eq(query:get_value(1), case[3], "case " .. i)
    query:reset()
  end
  query:finalize()
  local blob = db:prepare("SELECT x'00ff41'")
  expect_eq(blob:step(), sqlite3.ROW)
  expect_eq(blob:get_value(0), "\0\255A")
  blob:finalize()
  db:close()

  local wide = assert(sqlite3.open_memory())
  wide:exec("PRAGMA encoding = 'UTF-16'; CREATE TABLE t (s TEXT); INSERT INTO t VALUES ('h\195\169')")
  for s in wide:urows("SELECT s FROM t") do expect_eq(s, "h\195\169", "text comes back as UTF-8") end
  wide:close()
end)

test("exec runs every statement and calls back once per row", function()
  local db = scores_db()
  local seen = {}
  local rc = db:exec("SELECT name, points FROM scores ORDER BY id; SELECT 'last'", function(udata, cols, values, names)
    expect_eq(udata, "tag")
    seen[#seen + 1] = cols .. ":" .. names[1] .. "=" .. tostring(values[1]) .. "," .. tostring(values[2])
    return 0
  end, "tag")
  expect_eq(rc, sqlite3.OK)
  expect_eq(table.concat(seen, " "), "2:name=ann,10 2:name=bob,2.5 2:name=cid,nil 1:'last'=last,nil")

  local calls = 0
  expect_eq(db:exec("SELECT * FROM scores", function() calls = calls + 1 return 1 end), sqlite3.ABORT)
  expect_eq(calls, 1)

  expect_error(function()
    db:exec("SELECT * FROM scores", function() error("callback failed") end)
  end, "callback failed")
  expect_eq(db:exec("SELECT 1"), sqlite3.OK, "usable after a failing callback")
  expect_eq(db:close(), sqlite3.OK, "no statement left behind")
end)

test("errors", function()
  local db = scores_db()
  expect_eq(db:exec("SELEC 1"), sqlite3.ERROR)
  expect_eq(db:errcode(), sqlite3.ERROR)
  expect(db:errmsg():find("syntax error", 1, true), db:errmsg())

  local stmt, code, message = db:prepare("SELECT * FROM missing")
  expect_eq(stmt, nil)
  expect_eq(code, sqlite3.ERROR)
  expect(message:find("no such table: missing", 1, true), message)
  expect_error(function() for _ in db:nrows("SELECT * FROM missing") do end end, "no such table: missing")

  local insert = db:prepare("INSERT INTO scores (name) VALUES (?)")
  insert:bind(1, "ann")
  expect_eq(insert:step(), sqlite3.CONSTRAINT)
  expect(db:errmsg():find("UNIQUE constraint failed", 1, true), db:errmsg())
  expect_error(function()
    for _ in db:rows("INSERT INTO scores (name) VALUES ('ann')") do end
  end, "UNIQUE constraint failed")

  local cases = {
    {function() insert:bind_values(1, 2) end, "incorrect number of parameters to bind (2 given, 1 to bind)"},
    {function() insert:bind(1, {}) end, "cannot bind a table value to parameter 1"},
    {function() insert:bind_names({print}) end, "cannot bind a function value to parameter 1"},
    {function() insert:get_value(1) end, "column index out of range"},
    {function() db.exec(insert, "SELECT 1") end, "lsqlite3 database expected"},
  }
  for i, case in ipairs(cases) do expect_error(case[1], case[2], "case " .. i) end

  local select = db:prepare("SELECT 1")
  expect_eq(select:finalize(), sqlite3.OK)
  expect_eq(select:isopen(), false)
  expect_error(function() select:step() end, "attempt to use a finalized statement")
  expect_eq(select:finalize(), sqlite3.OK, "finalizing twice")

  expect_eq(db:close(), sqlite3.OK, "closing finalizes the statements still open")
  expect_eq(insert:isopen(), false)
  expect_error(function() insert:step() end, "attempt to use a statement of a closed database")
  expect_error(function() insert:bind(1, 2) end, "attempt to use a statement of a closed database")
  expect_eq(insert:finalize(), sqlite3.OK)
  expect_error(function() db:exec("SELECT 1") end, "attempt to use a closed database")
  expect_eq(db:close(), sqlite3.OK)

  local missing, open_code, open_message = sqlite3.open("/nonexistent-folder/save.db")
  expect_eq(missing, nil)
  expect_eq(open_code, sqlite3.CANTOPEN)
  expect_eq(type(open_message), "string")
end)

test("a database file keeps its data across closing and reopening", function()
  local folder = temp_folder()
  local path = folder .. "/save.db"
  local db = assert(sqlite3.open(path))
  expect_eq(db:exec("CREATE TABLE slots (slot INTEGER, data TEXT)"), sqlite3.OK)
  local insert = db:prepare("INSERT INTO slots VALUES (?, ?)")
  insert:bind_values(1, "level 7")
  expect_eq(insert:step(), sqlite3.DONE)
  insert:finalize()
  expect_eq(db:close(), sqlite3.OK)

  db = assert(sqlite3.open(path))
  local rows = {}
  for row in db:nrows("SELECT * FROM slots") do rows[#rows + 1] = row.slot .. ":" .. row.data end
  expect_eq(table.concat(rows, " "), "1:level 7")
  db:close()
  remove_folder(folder)
end)

test("the collector finalizes statements and closes databases", function()
  local folder = temp_folder()
  local path = folder .. "/lock.db"
  local function lock()
    local db = assert(sqlite3.open(path))
    expect_eq(db:exec("BEGIN EXCLUSIVE"), sqlite3.OK)
    return db
  end
  local other = assert(sqlite3.open(path))

  local held = lock()
  expect_eq(other:exec("BEGIN EXCLUSIVE"), sqlite3.BUSY, "the lock is visible")
  held = nil
  collectgarbage()
  collectgarbage()
  expect_eq(other:exec("BEGIN EXCLUSIVE; ROLLBACK"), sqlite3.OK, "closed by the collector")

  local stmt = lock():prepare("SELECT 7")
  collectgarbage()
  collectgarbage()
  expect_eq(stmt:step(), sqlite3.ROW, "a statement keeps its database")
  expect_eq(stmt:get_value(0), 7)
  expect_eq(other:exec("BEGIN EXCLUSIVE"), sqlite3.BUSY)
  stmt = nil
  collectgarbage()
  collectgarbage()
  expect_eq(other:exec("BEGIN EXCLUSIVE; ROLLBACK"), sqlite3.OK, "statement and database collected together")

  for _ in other:nrows("SELECT 1 UNION SELECT 2") do break end
  collectgarbage()
  expect_eq(other:close(), sqlite3.OK, "an abandoned iterator is finalized")
  remove_folder(folder)
end)

test("status methods and aliases", function()
  local db = scores_db()
  expect_eq(db:execute("UPDATE scores SET points = 1 WHERE id < 3"), sqlite3.OK)
  expect_eq(db:changes(), 2)
  expect_eq(db:total_changes(), 5, "three inserts and two updates")
  expect_eq(db:exec("SELEC"), sqlite3.ERROR)
  expect_eq(db:error_code(), sqlite3.ERROR)
  expect_eq(db:error_message(), db:errmsg())
  db:create_function("stop", 0, function() db:interrupt() end)
  expect_eq(db:exec("SELECT stop() FROM scores"), sqlite3.INTERRUPT)
  expect_eq(db:close(), sqlite3.OK)
end)
