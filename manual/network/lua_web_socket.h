#pragma once

#include "engine/network/WebSocket.h"

// The native side of "cc.WebSocket": the engine's socket and, at once, its
// delegate, which forwards each event to the script handler of its kind.
class LuaWebSocket : public engine::network::WebSocket, public engine::network::WebSocket::Delegate {
public:
    // The handlers go before the connection: nothing reaches them afterwards.
    ~LuaWebSocket() override;

    void forwardOpen(engine::network::WebSocket* socket) override;
    void forwardMessage(engine::network::WebSocket* socket, const engine::network::WebSocket::Data& data) override;
    void forwardClose(engine::network::WebSocket* socket) override;
    void forwardError(engine::network::WebSocket* socket, const engine::network::WebSocket::ErrorCode& code) override;
};

// Calls the handler with one Lua array of the message's byte values (0 to 255)
// from index 1; nothing for null bytes, a handler id that is not positive, or
// no script engine.
void push_websocket_binary_message(int handler, const unsigned char* bytes, int length);
