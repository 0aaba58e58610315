-- "lsqlite3" user functions, aggregates and collations, and errors raised in them.
package.path = ""
package.cpath = ""
local sqlite3 = require "lsqlite3"

local function value_of(db, sql)
  local stmt = assert(db:prepare(sql))
  expect_eq(stmt:step(), sqlite3.ROW, sql)
  local value = stmt:get_value(0)
  stmt:finalize()
  return value
end

local function scores_db()
  local db = assert(sqlite3.open_memory())
  db:exec([[
    CREATE TABLE scores (team TEXT, points INTEGER);
    INSERT INTO scores VALUES ('red', 3), ('blue', 5), ('red', 4), ('blue', 1), ('green', 2);
  ]])
  return db
end

test("a user function gets its arguments and user data and gives its result", function()
  local db = scores_db()
  expect(db:create_function("scale", 2, function(ctx, value, factor)
    expect(tostring(ctx):match("^sqlite function context %(0x%x+%)$"), tostring(ctx))
    ctx:result(value * factor * ctx:user_data().base)
  end, {base = 10}))
  expect_eq(value_of(db, "SELECT scale(2, 3)"), 60)
  expect_eq(value_of(db, "SELECT typeof(scale(0.5, 1))"), "integer", "an integral result")
  expect_eq(value_of(db, "SELECT scale(0.25, 1)"), 2.5)

  local results = {
    {function(ctx) ctx:result_text("a\0b") end, "text", "a\0b"},
    {function(ctx) ctx:result_blob("\0\1") end, "blob", "\0\1"},
    {function(ctx) ctx:result_int(7.9) end, "integer", 7},
    {function(ctx) ctx:result_double(2) end, "real", 2},
    {function(ctx) ctx:result_number(1.5) end, "real", 1.5},
    {function(ctx) ctx:result_null() end, "null", nil},
    {function(ctx) ctx:result(true) end, "integer", 1},
    {function(ctx) ctx:result("text") end, "text", "text"},
    {function() end, "null", nil},
  }
  for i, case in ipairs(results) do
    db:create_function("give", 0, case[1])
    local kind, value
    for k, v in db:urows("SELECT typeof(give()), give()") do kind, value = k, v end
    expect_eq(kind, case[2], "case " .. i)
    expect_eq(value, case[3], "case " .. i)
  end

  expect(db:create_function("scale", 2, nil), "removed")
  local stmt, code, message = db:prepare("SELECT scale(1, 2)")
  expect_eq(stmt, nil)
  expect_eq(code, sqlite3.ERROR)
  expect(message:find("no such function: scale", 1, true), message)
  expect_eq(db:close(), sqlite3.OK)
end)

test("an aggregate keeps data per group", function()
  local db = scores_db()
  local contexts = {}
  expect(db:create_aggregate("spread", 1, function(ctx, points)
    contexts[#contexts + 1] = ctx
    local range = ctx:get_aggregate_data() or {low = points, high = points}
    range.low, range.high = math.min(range.low, points), math.max(range.high, points)
    ctx:set_aggregate_data(range)
  end, function(ctx)
    local range = ctx:get_aggregate_data()
    ctx:result_text(ctx:user_data() .. ctx:aggregate_count() .. ":" .. range.low .. "-" .. range.high)
  end, "n="))
  local groups = {}
  for team, spread in db:urows("SELECT team, spread(points) FROM scores GROUP BY team ORDER BY team") do
    groups[#groups + 1] = team .. " " .. spread
  end
  expect_eq(table.concat(groups, ", "), "blue n=2:1-5, green n=1:2-2, red n=2:3-4")
  expect_error(function() contexts[1]:user_data() end, "attempt to use a function context outside its call")

  db:create_aggregate("total", 1, function(ctx, points)
    ctx:set_aggregate_data((ctx:get_aggregate_data() or 0) + points)
  end, function(ctx) ctx:result(ctx:get_aggregate_data() or 0) end)
  expect_eq(value_of(db, "SELECT total(points) FROM scores"), 15)
  expect_eq(value_of(db, "SELECT total(points) FROM scores WHERE 0"), 0, "an empty group")

  db:create_function("plain", 0, function(ctx) ctx:get_aggregate_data() end)
  expect_eq(db:exec("SELECT plain()"), sqlite3.ERROR)
  expect(db:errmsg():find("the function is not an aggregate", 1, true), db:errmsg())
  expect_eq(db:close(), sqlite3.OK)
end)

test("a collation orders rows", function()
  local db = assert(sqlite3.open_memory())
  db:exec("CREATE TABLE names (n TEXT); INSERT INTO names VALUES ('b10'), ('B2'), ('a1'), ('b1')")
  local function natural(a, b)
    local la, na = a:lower():match("^(%a*)(%d*)$")
    local lb, nb = b:lower():match("^(%a*)(%d*)$")
    if la ~= lb then return la < lb and -1 or 1 end
    return tonumber(na) - tonumber(nb)
  end
  expect(db:create_collation("nat", natural))
  local order = {}
  for n in db:urows("SELECT n FROM names ORDER BY n COLLATE nat") do order[#order + 1] = n end
  expect_eq(table.concat(order, " "), "a1 b1 B2 b10")

  expect(db:create_collation("broken", function() error("cannot compare") end))
  expect_eq(value_of(db, "SELECT 'x' = 'y' COLLATE broken"), 1, "an error counts as equal")
  expect(db:create_collation("nat", nil), "removed")
  expect_eq(db:prepare("SELECT n FROM names ORDER BY n COLLATE nat"), nil)
  db:close()
end)

test("errors raised in functions fail the statement with their message", function()
  local db = scores_db()
  db:create_function("fail", 1, function(ctx, text) error(text, 0) end)
  db:create_aggregate("fail_step", 1, function() error("step failed", 0) end, function() end)
  db:create_aggregate("fail_final", 1, function() end, function() error({}) end)
  db:create_function("give_error", 0, function(ctx) ctx:result_error("given up") end)
  db:create_function("give_table", 0, function(ctx) ctx:result({}) end)
  local cases = {
    {"SELECT fail('no luck')", "no luck"},
    {"SELECT fail_step(points) FROM scores", "step failed"},
    {"SELECT fail_final(points) FROM scores", "error in a Lua function (not a string)"},
    {"SELECT give_error()", "given up"},
    {"SELECT give_table()", "cannot return a table value to SQL"},
  }
  for i, case in ipairs(cases) do
    expect_eq(db:exec(case[1]), sqlite3.ERROR, "case " .. i)
    expect(db:errmsg():find(case[2], 1, true), "case " .. i .. ": " .. db:errmsg())
    local stmt = db:prepare(case[1])
    expect_eq(stmt:step(), sqlite3.ERROR, "case " .. i)
    expect_eq(stmt:finalize(), sqlite3.ERROR)
    expect_error(function() for _ in db:rows(case[1]) do end end, case[2])
  end
  expect_eq(value_of(db, "SELECT count(*) FROM scores"), 5, "usable afterwards")
  expect_eq(db:close(), sqlite3.OK)
end)

test("a function may run SQL but not close its database or step its own statement", function()
  local db = scores_db()
  local stmt
  db:create_function("best", 0, function(ctx)
    ctx:result(value_of(db, "SELECT max(points) FROM scores"))
  end)
  db:create_function("meddle", 1, function(ctx, what)
    if what == "close" then db:close() else stmt:step() end
  end)
  expect_eq(value_of(db, "SELECT best()"), 5)
  expect_eq(db:exec("SELECT meddle('close')"), sqlite3.ERROR)
  expect(db:errmsg():find("attempt to close a database inside one of its own calls", 1, true), db:errmsg())
  stmt = db:prepare("SELECT meddle('step')")
  expect_eq(stmt:step(), sqlite3.ERROR)
  expect(db:errmsg():find("attempt to use a statement inside its own step", 1, true), db:errmsg())
  expect(db:isopen())
  expect_eq(db:close(), sqlite3.OK)
  expect_eq(stmt:isopen(), false)
end)

test("callbacks run on the thread that runs the SQL", function()
  local db = scores_db()
  local threads = {}
  db:create_function("where_am_i", 0, function(ctx) threads[#threads + 1] = coroutine.running() or "main" end)
  local worker = coroutine.create(function()
    db:exec("SELECT where_am_i()")
    coroutine.yield()
    db:exec("SELECT where_am_i()")
  end)
  coroutine.resume(worker)
  db:exec("SELECT where_am_i()")
  coroutine.resume(worker)
  expect_eq(threads[1], worker)
  expect_eq(threads[2], "main")
  expect_eq(threads[3], worker)
  expect_eq(db:close(), sqlite3.OK)
end)
