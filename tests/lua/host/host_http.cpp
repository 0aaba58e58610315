/*
 * Runs one HTTP request from Lua and reports its outcome as a table. host_http validates the
 * arguments, copies the form into C++ strings and calls run_request, which steps the director's
 * main loop until the request is over or the time limit passes. The results come back as plain
 * numbers and malloc blocks, so the C++ objects are gone before the table is built.
 */
#include "host_http.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "engine/core/Director.h"
#include "lib/runtime/HTTPRequest.h"
#include "lib/runtime/RequestWatcher.h"

namespace {

using engine::extra::HTTPRequest;

enum class Abandon { NEVER, BEFORE_START, AFTER_START };

// Counts calls instead of setting flags, so a second notification of the same request shows up in
// the results.
struct CountingWatcher : engine::extra::RequestWatcher {
    int successes = 0;
    int failures = 0;
    void onSuccess(HTTPRequest*) override { ++successes; }
    void onFailure(HTTPRequest*) override { ++failures; }
};

// Plain values only: they are alive while the results are pushed, which may raise.
struct Outcome {
    int state = 0;
    int status = 0;
    std::size_t length = 0;
    char* body = nullptr;  // malloc blocks, with the zero byte kept after a body
    char* headers = nullptr;
    std::size_t headersLength = 0;
    int curl = 0;
    int successes = 0;
    int failures = 0;
};

// Copies the terminating zero too. The block comes from malloc, so the caller frees it the same
// way as the body; it is null when memory runs out.
char* copy_text(const std::string& text) {
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

bool ended(int state) { return state == HTTPRequest::COMPLETED || state == HTTPRequest::FAILED; }

Outcome run_request(const std::string& url, int method, const std::vector<std::pair<std::string, std::string>>& form,
                    Abandon abandon) {
    engine::Director* director = engine::Director::getInstance();
    CountingWatcher watcher;
    HTTPRequest* request = HTTPRequest::createForUrl(&watcher, url.c_str(), method);
    // This reference keeps the request alive across the frames below, which drain the autorelease
    // pool, and until its results are read. The release at the end balances it.
    request->retain();
    for (const auto& [key, value] : form) request->putFormValue(key.c_str(), value.c_str());
    if (abandon == Abandon::BEFORE_START) {
        request->abandon();
    } else {
        request->startTransfer();
        if (abandon == Abandon::AFTER_START) request->abandon();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // After an abandon the watcher's counts cannot signal the end, so the transfer state is
        // polled instead. Otherwise the first watcher call ends the wait.
        auto done = [&] {
            if (abandon == Abandon::AFTER_START) return ended(request->transferState());
            return watcher.successes + watcher.failures > 0;
        };
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            director->mainLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more frame: a watcher called later than the end would show in the counts.
        director->mainLoop();
    }
    Outcome outcome;
    // Read while the host's reference is still held, and before the closing abandon, so the
    // results describe the request as the loop left it.
    outcome.state = request->transferState();
    outcome.status = request->statusCode();
    outcome.length = request->bodyLength();
    outcome.body = request->copyBody();
    const std::string headers = request->responseHeaderText();
    outcome.headers = copy_text(headers);
    outcome.headersLength = headers.size();
    outcome.curl = request->curlResultCode();
    outcome.successes = watcher.successes;
    outcome.failures = watcher.failures;
    // The watcher ends here; a transfer still running (past the time limit)
    // keeps its own reference and is not told.
    request->abandon();
    request->release();
    return outcome;
}

void set_field(lua_State* L, const char* key, lua_Integer value) {
    lua_pushinteger(L, value);
    lua_setfield(L, -2, key);
}

// Takes a length, so zero bytes inside the text survive. A null pointer gives an empty string
// whatever the length says.
void set_field(lua_State* L, const char* key, const char* bytes, std::size_t length) {
    lua_pushlstring(L, bytes ? bytes : "", bytes ? length : 0);
    lua_setfield(L, -2, key);
}

}  // namespace

int host_http(lua_State* L) {
    const char* url = luaL_checkstring(L, 1);
    const int method = static_cast<int>(luaL_checkinteger(L, 2));
    if (!lua_isnoneornil(L, 3)) luaL_checktype(L, 3, LUA_TTABLE);
    Abandon abandon = Abandon::NEVER;
    // The string "before" is the one special value. Anything else that Lua counts as true,
    // including other strings and the number 0, abandons after the start.
    if (lua_type(L, 4) == LUA_TSTRING && std::strcmp(lua_tostring(L, 4), "before") == 0) abandon = Abandon::BEFORE_START;
    else if (lua_toboolean(L, 4)) abandon = Abandon::AFTER_START;
    if (lua_istable(L, 3)) {
        // Checks the exact types, because lua_tostring would change a number key in place and
        // confuse lua_next. This pass comes before the form vector exists, so the error skips no
        // destructor.
        for (lua_pushnil(L); lua_next(L, 3); lua_pop(L, 1))
            if (lua_type(L, -2) != LUA_TSTRING || lua_type(L, -1) != LUA_TSTRING)
                return luaL_error(L, "host.http: form keys and values are strings");
    }

    Outcome outcome;
    {
        // The inner scope destroys the form before the pushes below, which may raise.
        std::vector<std::pair<std::string, std::string>> form;
        if (lua_istable(L, 3))
            for (lua_pushnil(L); lua_next(L, 3); lua_pop(L, 1)) form.emplace_back(lua_tostring(L, -2), lua_tostring(L, -1));
        outcome = run_request(url, method, form, abandon);
    }
    lua_createtable(L, 0, 8);
    set_field(L, "state", outcome.state);
    set_field(L, "status", outcome.status);
    set_field(L, "length", static_cast<lua_Integer>(outcome.length));
    // The extra byte is the zero kept after the body: a body of 5 bytes gives a Lua string of 6.
    set_field(L, "body", outcome.body, outcome.length + 1);
    set_field(L, "headers", outcome.headers, outcome.headersLength);
    set_field(L, "curl", outcome.curl);
    set_field(L, "success", outcome.successes);
    set_field(L, "failure", outcome.failures);
    std::free(outcome.body);
    std::free(outcome.headers);
    return 1;
}
