-- "lsqlite3" hooks and handlers: what they see, removing them, and errors raised in them.
local folders = require "temp_folder"
package.path = ""
package.cpath = ""
local sqlite3 = require "lsqlite3"
local temp_folder, remove_folder = folders.make, folders.remove

local function count(db)
  for n in db:urows("SELECT count(*) FROM saves") do return n end
end

local function saves_db()
  local db = assert(sqlite3.open_memory())
  db:exec("CREATE TABLE saves (id INTEGER PRIMARY KEY, slot TEXT)")
  return db
end

test("the update hook sees each change; nil removes it", function()
  local db = saves_db()
  local seen = {}
  db:update_hook(function(udata, action, database, tbl, rowid)
    seen[#seen + 1] = table.concat({udata, action, database, tbl, rowid}, ":")
  end, "u")
  db:exec("INSERT INTO saves (slot) VALUES ('a'), ('b'); UPDATE saves SET slot = 'c' WHERE id = 2; DELETE FROM saves WHERE id = 1")
  local expected = {
    "u:" .. sqlite3.INSERT .. ":main:saves:1", "u:" .. sqlite3.INSERT .. ":main:saves:2",
    "u:" .. sqlite3.UPDATE .. ":main:saves:2", "u:" .. sqlite3.DELETE .. ":main:saves:1",
  }
  expect_eq(table.concat(seen, " "), table.concat(expected, " "))
  db:update_hook(nil)
  db:exec("INSERT INTO saves (slot) VALUES ('d')")
  expect_eq(#seen, 4, "removed")
  db:close()
end)

test("a commit hook answering true turns the commit into a rollback", function()
  local db = saves_db()
  local events = {}
  local veto = false
  db:commit_hook(function(udata) events[#events + 1] = udata return veto end, "commit")
  db:rollback_hook(function(udata) events[#events + 1] = udata end, "rollback")
  expect_eq(db:exec("INSERT INTO saves (slot) VALUES ('kept')"), sqlite3.OK)
  veto = true
  expect_eq(db:exec("INSERT INTO saves (slot) VALUES ('vetoed')"), sqlite3.CONSTRAINT)
  veto = false
  db:exec("BEGIN; INSERT INTO saves (slot) VALUES ('undone'); ROLLBACK")
  expect_eq(table.concat(events, " "), "commit commit rollback rollback")
  expect_eq(count(db), 1)
  db:commit_hook()
  db:rollback_hook()
  db:exec("BEGIN; INSERT INTO saves (slot) VALUES ('x'); ROLLBACK; INSERT INTO saves (slot) VALUES ('y')")
  expect_eq(#events, 4, "removed without a function")
  db:close()
end)

test("trace sees the SQL, the progress handler may interrupt", function()
  local db = saves_db()
  local traced = {}
  db:trace(function(udata, sql) traced[#traced + 1] = udata .. sql end, "> ")
  db:exec("INSERT INTO saves (slot) VALUES ('t'); SELECT slot FROM saves")
  expect_eq(table.concat(traced, "|"), "> INSERT INTO saves (slot) VALUES ('t');|> SELECT slot FROM saves")
  db:trace(nil)

  local calls = 0
  db:progress_handler(1, function(udata) calls = calls + 1 return calls >= udata end, 3)
  local long = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) SELECT count(*) FROM n"
  expect_eq(db:exec(long), sqlite3.INTERRUPT)
  expect_eq(calls, 3)
  db:progress_handler(1, nil)
  expect_eq(db:exec(long), sqlite3.OK, "removed")
  expect_eq(calls, 3)
  db:close()
end)

test("the busy handler decides on retries; a timeout replaces it", function()
  local folder = temp_folder()
  local holder = assert(sqlite3.open(folder .. "/lock.db"))
  local waiter = assert(sqlite3.open(folder .. "/lock.db"))
  holder:exec("CREATE TABLE t (x); BEGIN EXCLUSIVE")
  local counts = {}
  expect_eq(waiter:busy_handler(function(udata, n) counts[#counts + 1] = udata .. n return n < 2 end, "try"), sqlite3.OK)
  expect_eq(waiter:exec("SELECT * FROM t"), sqlite3.BUSY)
  expect_eq(table.concat(counts, " "), "try0 try1 try2")
  expect_eq(waiter:busy_timeout(1), sqlite3.OK)
  expect_eq(waiter:exec("SELECT * FROM t"), sqlite3.BUSY)
  expect_eq(#counts, 3, "the timeout replaced the handler")
  waiter:busy_handler(function() error("busy failed") end)
  expect_eq(waiter:exec("SELECT * FROM t"), sqlite3.BUSY, "an error counts as giving up")
  holder:close()
  waiter:close()
  remove_folder(folder)
end)

test("errors in hooks are dropped, and hooks cannot change their database", function()
  local db = saves_db()
  local refused
  db:update_hook(function() error("update failed") end)
  db:commit_hook(function()
    refused = select(2, pcall(db.exec, db, "DELETE FROM saves"))
    error("commit failed")
  end)
  db:rollback_hook(function() error("rollback failed") end)
  db:trace(function() error("trace failed") end)
  db:progress_handler(1, function() error("progress failed") end)
  expect_eq(db:exec("INSERT INTO saves (slot) VALUES ('safe')"), sqlite3.OK)
  expect_eq(count(db), 1, "committed: an error counts as nil")
  expect(tostring(refused):find("attempt to use a database inside one of its hooks", 1, true), tostring(refused))
  expect_eq(db:exec("BEGIN; DELETE FROM saves; ROLLBACK"), sqlite3.OK)
  expect_eq(count(db), 1)
  db:close()
end)

test("hooks are released when removed and when the database closes", function()
  local alive = setmetatable({}, {__mode = "k"})
  local db = saves_db()
  local function hook() end
  alive[hook] = true
  db:update_hook(hook)
  db:commit_hook(hook)
  db:busy_handler(hook)
  db:update_hook(nil)
  db:commit_hook(nil)
  db:busy_timeout(0)
  hook = nil
  collectgarbage()
  collectgarbage()
  expect_eq(next(alive), nil, "released when removed")

  for _, name in ipairs({"update_hook", "commit_hook", "rollback_hook", "trace", "busy_handler"}) do
    local fn = function() end
    alive[fn] = name
    db[name](db, fn)
  end
  local progress = function() end
  alive[progress] = "progress_handler"
  db:progress_handler(10, progress)
  db:create_function("f", 0, function() end)
  db:create_aggregate("g", 0, function() end, function() end)
  db:create_collation("c", function() return 0 end)
  progress = nil
  expect_eq(db:close(), sqlite3.OK)
  collectgarbage()
  collectgarbage()
  expect_eq(next(alive), nil, "released when the database closes")
end)

test("a statement collected inside a hook is finalized once the call returns", function()
  local db = saves_db()
  db:exec("INSERT INTO saves (slot) VALUES ('a'), ('b')")
  db:create_function("later", 0, function() end)
  local reading = db:prepare("SELECT slot FROM saves")
  expect_eq(reading:step(), sqlite3.ROW)
  reading = nil
  local collected = false
  db:update_hook(function()
    collectgarbage()
    collectgarbage()
    collected = true
  end)
  expect_eq(db:exec("UPDATE saves SET slot = 'c' WHERE id = 1"), sqlite3.OK)
  expect(collected)
  db:update_hook(nil)
  expect(db:create_function("later", 0, function() end), "replaced: no statement left active")
  expect_eq(db:close(), sqlite3.OK)
end)
