/*
 * Relays between a delegate on the main thread and a connection on its own thread. The
 * connection's reports are posted through the queue and become, on the main thread, a state change
 * followed by a delegate call; sends and closes go straight to the connection. Since reports post
 * to the queue until the connection's thread has been joined, the connection must go before its
 * queue.
 */
#include "engine/network/WebSocket.h"

#include "engine/network/EngineThreadQueue.h"
#include "engine/network/WebSocketConnection.h"

namespace engine::network {

WebSocket::WebSocket() = default;

WebSocket::~WebSocket() {
    // Whatever the connection reports until its thread has stopped is queued for
    // the main thread, which is running this: closing the queue drops it all.
    _connection.reset();
    _queue.reset();
}

bool WebSocket::init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols,
                     const std::string& caPath) {
    _delegate = &delegate;
    _url = url;
    _protocol.clear();
    _state = State::CONNECTING;
    // On a repeated init the old thread is joined before the queue it posts to is replaced;
    // replacing the queue then drops the old connection's pending reports.
    _connection.reset();
    _queue = std::make_unique<EngineThreadQueue>();
    WebSocketConnection::Reports reports;
    reports.opened = [this](const std::string& protocol) { _queue->post([this, protocol] { opened(protocol); }); };
    reports.received = [this](std::vector<char>& message, bool binary) {
        _queue->post([this, message = std::move(message), binary]() mutable { received(message, binary); });
    };
    reports.failed = [this] { _queue->post([this] { failed(ErrorCode::CONNECTION_FAILURE); }); };
    reports.closed = [this] { _queue->post([this] { closed(); }); };
    static const std::vector<std::string> none;
    // The new thread may report before this assignment is done, which works because the reports
    // touch only the queue.
    _connection = WebSocketConnection::open(url, protocols ? *protocols : none, caPath, std::move(reports));
    if (_connection) return true;
    // Same order as a connection that fails later: error, then close, both after init has
    // returned.
    _queue->post([this] { failed(ErrorCode::CONNECTION_FAILURE); });
    _queue->post([this] { closed(); });
    return false;
}

void WebSocket::send(const std::string& message) {
    sendFrame(reinterpret_cast<const unsigned char*>(message.data()), message.size(), false);
}

void WebSocket::send(const unsigned char* binary, unsigned int length) { sendFrame(binary, length, true); }

void WebSocket::sendFrame(const unsigned char* bytes, std::size_t length, bool binary) {
    if (_state != State::OPEN || !_connection) return;
    _connection->send(bytes, length, binary);
}

void WebSocket::closeAsync() {
    if (_state != State::CONNECTING && _state != State::OPEN) return;
    // Set while still connecting too; the connection remembers the request until it is
    // established.
    _state = State::CLOSING;
    if (_connection) _connection->close();
}

// Each report ends with the delegate call: the delegate may destroy the socket.

void WebSocket::opened(const std::string& protocol) {
    _protocol = protocol;
    // After a closeAsync during connecting the state stays CLOSING, though the delegate still
    // hears the open.
    if (_state == State::CONNECTING) _state = State::OPEN;
    _delegate->forwardOpen(this);
}

void WebSocket::received(std::vector<char>& message, bool binary) {
    Data data;
    data.bytes = message.data();
    data.len = static_cast<ssize_t>(message.size());
    data.isBinary = binary;
    _delegate->forwardMessage(this, data);
}

void WebSocket::failed(ErrorCode code) {
    _state = State::CLOSED;
    // If the delegate destroys the socket here, the close queued behind this error is dropped with
    // the queue.
    _delegate->forwardError(this, code);
}

void WebSocket::closed() {
    _state = State::CLOSED;
    _delegate->forwardClose(this);
}

}  // namespace engine::network
