// "cc.Downloader" on Lua's own API: the engine's downloader lives inside its
// Lua user datum, and the script's callbacks in a registry table keyed by the
// downloader's address.
#include <new>
#include <string>

#include <lua.hpp>

#include "engine/base/Log.h"
#include "engine/network/Downloader.h"
#include "manual/binding_kit.h"
#include "manual/bound_call.h"
#include "manual/lua_engine.h"
#include "manual/network/network_bindings.h"

using binding::Checks;
using engine::network::DownloadTask;
using engine::network::Downloader;
using engine::network::DownloaderHints;

namespace {

// Serves twice: as the registry name of the metatable that self checks compare against, and as the
// dotted global name under which the class table is registered.
constexpr char kMetatable[] = "cc.Downloader";
constexpr char kOnError[] = "setOnTaskError";
constexpr char kOnProgress[] = "setOnTaskProgress";
constexpr char kOnFileSuccess[] = "setOnFileTaskSuccess";

// A string or a number's text; anything else reads as "".
std::string text_at(lua_State* L, int index) {
    const int type = lua_type(L, index);
    // Checked first because lua_tolstring gives null for other types, from which no std::string
    // may be built. The explicit length keeps embedded zero bytes.
    if (type != LUA_TSTRING && type != LUA_TNUMBER) return {};
    std::size_t length;
    const char* text = lua_tolstring(L, index, &length);
    return std::string(text, length);
}

void push_task(lua_State* L, const DownloadTask& task) {
    lua_createtable(L, 0, 3);
    lua_pushlstring(L, task.identifier.data(), task.identifier.size());
    lua_setfield(L, -2, "identifier");
    lua_pushlstring(L, task.requestURL.data(), task.requestURL.size());
    lua_setfield(L, -2, "requestURL");
    lua_pushlstring(L, task.storagePath.data(), task.storagePath.size());
    lua_setfield(L, -2, "storagePath");
}

// One callback from the engine, run on the main state in a protected call
// that also covers building its arguments; an error is dropped unlogged.
struct CallbackRun {
    const Downloader* downloader;
    const char* key;
    const DownloadTask* task;
    // Pushes the arguments that follow the task and returns how many it pushed.
    int (*pushExtra)(lua_State* L, const CallbackRun& run);
    double numbers[3];
    // Null for callbacks that carry no text; push_error is the one that reads it. Like the other
    // pointers here it is borrowed for the length of the call.
    const std::string* text;
};

int run_callback(lua_State* L) {
    const auto& run = *static_cast<const CallbackRun*>(lua_touserdata(L, 1));
    lua_pushlightuserdata(L, const_cast<Downloader*>(run.downloader));
    lua_rawget(L, LUA_REGISTRYINDEX);
    // No table means the downloader's entry has been removed from the registry, and no function
    // means that callback was not set; both end the run quietly.
    if (!lua_istable(L, -1)) return 0;
    lua_getfield(L, -1, run.key);
    if (!lua_isfunction(L, -1)) return 0;
    push_task(L, *run.task);
    // The extra values are pushed while the argument count is being worked out, before lua_call
    // runs. An error event passes 1 + 3 = 4 arguments, a file success just the task.
    lua_call(L, 1 + run.pushExtra(L, run), 0);
    return 0;
}

void call_script(const CallbackRun& run) {
    lua_State* L = engine::LuaEngine::getInstance()->getStack()->getState();
    const engine::BoundCallLevel outer = engine::bound_call_suspend();
    // lua_cpcall hands a Lua error back as a status instead of jumping out of this function, so
    // the resume below is still reached. The pop removes the error value and keeps the main stack
    // level.
    if (lua_cpcall(L, run_callback, const_cast<CallbackRun*>(&run)) != 0) lua_pop(L, 1);
    engine::bound_call_resume(outer);
}

int push_error(lua_State* L, const CallbackRun& run) {
    lua_pushnumber(L, run.numbers[0]);
    lua_pushnumber(L, run.numbers[1]);
    lua_pushlstring(L, run.text->data(), run.text->size());
    return 3;
}

int push_progress(lua_State* L, const CallbackRun& run) {
    for (const double number : run.numbers) lua_pushnumber(L, number);
    return 3;
}

int push_nothing(lua_State*, const CallbackRun&) { return 0; }

// Does no check of its own: it relies on the luaL_checkudata in method and setter having passed
// before the body runs.
Downloader* self_at(lua_State* L) { return static_cast<Downloader*>(lua_touserdata(L, 1)); }

// Lua's own self test raises before any native frame exists.
template <binding::Body body>
int method(lua_State* L) {
    luaL_checkudata(L, 1, kMetatable);
    return binding::run_bound(L, body);
}

// The setters raise Lua's own argument error for a value that is no function.
template <binding::Body body>
int setter(lua_State* L) {
    luaL_checkudata(L, 1, kMetatable);
    // Any count but one argument after self returns nothing and leaves the present callback in
    // place.
    if (lua_gettop(L) - 1 != 1) return 0;
    if (!lua_isfunction(L, 2)) luaL_argerror(L, 2, "should be a function");
    return binding::run_bound(L, body);
}

// The index must be absolute, because each field read stays on the stack until the end and would
// shift a relative one. Absent fields keep the defaults of DownloaderHints; a value that is
// present but not numeric makes lua_tointeger give 0 for the two counts.
DownloaderHints hints_from(lua_State* L, int index) {
    DownloaderHints hints;
    lua_getfield(L, index, "countOfMaxProcessingTasks");
    if (!lua_isnil(L, -1)) hints.countOfMaxProcessingTasks = static_cast<int>(lua_tointeger(L, -1));
    lua_getfield(L, index, "timeoutInSeconds");
    if (!lua_isnil(L, -1)) hints.timeoutInSeconds = static_cast<int>(lua_tointeger(L, -1));
    lua_getfield(L, index, "tempFileNameSuffix");
    if (!lua_isnil(L, -1)) hints.tempFileNameSuffix = text_at(L, -1);
    lua_pop(L, 3);
    return hints;
}

int create(lua_State* L, Checks&) {
    const int n = lua_gettop(L) - 1;
    // Slot 1 is taken as the class, so n counts what follows it. The hints table is looked for in
    // the last argument; if that is something else, the call returns nothing and builds no
    // downloader.
    if (n > 0 && !lua_istable(L, -1)) return 0;
    const DownloaderHints hints = n > 0 ? hints_from(L, lua_gettop(L)) : DownloaderHints();
    void* memory = lua_newuserdata(L, sizeof(Downloader));
    // Built in place in memory that Lua owns and frees, so its destructor has to be run by __gc.
    // The metatable is attached only after construction, which keeps __gc away from a datum that
    // holds no object yet.
    auto* downloader = new (memory) Downloader(hints);
    luaL_getmetatable(L, kMetatable);
    lua_setmetatable(L, -2);
    // Creates the callback table that store_callback indexes without a test, so it must exist
    // before a setter can run. A light userdata key is a bare address and does not keep the
    // downloader from being collected.
    lua_pushlightuserdata(L, downloader);
    lua_newtable(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return 1;
}

int createDownloadDataTask(lua_State* L, Checks&) {
    const int n = lua_gettop(L) - 1;
    if (n < 1) return 0;
    // A missing identifier becomes the empty string. The script gets a table copied from the task,
    // not the task itself.
    const auto task = self_at(L)->createDownloadDataTask(text_at(L, 2), n > 1 ? text_at(L, 3) : std::string());
    push_task(L, *task);
    return 1;
}

int createDownloadFileTask(lua_State* L, Checks&) {
    const int n = lua_gettop(L) - 1;
    // Both the URL and the storage path are needed; with fewer arguments no task is started and
    // nothing is returned.
    if (n < 2) return 0;
    const auto task = self_at(L)->createDownloadFileTask(text_at(L, 2), text_at(L, 3),
                                                         n > 2 ? text_at(L, 4) : std::string());
    push_task(L, *task);
    return 1;
}

// Stores the function under its setter's name; the engine's callback finds it
// there at each call.
void store_callback(lua_State* L, const char* key) {
    lua_pushlightuserdata(L, self_at(L));
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushvalue(L, 2);
    // Writing the same field again replaces the earlier function, which Lua may then collect.
    lua_setfield(L, -2, key);
    lua_pop(L, 1);
}

int setOnTaskError(lua_State* L, Checks&) {
    store_callback(L, kOnError);
    Downloader* downloader = self_at(L);
    // The lambda captures the address and not the Lua function, which is looked up at call time.
    // Pointers to the task and the text may be passed on because call_script returns only after
    // the script has run.
    downloader->setOnTaskError([downloader](const DownloadTask& task, int code, int internalCode,
                                            const std::string& text) {
        call_script({downloader, kOnError, &task, push_error,
                     {static_cast<double>(code), static_cast<double>(internalCode), 0}, &text});
    });
    return 0;
}

int setOnTaskProgress(lua_State* L, Checks&) {
    store_callback(L, kOnProgress);
    Downloader* downloader = self_at(L);
    downloader->setOnTaskProgress([downloader](const DownloadTask& task, int64_t received, int64_t total,
                                               int64_t expected) {
        // Lua numbers are doubles here, so byte counts are exact up to 2^53.
        call_script({downloader, kOnProgress, &task, push_progress,
                     {static_cast<double>(received), static_cast<double>(total), static_cast<double>(expected)},
                     nullptr});
    });
    return 0;
}

int setOnFileTaskSuccess(lua_State* L, Checks&) {
    store_callback(L, kOnFileSuccess);
    Downloader* downloader = self_at(L);
    downloader->setOnFileTaskSuccess([downloader](const DownloadTask& task) {
        call_script({downloader, kOnFileSuccess, &task, push_nothing, {0, 0, 0}, nullptr});
    });
    return 0;
}

int collect(lua_State* L, Checks&) {
    Downloader* downloader = self_at(L);
    // Called by hand because the object came from placement new; Lua frees the memory itself
    // afterwards.
    downloader->~Downloader();
    lua_pushlightuserdata(L, downloader);
    // Setting nil removes the registry entry, which lets the callback table and its functions be
    // collected. A later downloader at the same address starts with a new table from create.
    lua_pushnil(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return 0;
}

int to_string(lua_State* L) {
    lua_pushstring(L, "[cc.Downloader]");
    return 1;
}

}  // namespace

int register_downloader_bindings(lua_State* L) {
    static const luaL_Reg methods[] = {
        {"createDownloadDataTask", method<createDownloadDataTask>},
        {"createDownloadFileTask", method<createDownloadFileTask>},
        {"setOnFileTaskSuccess", setter<setOnFileTaskSuccess>},
        {"setOnTaskProgress", setter<setOnTaskProgress>},
        {"setOnTaskError", setter<setOnTaskError>},
        {"__gc", method<collect>},
        {"__tostring", to_string},
        {nullptr, nullptr},
    };
    static const luaL_Reg classFunctions[] = {
        {"new", binding::bound<create>},
        {nullptr, nullptr},
    };
    const int stackSize = lua_gettop(L);
    luaL_newmetatable(L, kMetatable);
    lua_pushvalue(L, -1);
    // The metatable is its own __index, so a method lookup on a datum finds the functions
    // registered into it next.
    lua_setfield(L, -2, "__index");
    luaL_register(L, nullptr, methods);
    lua_pop(L, 1);
    // This table holds new and is separate from the metatable, so the instance methods are not
    // reachable through the class.
    luaL_register(L, kMetatable, classFunctions);
    lua_pop(L, 1);
    ENGINE_ASSERT(stackSize == lua_gettop(L), "stackSize == lua_gettop(L)");
    return 1;
}
