#pragma once

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine::network {

class EngineThreadQueue;
class WebSocketConnection;

// A WebSocket client over libwebsockets. The connection runs on a thread of
// its own; the delegate is called on the main thread, with the socket itself.
class WebSocket {
public:
    enum class State { CONNECTING = 0, OPEN = 1, CLOSING = 2, CLOSED = 3 };
    enum class ErrorCode { CONNECTION_FAILURE = 0, UNKNOWN = 1 };

    // One whole message; the bytes live for the delegate call.
    struct Data {
        char* bytes = nullptr;
        ssize_t len = 0;
        bool isBinary = false;
    };

    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void forwardOpen(WebSocket* socket) = 0;
        virtual void forwardMessage(WebSocket* socket, const Data& data) = 0;
        virtual void forwardClose(WebSocket* socket) = 0;
        virtual void forwardError(WebSocket* socket, const ErrorCode& code) = 0;
    };

    WebSocket();
    // Stops the connection; nothing reaches the delegate afterwards, not even
    // what was already on its way.
    virtual ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Starts connecting to a ws:// or wss:// URL, offering the protocols in the
    // handshake; wss peers are verified against the CA file at `caPath`, or the
    // system's CA store when it is empty. False when the connection cannot
    // start: the delegate then hears an error and a close.
    bool init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols = nullptr,
              const std::string& caPath = "");

    // Queued as a text or a binary message while the socket is open; dropped otherwise.
    void send(const std::string& message);
    void send(const unsigned char* binary, unsigned int length);
    // Starts the closing handshake; the delegate hears the close when it ends.
    void closeAsync();

    State getReadyState() const { return _state; }
    const std::string& getUrl() const { return _url; }
    // The protocol the server chose, "" until the socket is open.
    const std::string& getProtocol() const { return _protocol; }

private:
    void sendFrame(const unsigned char* bytes, std::size_t length, bool binary);
    // The connection's reports, on the main thread.
    void opened(const std::string& protocol);
    void received(std::vector<char>& message, bool binary);
    void failed(ErrorCode code);
    void closed();

    Delegate* _delegate = nullptr;
    State _state = State::CLOSED;
    std::string _url;
    std::string _protocol;
    std::unique_ptr<EngineThreadQueue> _queue;
    std::unique_ptr<WebSocketConnection> _connection;
};

}  // namespace engine::network
