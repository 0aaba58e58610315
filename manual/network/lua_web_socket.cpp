/*
 * Passes web socket events on to the Lua handlers registered for the socket object. Each forward
 * function looks up the handler for its kind of event and does nothing if there is none. Open,
 * close and error travel as common event records through the script engine, while messages go
 * straight to the Lua stack, as a string or as a table of byte values.
 */
#include "manual/network/lua_web_socket.h"

#include "engine/base/ScriptEventRecords.h"
#include "engine/base/ScriptSupport.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/lua_engine.h"
#include "manual/lua_value.h"

using engine::ScriptHandlerMgr;
using engine::network::WebSocket;
using Kind = ScriptHandlerMgr::HandlerType;

namespace {

int handler_of(WebSocket* socket, Kind kind) {
    auto* self = dynamic_cast<LuaWebSocket*>(socket);
    // The handlers are looked up by the LuaWebSocket address, hence the cast; a socket of another
    // type yields 0, which callers take as no handler.
    return self ? ScriptHandlerMgr::getInstance()->findObjectHandler(self, kind) : 0;
}

// Events without data of their own reach the handler as the empty text.
void send_common_event(WebSocket* socket, Kind kind) {
    const int handler = handler_of(socket, kind);
    if (!handler) return;
    engine::CommonEventRecord record(handler, "", nullptr, "");
    engine::ScriptEventRecord event{engine::COMMON_EVENT, &record};
    engine::ScriptEngineManager::sendEvent(&event);
}

}  // namespace

LuaWebSocket::~LuaWebSocket() { ScriptHandlerMgr::getInstance()->clearObjectHandlers(this); }

void LuaWebSocket::forwardOpen(WebSocket* socket) { send_common_event(socket, Kind::WEB_SOCKET_OPENED); }

void LuaWebSocket::forwardMessage(WebSocket* socket, const WebSocket::Data& data) {
    const int handler = handler_of(socket, Kind::WEB_SOCKET_MESSAGE);
    if (!handler) return;
    if (data.isBinary) {
        push_websocket_binary_message(handler, reinterpret_cast<const unsigned char*>(data.bytes),
                                      static_cast<int>(data.len));
        return;
    }
    engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
    if (!stack) return;
    // The length is passed along, so the text need not end at its first zero byte.
    stack->pushStringValue(data.bytes, static_cast<int>(data.len));
    stack->callHandler(handler, 1);
}

void LuaWebSocket::forwardClose(WebSocket* socket) { send_common_event(socket, Kind::WEB_SOCKET_CLOSED); }

void LuaWebSocket::forwardError(WebSocket* socket, const WebSocket::ErrorCode&) {
    send_common_event(socket, Kind::WEB_SOCKET_ERROR);
}

void push_websocket_binary_message(int handler, const unsigned char* bytes, int length) {
    if (!bytes || handler <= 0) return;
    engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
    if (!stack || !stack->getState()) return;
    engine::LuaValueList values;
    // The bytes are unsigned, so the script sees 0 to 255. A length of 0 with a non-null pointer
    // still calls the handler, with an empty list.
    for (int i = 0; i < length; ++i) values.push_back(engine::LuaValue::fromInt(bytes[i]));
    stack->pushValueList(values);
    stack->callHandler(handler, 1);
}
