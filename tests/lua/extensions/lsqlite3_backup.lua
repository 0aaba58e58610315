-- "lsqlite3" module functions, constants, handles and backups.
local folders = require "temp_folder"
package.path = ""
package.cpath = ""
local sqlite3 = require "lsqlite3"
local temp_folder, remove_folder = folders.make, folders.remove

test("module functions", function()
  expect_eq(type(sqlite3.lversion()), "string")
  expect_eq(sqlite3.complete("SELECT 1;"), true)
  expect_eq(sqlite3.complete("SELECT 'a"), false)
  local folder = temp_folder()
  sqlite3.temp_directory(folder)
  local db = assert(sqlite3.open_memory())
  for dir in db:urows("PRAGMA temp_store_directory") do expect_eq(dir, folder) end
  sqlite3.temp_directory()
  for dir in db:urows("PRAGMA temp_store_directory") do expect_eq(dir, nil) end
  expect(tostring(db):match("^sqlite database %(0x%x+%)$"), tostring(db))
  expect(tostring(db:prepare("SELECT 1")):match("^sqlite statement %(0x%x+%)$"))
  db:close()
  remove_folder(folder)
end)

test("constants cannot be changed; other fields can be added", function()
  local constants = {
    INTEGER = 1, FLOAT = 2, TEXT = 3, BLOB = 4, NULL = 5, CREATE_INDEX = 1, SAVEPOINT = 32, INSERT = 18,
    UPDATE = 23, DELETE = 9, FUNCTION = 31, OPEN_READONLY = 1, OPEN_READWRITE = 2, OPEN_CREATE = 4,
    OPEN_URI = 0x40, OPEN_MEMORY = 0x80, OPEN_NOMUTEX = 0x8000, OPEN_FULLMUTEX = 0x10000,
    OPEN_SHAREDCACHE = 0x20000, OPEN_PRIVATECACHE = 0x40000, RANGE = 25, NOTADB = 26, FORMAT = 24,
  }
  for name, value in pairs(constants) do expect_eq(sqlite3[name], value, name) end
  expect_error(function() sqlite3.OK = 1 end, "attempt to change the constant 'OK'")
  expect_eq(sqlite3.OK, 0)
  expect_eq(type(getmetatable(sqlite3)), "string")
  sqlite3.helper = 7
  expect_eq(sqlite3.helper, 7)
  sqlite3.helper = nil
end)

test("open flags", function()
  local folder = temp_folder()
  local path = folder .. "/flags.db"
  local missing, code = sqlite3.open(path, sqlite3.OPEN_READWRITE)
  expect_eq(missing, nil)
  expect_eq(code, sqlite3.CANTOPEN, "not created without OPEN_CREATE")
  local db = assert(sqlite3.open(path))
  db:exec("CREATE TABLE t (x)")
  expect_eq(db:db_filename("main"), path)
  expect_eq(db:db_filename("nothing"), nil)
  db:close()
  local reader = assert(sqlite3.open(path, sqlite3.OPEN_READONLY))
  expect_eq(reader:exec("INSERT INTO t VALUES (1)"), sqlite3.READONLY)
  reader:close()
  local shared = assert(sqlite3.open("file:flagsmem?mode=memory", sqlite3.OPEN_READWRITE + sqlite3.OPEN_URI))
  expect_eq(shared:db_filename("main"), "")
  shared:close()
  remove_folder(folder)
end)

test("a handle gives back the database owning it", function()
  local db = assert(sqlite3.open_memory())
  local ptr = db:get_ptr()
  expect_eq(type(ptr), "userdata")
  expect_eq(sqlite3.open_ptr(ptr), db)
  db:close()
  expect_error(function() sqlite3.open_ptr(ptr) end, "not the handle of an open database")
end)

test("load_extension reports what it could not load", function()
  local db = assert(sqlite3.open_memory())
  local ok, message = db:load_extension("/nonexistent/extension")
  expect_eq(ok, false)
  expect_eq(type(message), "string")
  expect_eq(db:load_extension(), true)
  local stmt = db:prepare("SELECT load_extension('/nonexistent/extension')")
  expect_eq(stmt:step(), sqlite3.ERROR)
  expect(db:errmsg():find("not authorized", 1, true), "SQL cannot load extensions: " .. db:errmsg())
  db:close()
end)

local function filled_db(path, rows)
  local db = assert(sqlite3.open(path))
  db:exec("PRAGMA page_size = 1024; CREATE TABLE blobs (b BLOB)")
  local insert = db:prepare("INSERT INTO blobs VALUES (?)")
  for i = 1, rows do
    insert:bind_blob(1, string.rep(string.char(i % 256), 900))
    insert:step()
    insert:reset()
  end
  insert:finalize()
  return db
end

test("a backup copies a database page by page", function()
  local folder = temp_folder()
  local source = filled_db(folder .. "/source.db", 20)
  local target = assert(sqlite3.open_memory())
  local backup = assert(sqlite3.backup_init(target, "main", source, "main"))
  expect(tostring(backup):match("^sqlite backup %(0x%x+%)$"))
  expect_eq(backup:step(5), sqlite3.OK)
  local total = backup:pagecount()
  expect(total > 20, "pages: " .. total)
  expect_eq(backup:remaining(), total - 5)
  local steps = 1
  while backup:step(5) == sqlite3.OK do steps = steps + 1 end
  expect_eq(backup:remaining(), 0)
  expect_eq(steps + 1, math.ceil(total / 5), "the last step answers DONE")
  expect_eq(backup:finish(), sqlite3.OK)
  expect_eq(backup:finish(), sqlite3.OK, "finishing twice")
  expect_error(function() backup:step(1) end, "attempt to use a finished backup")
  for n, bytes in target:urows("SELECT count(*), sum(length(b)) FROM blobs") do
    expect_eq(n, 20)
    expect_eq(bytes, 18000)
  end

  local bad, code, message = sqlite3.backup_init(target, "main", target, "main")
  expect_eq(bad, nil)
  expect_eq(code, sqlite3.ERROR)
  expect_eq(type(message), "string")

  local other = assert(sqlite3.open_memory())
  local unfinished = assert(sqlite3.backup_init(other, "main", source, "main"))
  expect_eq(unfinished:step(1), sqlite3.OK)
  expect_eq(source:close(), sqlite3.OK, "closing finishes the backup")
  expect_error(function() unfinished:remaining() end, "attempt to use a finished backup")
  expect_eq(unfinished:finish(), sqlite3.OK)
  target:close()
  other:close()
  remove_folder(folder)
end)
