#include "steam/SteamManager.h"

#include <cinttypes>
#include <cstdio>

#include <lua.hpp>

#include "manual/lua_engine.h"

namespace {

SteamManager* instance = nullptr;

constexpr int kTicketBufferBytes = 1024;
const char* const kPurchaseScript = "src/platform/SDKManager.lua";
const char* const kPurchaseFunction = "onSteamPayCallBack";

// Calls the purchase function with the order id under protection: a missing
// global, a strict globals table that raises on the lookup, or a raising
// function all end here, silently.
int call_purchase_function(lua_State* L) {
    const char* orderId = static_cast<const char*>(lua_touserdata(L, 1));
    lua_getfield(L, LUA_GLOBALSINDEX, kPurchaseFunction);
    lua_pushstring(L, orderId);
    lua_call(L, 1, 0);
    return 0;
}

}  // namespace

SteamManager* SteamManager::getInstance() {
    if (!instance) {
        instance = new SteamManager();
        instance->retain();
        instance->_running = true;
        instance->scheduleUpdate();
    }
    return instance;
}

void SteamManager::resetInstance() {
    if (!instance) return;
    instance->unscheduleUpdate();
    instance->_running = false;
    SteamManager* manager = instance;
    instance = nullptr;
    manager->release();
    manager->release();
}

void SteamManager::update(float) { SteamAPI_RunCallbacks(); }

std::string SteamManager::getUserToken() {
    ISteamUser* user = SteamUser();
    if (!user) return std::string();
    unsigned char ticket[kTicketBufferBytes];
    uint32 length = 0;
    user->GetAuthSessionTicket(ticket, kTicketBufferBytes, &length);
    if (length > static_cast<uint32>(kTicketBufferBytes)) length = kTicketBufferBytes;
    static const char digits[] = "0123456789ABCDEF";
    std::string text(2 * static_cast<std::size_t>(length), '\0');
    for (uint32 i = 0; i < length; ++i) {
        text[2 * i] = digits[ticket[i] >> 4];
        text[2 * i + 1] = digits[ticket[i] & 0x0F];
    }
    return text;
}

void SteamManager::OnPayResult(MicroTxnAuthorizationResponse_t* response) {
    if (!response->m_bAuthorized) return;
    engine::LuaEngine* scripts = engine::LuaEngine::getInstance();
    scripts->runScriptFile(kPurchaseScript);
    lua_State* L = scripts->getStack()->getState();
    char orderId[24];
    std::snprintf(orderId, sizeof orderId, "%" PRIu64, static_cast<std::uint64_t>(response->m_ulOrderID));
    if (!L) return;
    // The pump may run inside a bound call (a frame stepped from Lua): its
    // frame stays as it was.
    const int top = lua_gettop(L);
    lua_cpcall(L, call_purchase_function, orderId);
    lua_settop(L, top);
}
