/*
 * Runs a component's script once, at construction, and forwards engine events to the table it
 * returns. That table is stored in a registry table under a key unique to the component, and each
 * event looks its function up there, pushes the component as first argument and calls it. The
 * entries are also copied into the metatable shared by all component objects, which makes them
 * callable as methods. Loading must succeed before any callback or clean-up does anything, and
 * scriptLoaded records that.
 */
#include "manual/component_lua.h"

#include <new>

#include "engine/platform/FileUtils.h"
#include "manual/bound_call.h"
#include "manual/lua_engine.h"
#include "manual/lua_type_names.h"

namespace engine {

namespace {

const std::string kOnEnter = "onEnter";
const std::string kOnExit = "onExit";
const std::string kUpdate = "update";
const std::string kLuaExtension = ".lua";
const std::string kCompiledExtension = ".luac";
const char* const kRegistryTable = "component";

// Shared by all components and raised before use, so the first key is "1" and a removed
// component's key is not handed out again.
int component_key_counter = 0;

LuaStack* script_stack() { return LuaEngine::getInstance()->getStack(); }
lua_State* script_state() { return script_stack()->getState(); }

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Pushes registry "component", which may be nil in a state that never made it.
void push_registry_table(lua_State* L) {
    lua_pushstring(L, kRegistryTable);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

}  // namespace

void resolve_component_script_file(std::string& scriptFileName) {
    // The longer ending has five characters, so this test also keeps the subtractions below from
    // wrapping around. A missing "hero.lua" becomes "hero.luac", and a missing "hero.luac" becomes
    // "hero.lua".
    if (scriptFileName.size() <= 4) return;
    if (FileUtils::getInstance()->isFileExist(scriptFileName)) return;
    if (ends_with(scriptFileName, kLuaExtension))
        scriptFileName.replace(scriptFileName.size() - kLuaExtension.size(), kLuaExtension.size(), kCompiledExtension);
    else
        scriptFileName.replace(scriptFileName.size() - kCompiledExtension.size(), kCompiledExtension.size(),
                               kLuaExtension);
}

ComponentLua* ComponentLua::create(const std::string& scriptFileName) {
    setUpClassTable();
    std::string resolved = scriptFileName;
    resolve_component_script_file(resolved);
    // The constructor already runs the script, so the registry table and the file name have to be
    // ready before this.
    auto* component = new (std::nothrow) ComponentLua(resolved);
    if (component) component->autorelease();
    return component;
}

ComponentLua::ComponentLua(const std::string& scriptFileName) : scriptFileName(scriptFileName), scriptLoaded(false) {
    scriptLoaded = loadAndRunScript();
}

ComponentLua::~ComponentLua() { removeScriptTable(); }

void ComponentLua::setUpClassTable() {
    // Per state rather than once per process: a new facade opens a new state.
    lua_State* L = script_state();
    push_registry_table(L);
    const bool present = lua_istable(L, -1);
    lua_pop(L, 1);
    if (present) return;
    lua_pushstring(L, kRegistryTable);
    lua_createtable(L, 0, 0);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

bool ComponentLua::loadAndRunScript() {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(scriptFileName);
    const Data data = files->getDataFromFile(fullPath);
    if (data.isNull()) return false;

    LuaStack* stack = script_stack();
    lua_State* L = stack->getState();
    // A non-zero result means that the chunk did not compile; the one value then on the stack is
    // the error message, which is dropped.
    if (stack->loadChunk(L, reinterpret_cast<const char*>(data.getBytes()), static_cast<int>(data.getSize()),
                         fullPath.c_str()) != 0) {
        lua_pop(L, 1);
        return false;
    }
    // The script runs without "__G__TRACKBACK__": a failing script only leaves
    // the component unloaded. Like every protected call into Lua it starts a
    // level of bound calls of its own.
    const BoundCallLevel outer = bound_call_suspend();
    const int status = lua_pcall(L, 0, 1, 0);
    // Resumed before the status is looked at, so that the outer level comes back on the failure
    // paths too.
    bound_call_resume(outer);
    if (status != 0) {
        lua_pop(L, 1);
        return false;
    }
    if (lua_type(L, -1) != LUA_TTABLE) {
        lua_pop(L, 1);
        return false;
    }
    storeScriptTable();
    return true;
}

// Expects the script's table on the stack top and takes it off. The registry copy serves this
// component's callbacks; the metatable copy serves method calls from Lua.
void ComponentLua::storeScriptTable() {
    lua_State* L = script_state();
    // "new" may run before any create() made the registry table.
    setUpClassTable();
    registryKey += std::to_string(++component_key_counter);

    push_registry_table(L);
    lua_pushstring(L, registryKey.c_str());
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);

    // The object is pushed only to reach its metatable and is then removed, leaving the script
    // table below the metatable.
    pushUserObject();
    lua_getmetatable(L, -1);
    lua_remove(L, -2);
    // The script's entries become methods of every component object.
    lua_pushnil(L);
    // The key is doubled because lua_rawset consumes one and lua_next needs the other to go on. As
    // the metatable is shared, a later script's entry replaces an earlier one of the same name.
    while (lua_next(L, -3) != 0) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, -4);
    }
    lua_pop(L, 2);
}

// Leaves exactly one value in either case, so callers can test it and pop it without knowing which
// path was taken.
void ComponentLua::pushComponentTable() {
    lua_State* L = script_state();
    push_registry_table(L);
    if (!lua_istable(L, -1)) return;  // no component was ever stored in this state: nil
    lua_pushstring(L, registryKey.c_str());
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

// The result is the value left on the Lua stack; the returned pointer is always null.
void* ComponentLua::pushScriptTable() {
    pushComponentTable();
    return nullptr;
}

void ComponentLua::pushUserObject() { push_object<ComponentLua>(script_state(), "cc.ComponentLua", this); }

// On true the function stays on the stack for the call to come; on false the stack is as before.
// The raw lookup ignores metatables, so a function the script table merely inherits is not found.
bool ComponentLua::hasScriptFunction(const std::string& name) {
    lua_State* L = script_state();
    pushComponentTable();
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (lua_type(L, -1) == LUA_TFUNCTION) return true;
    lua_pop(L, 1);
    return false;
}

// True leaves the function and its first argument pushed, so the caller must go on to call it,
// adding any further arguments first.
bool ComponentLua::beginCallback(const std::string& name) {
    if (!scriptLoaded || !hasScriptFunction(name)) return false;
    pushUserObject();
    return true;
}

void ComponentLua::onEnter() {
    if (beginCallback(kOnEnter)) script_stack()->callFunction(1);
}

void ComponentLua::onExit() {
    if (beginCallback(kOnExit)) script_stack()->callFunction(1);
}

void ComponentLua::update(float delta) {
    if (!beginCallback(kUpdate)) return;
    lua_pushnumber(script_state(), delta);
    // Two arguments: the component pushed by beginCallback and the elapsed time.
    script_stack()->callFunction(2);
}

void ComponentLua::removeScriptTable() {
    // A component that never loaded stored nothing, so there is no entry to clear.
    if (!scriptLoaded) return;
    lua_State* L = script_state();
    push_registry_table(L);
    // A state opened after this component's own is gone knows nothing of it.
    if (lua_istable(L, -1)) {
        // Storing nil removes the registry's reference, which lets Lua collect the table once
        // nothing else holds it.
        lua_pushstring(L, registryKey.c_str());
        lua_pushnil(L);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

}  // namespace engine
