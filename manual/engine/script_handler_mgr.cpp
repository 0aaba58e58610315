/*
 * Maps each engine object to a list of pairs of event kind and Lua handler id, so that an event
 * can find the function to call. Lookups go through a one-entry cache of the last object, which
 * changes to the map must reset first. Registering a fixed kind replaces the earlier handler of
 * that kind, while custom handlers get a fresh kind number from the manager. Ids removed through
 * the clear functions are released through the LuaEngine.
 */
#include "manual/engine/script_handler_mgr.h"

#include "engine/base/Log.h"
#include "manual/lua_engine.h"

namespace engine {

namespace {
ScriptHandlerMgr* g_manager = nullptr;

void release(int handler) { LuaEngine::getInstance()->dropHandler(handler); }
}  // namespace

ScriptHandlerMgr* ScriptHandlerMgr::getInstance() {
    // The manager is made on first use, so a call after destroyInstance starts again with an empty
    // one.
    if (!g_manager) {
        g_manager = new ScriptHandlerMgr;
        g_manager->init();
    }
    return g_manager;
}

void ScriptHandlerMgr::destroyInstance() {
    delete g_manager;
    g_manager = nullptr;
}

void ScriptHandlerMgr::init() {
    // The cached list pointer points into the map, so it must be dropped before the lists are
    // destroyed.
    changing();
    _handlers.clear();
}

void ScriptHandlerMgr::setObjectHandler(void* object, int handler, HandlerType kind) {
    if (!object) return;
    // Removing the old entry first releases its id and keeps at most one handler per kind for the
    // object.
    clearObjectHandler(object, kind);
    changing();
    _handlers[object].emplace_back(kind, handler);
}

void ScriptHandlerMgr::clearObjectHandler(void* object, HandlerType kind) {
    if (!object) return;
    changing();
    const auto found = _handlers.find(object);
    if (found == _handlers.end()) return;
    HandlerList& list = found->second;
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        if (entry->first != kind) continue;
        // The id is copied out because erasing the entry invalidates the iterator. Returning right
        // after the release also means the loop never uses it again.
        const int handler = entry->second;
        list.erase(entry);
        release(handler);
        return;
    }
}

// Returns 0 when there is no handler. A miss is cached too, as the object with a null list, so
// repeated events for an object without handlers also skip the map.
int ScriptHandlerMgr::findObjectHandler(void* object, HandlerType kind) const {
    if (!object) return 0;
    if (object != _lastObject) {
        const auto found = _handlers.find(object);
        _lastObject = object;
        _lastList = found == _handlers.end() ? nullptr : &found->second;
    }
    if (!_lastList) return 0;
    for (const HandlerPair& entry : *_lastList)
        if (entry.first == kind) return entry.second;
    return 0;
}

void ScriptHandlerMgr::clearObjectHandlers(void* object) {
    if (!object) return;
    changing();
    const auto found = _handlers.find(object);
    if (found == _handlers.end()) return;
    // Releasing a handler runs no script, but take the list out first so the map
    // is consistent whatever the release does.
    HandlerList list = std::move(found->second);
    _handlers.erase(found);
    for (const HandlerPair& entry : list) release(entry.second);
}

ScriptHandlerMgr::HandlerType ScriptHandlerMgr::appendCustomHandler(void* object, int handler) {
    ENGINE_ASSERT(nullptr != object, "nullptr != object");
    // A new custom kind follows the object's largest custom kind; it never takes
    // one of the fixed kinds, whose later registration would release it.
    int kind = static_cast<int>(HandlerType::CUSTOM_HANDLER_FIRST);
    const auto found = _handlers.find(object);
    if (found != _handlers.end()) {
        // Fixed kinds lie below the starting value and do not count. With kinds 40, 10000 and
        // 10002 the number goes from 10000 to 10001 and then to 10003, so the gap at 10001 is not
        // filled.
        for (const HandlerPair& entry : found->second) {
            const int existing = static_cast<int>(entry.first);
            if (existing >= kind) kind = existing + 1;
        }
    }
    ENGINE_ASSERT(kind <= static_cast<int>(HandlerType::EVENT_CUSTOM_ENDED),
                  "handlerType <= HandlerType::EVENT_CUSTOM_ENDED");
    const HandlerType type = static_cast<HandlerType>(kind);
    // If the object was looked up before it had a list, the cache holds null for it and would keep
    // hiding the entry added next.
    changing();
    _handlers[object].emplace_back(type, handler);
    return type;
}

}  // namespace engine
