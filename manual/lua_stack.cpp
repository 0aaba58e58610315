/*
 * Creates or adopts a Lua state and does the work behind the engine facade: it sets up libraries
 * and loaders, runs scripts, and manages handlers, package tables and the script cipher's key
 * data. Methods that run code push a function and its arguments, then give callFunction the
 * argument count. They share the state's one stack, so what they push and pop must balance, or the
 * caller must restore the top as LuaEngine does.
 */
#include "manual/lua_stack.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "manual/bound_call.h"
#include "manual/raw_global.h"
#include "manual/script_loader.h"
#include "manual/script_print.h"
#include "manual/state_registrations.h"
#include "manual/tolua_fix.h"

namespace engine {

// The state stays null until init or adoptState supplies one, so one of them has to run before the
// other methods.
LuaStack::LuaStack()
    : state(nullptr),
      callDepth(0),
      cipherEnabled(false),
      cipherKey(nullptr),
      cipherKeyLength(0),
      cipherSign(nullptr),
      cipherSignLength(0) {}

LuaStack::~LuaStack() {
    // Closing runs the finalizers of the objects still alive, so the pointer is cleared only
    // afterwards.
    if (state) lua_close(state);
    state = nullptr;
    LuaStack::clearScriptCipher();
}

// The result is autoreleased: whoever keeps it must retain it, as LuaEngine::initStack does.
LuaStack* LuaStack::create() {
    auto* stack = new LuaStack();
    stack->init();
    stack->autorelease();
    return stack;
}

// Runs none of init's setup, so the state must already have the libraries and tables that later
// calls use.
LuaStack* LuaStack::createAttached(lua_State* L) {
    auto* stack = new LuaStack();
    stack->adoptState(L);
    stack->autorelease();
    return stack;
}

bool LuaStack::adoptState(lua_State* L) {
    state = L;
    return true;
}

bool LuaStack::init() {
    static const luaL_Reg printFunctions[] = {
        {"print", script_print},
        {"release_print", script_release_print},
        {nullptr, nullptr},
    };
    state = luaL_newstate();
    // Has to come first: the registration below finds the existing global table and replaces the
    // stock print in it, and insertPackageLoader needs the package table.
    luaL_openlibs(state);
    toluafix_open_tables(state);
    // Leaves the global table on the top, where every registration below declares into it.
    luaL_register(state, "_G", printFunctions);
    run_state_registrations(state);
    insertPackageLoader(script_module_loader);
    return true;
}

void LuaStack::appendPackagePath(const char* directory) {
    lua_getglobal(state, "package");
    if (lua_istable(state, -1)) {
        lua_getfield(state, -1, "path");
        // A path "a" and directory "b" give "a;b/?.lua". The old path stays on the stack below the
        // new one, which is why the package table is at -3.
        lua_pushfstring(state, "%s;%s/?.lua", lua_tostring(state, -1), directory);
        lua_setfield(state, -3, "path");
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
}

void LuaStack::insertPackageLoader(lua_CFunction loader) {
    if (!loader) return;
    lua_getglobal(state, "package");
    if (lua_istable(state, -1)) {
        lua_getfield(state, -1, "loaders");
        if (lua_istable(state, -1)) {
            const int count = static_cast<int>(lua_objlen(state, -1));
            // Shifts from the end so that no entry is overwritten before it has moved. With four
            // loaders, 4 goes to 5, 3 to 4 and 2 to 3; slot 2 is then free, and slot 1, the
            // preload lookup, keeps its priority.
            for (int i = count + 1; i > 2; --i) {
                lua_rawgeti(state, -1, i - 1);
                lua_rawseti(state, -2, i);
            }
            lua_pushcclosure(state, loader, 0);
            lua_rawseti(state, -2, 2);
            lua_setfield(state, -2, "loaders");
        } else {
            lua_pop(state, 1);
        }
    }
    lua_pop(state, 1);
}

// Clears the module's entry in package.loaded, because require would otherwise return the cached
// value without running the file. A module not loaded yet is simply required; a null or empty name
// does nothing and gives 1.
int LuaStack::reloadModule(const char* moduleName) {
    if (!moduleName || !*moduleName) return 1;
    lua_getglobal(state, "package");
    if (lua_istable(state, -1)) {
        lua_getfield(state, -1, "loaded");
        if (lua_istable(state, -1)) {
            lua_getfield(state, -1, moduleName);
            const bool loaded = !lua_isnil(state, -1);
            lua_pop(state, 1);
            if (loaded) {
                lua_pushstring(state, moduleName);
                lua_pushnil(state);
                lua_settable(state, -3);
            }
        }
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    // The name reaches require as a value, never as source text, so no name runs as code.
    static const char kRequire[] = "require((...))";
    // The name appears here only as a label for error messages.
    const std::string chunkName = std::string("require '") + moduleName + "'";
    if (luaL_loadbuffer(state, kRequire, sizeof(kRequire) - 1, chunkName.c_str()) != 0) return callFunction(0);
    lua_pushstring(state, moduleName);
    return callFunction(1);
}

int LuaStack::dropObject(Ref* object) { return object ? toluafix_drop_object(state, object->_luaID) : -1; }

void LuaStack::dropHandler(int handler) { toluafix_drop_function(state, handler); }

// Stores the same function under a second number, so that either handler can be dropped without
// the other. The facade restores the top around this call.
int LuaStack::copyHandler(int handler) {
    if (!pushHandlerFunction(handler)) return -1;
    return toluafix_store_function(state, lua_gettop(state), 0);
}

int LuaStack::runString(const char* source) {
    if (!source) return 0;
    if (luaL_loadstring(state, source) != 0) log("[LUA ERROR] %s", lua_tostring(state, -1));
    return callFunction(0);
}

// Strips the extension and looks for the compiled file first: "main.lua" becomes "main", then
// "main.luac" if that exists, else "main.lua". If neither exists, the bare name is looked up.
int LuaStack::runScriptFile(const char* filename) {
    std::string name = filename;
    const std::size_t luac = name.rfind(".luac");
    if (luac != std::string::npos)
        name.erase(luac);
    else if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".lua") == 0)
        name.erase(name.size() - 4);

    FileUtils* files = FileUtils::getInstance();
    if (files->isFileExist(name + ".luac"))
        name += ".luac";
    else if (files->isFileExist(name + ".lua"))
        name += ".lua";

    const std::string fullPath = files->fullPathForFilename(name);
    Data data = files->getDataFromFile(fullPath);
    if (data.isNull()) {
        log("[LUA ERROR] cannot open %s", filename);
        return 0;
    }
    if (loadChunk(state, reinterpret_cast<const char*>(data.getBytes()), static_cast<int>(data.getSize()),
                  fullPath.c_str()) != 0) {
        // The message stays on the stack; the facade empties it after every run.
        log("[LUA ERROR] %s", lua_tostring(state, -1));
        return 0;
    }
    return callFunction(0);
}

int LuaStack::callGlobalFunction(const char* name) {
    push_raw_global(state, name);
    if (!lua_isfunction(state, -1)) {
        lua_pop(state, 1);
        return 0;
    }
    return callFunction(0);
}

// Also discards the frame of a bound function in progress, so it belongs at the main-loop level
// only.
void LuaStack::resetStack() { lua_settop(state, 0); }

bool LuaStack::raiseScriptAssert(const char* message) {
    // With no script call running there is no protected call to catch a Lua error.
    if (callDepth == 0) return false;
    // Inside a bound function the error waits until the function's C++ frames
    // are gone; only native code outside any bound function raises at once.
    if (bound_call_record_assert(message)) return true;
    lua_pushfstring(state, "ASSERT FAILED ON LUA EXECUTE: %s", message ? message : "unknown");
    // Does not return; the line after it only satisfies the signature.
    lua_error(state);
    return true;
}

// Keeps its own copies, so the caller may free both buffers afterwards. Key and sign are set
// together or not at all, and every path sets cipherEnabled to match.
void LuaStack::setScriptCipher(const unsigned char* key, int keyLength, const unsigned char* sign, int signLength) {
    clearScriptCipher();
    if (!key || !sign || keyLength <= 0 || signLength <= 0) {
        cipherEnabled = false;
        return;
    }
    cipherKey = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(keyLength)));
    cipherSign = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(signLength)));
    // One allocation may have succeeded; clearing frees it and ignores the null one.
    if (!cipherKey || !cipherSign) {
        clearScriptCipher();
        cipherEnabled = false;
        return;
    }
    std::memcpy(cipherKey, key, static_cast<std::size_t>(keyLength));
    cipherKeyLength = keyLength;
    std::memcpy(cipherSign, sign, static_cast<std::size_t>(signLength));
    cipherSignLength = signLength;
    cipherEnabled = true;
}

// Resetting the pointers makes a repeated call harmless, which the destructor relies on.
void LuaStack::clearScriptCipher() {
    std::free(cipherKey);
    cipherKey = nullptr;
    cipherKeyLength = 0;
    std::free(cipherSign);
    cipherSign = nullptr;
    cipherSignLength = 0;
}

}  // namespace engine
