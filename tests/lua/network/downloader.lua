-- cc.Downloader against the loopback HTTP server, into a scratch folder.
local loopback = require("loopback")
local servers = loopback.start()

local scratch = os.tmpname()
os.remove(scratch)
os.execute("mkdir -p " .. scratch)

local function read_file(path)
  local file = io.open(path, "rb")
  if not file then return nil end
  local bytes = file:read("*a")
  file:close()
  return bytes
end

local function pattern_bytes()
  local bytes = {}
  for i = 0, 99999 do bytes[#bytes + 1] = string.char((i * 7 + 3) % 256) end
  return table.concat(bytes)
end

-- A downloader whose three callbacks log their calls in order.
local function logged_downloader(hints)
  local downloader = hints and cc.Downloader:new(hints) or cc.Downloader:new()
  local events = {}
  downloader:setOnTaskProgress(function(task, received, total, expected)
    events[#events + 1] = {kind = "progress", task = task, received, total, expected}
  end)
  downloader:setOnFileTaskSuccess(function(task, ...)
    events[#events + 1] = {kind = "success", task = task, n = select("#", ...)}
  end)
  downloader:setOnTaskError(function(task, ...)
    events[#events + 1] = {kind = "error", task = task, n = select("#", ...), ...}
  end)
  return downloader, events
end

local function ended(events)
  return function()
    local last = events[#events]
    return last ~= nil and last.kind ~= "progress"
  end
end

test("the class table and the object answer as scripts expect", function()
  expect_eq(tostring(cc.Downloader:new()), "[cc.Downloader]")
  expect_eq(tostring(cc.Downloader.new({timeoutInSeconds = 10})), "[cc.Downloader]")
  expect_eq(select("#", cc.Downloader:new(5)), 0)
  local downloader = cc.Downloader:new()
  expect_eq(select("#", downloader:createDownloadFileTask(servers.http .. "/file.bin")), 0)
  expect_eq(select("#", downloader:createDownloadDataTask()), 0)
  expect_eq(select("#", downloader:setOnTaskError()), 0)
  local message = expect_error(function() downloader:setOnTaskError(5) end)
  expect(message:find("should be a function", 1, true), message)
  expect_error(function() downloader.createDownloadDataTask({}, "x") end)
end)

test("a file task writes the exact bytes, reports its progress and then its success", function()
  local downloader, events = logged_downloader({countOfMaxProcessingTasks = 2, tempFileNameSuffix = ".part"})
  local path = scratch .. "/sub/file.bin"
  local url = servers.http .. "/file.bin"
  local task = downloader:createDownloadFileTask(url, path, "first")
  expect_eq(task.identifier, "first")
  expect_eq(task.requestURL, url)
  expect_eq(task.storagePath, path)
  expect(loopback.wait_until(ended(events)))

  local success = events[#events]
  expect_eq(success.kind, "success")
  expect_eq(success.n, 0)
  expect_eq(success.task.identifier, "first")
  expect_eq(success.task.requestURL, url)
  expect_eq(success.task.storagePath, path)
  expect_eq(read_file(path), pattern_bytes())
  expect_eq(read_file(path .. ".part"), nil)

  local received = 0
  for i = 1, #events - 1 do
    expect_eq(events[i].kind, "progress")
    received = received + events[i][1]
    expect_eq(events[i][2], received)
  end
  local last = events[#events - 1]
  expect_eq(last[2], 100000)
  expect_eq(last[3], 100000)
end)

test("a missing file calls the error callback with two codes and a text", function()
  local downloader, events = logged_downloader()
  local path = scratch .. "/missing.bin"
  downloader:createDownloadFileTask(servers.http .. "/missing", path)
  expect(loopback.wait_until(ended(events)))
  local failure = events[#events]
  expect_eq(failure.kind, "error")
  expect_eq(failure.n, 3)
  expect_eq(type(failure[1]), "number")
  expect_eq(failure[2], 404)
  expect_eq(type(failure[3]), "string")
  expect_eq(read_file(path), nil)
  expect_eq(read_file(path .. ".tmp"), nil)
end)

test("a refused data task reports a transfer error", function()
  local downloader, events = logged_downloader()
  local task = downloader:createDownloadDataTask("http://127.0.0.1:" .. servers.refused .. "/")
  expect_eq(task.identifier, "")
  expect_eq(task.storagePath, "")
  expect(loopback.wait_until(ended(events)))
  expect_eq(events[#events].kind, "error")
end)

test("a raising callback stops nothing, and a setter called again keeps only the second", function()
  local downloader = cc.Downloader:new()
  local raised, first, second = 0, 0, 0
  downloader:setOnTaskProgress(function()
    raised = raised + 1
    error("raised on purpose")
  end)
  downloader:setOnFileTaskSuccess(function() first = first + 1 end)
  downloader:setOnFileTaskSuccess(function() second = second + 1 end)
  downloader:createDownloadFileTask(servers.http .. "/file.bin", scratch .. "/again.bin")
  expect(loopback.wait_until(function() return second == 1 end))
  expect(raised > 0)
  expect_eq(first, 0)
end)

test("a downloader collected mid-transfer calls nothing more and leaves no file", function()
  local calls = 0
  local path = scratch .. "/slow.bin"
  do
    local downloader = cc.Downloader:new()
    downloader:setOnTaskProgress(function() calls = calls + 1 end)
    downloader:setOnFileTaskSuccess(function() calls = calls + 1 end)
    downloader:setOnTaskError(function() calls = calls + 1 end)
    downloader:createDownloadFileTask(servers.http .. "/slow.bin", path)
    expect(loopback.wait_until(function() return calls > 0 end))
  end
  collectgarbage("collect")
  collectgarbage("collect")
  local seen = calls
  loopback.settle()
  expect_eq(calls, seen)
  expect_eq(read_file(path), nil)
  expect_eq(read_file(path .. ".tmp"), nil)
end)

test("the servers stop and the scratch folder goes", function()
  loopback.stop()
  os.execute("rm -rf " .. scratch)
end)
