/*
 * Drives one WebSocket through a libwebsockets context serviced by its own thread. start parses
 * the URL, creates the context and launches run, which connects and services events until the
 * connection ends or is stopped; callback passes each event to a member. Other threads only queue
 * a frame under the mutex or set an atomic flag, then call lws_cancel_service, and the service
 * thread does the rest in wake and writable. Every way of ending meets in ended, which reports
 * once.
 */
#include "engine/network/WebSocketConnection.h"

#include <libwebsockets.h>

#include <cstring>
#include <system_error>

namespace engine::network {

namespace {

// A peer decides how long its messages are: a longer one ends the connection.
constexpr std::size_t kMaxMessageBytes = 16u << 20;
// Ties the connection to the table entry below through local_protocol_name, whatever protocols are
// offered to the server.
constexpr char kProtocolName[] = "engine-websocket";

int service_callback(lws* wsi, lws_callback_reasons reason, void*, void* in, std::size_t length);

const lws_protocols kProtocols[] = {
    {kProtocolName, service_callback, 0, 0, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

void quiet_library_log() {
    static std::once_flag once;
    // The log level belongs to the whole process, not to a context, so one call is enough.
    std::call_once(once, [] { lws_set_log_level(LLL_ERR, nullptr); });
}

}  // namespace

// The one callback of every connection; the context's user pointer is the connection.
int WebSocketConnection::callback(lws* wsi, int reason, void* in, std::size_t length) {
    auto* self = static_cast<WebSocketConnection*>(lws_context_user(lws_get_context(wsi)));
    // Destroying the context raises events as well; with _stopping set they end here and nothing
    // is reported.
    if (!self || self->_stopping) return 0;
    switch (reason) {
    case LWS_CALLBACK_CLIENT_FILTER_PRE_ESTABLISH:
        self->readProtocol(wsi);
        break;
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
        self->established(wsi);
        break;
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
        self->ended(true);
        break;
    case LWS_CALLBACK_CLIENT_RECEIVE:
        // A nonzero return from here or from writable tells libwebsockets to close the connection.
        return self->receive(wsi, in, length);
    case LWS_CALLBACK_CLIENT_WRITEABLE:
        return self->writable(wsi);
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
        self->wake();
        break;
    case LWS_CALLBACK_CLIENT_CLOSED:
        self->ended(false);
        break;
    case LWS_CALLBACK_WSI_DESTROY:
        // Catches a connection that goes without an error or closed event. After either of those
        // _wsi is null, so this does not match.
        if (wsi == self->_wsi) self->ended(!self->_established);
        break;
    default:
        break;
    }
    return 0;
}

namespace {
int service_callback(lws* wsi, lws_callback_reasons reason, void*, void* in, std::size_t length) {
    return WebSocketConnection::callback(wsi, reason, in, length);
}
}  // namespace

WebSocketConnection::WebSocketConnection(Reports reports) : _reports(std::move(reports)) {}

std::unique_ptr<WebSocketConnection> WebSocketConnection::open(const std::string& url,
                                                               const std::vector<std::string>& protocols,
                                                               const std::string& caPath, Reports reports) {
    std::unique_ptr<WebSocketConnection> connection(new WebSocketConnection(std::move(reports)));
    if (!connection->start(url, protocols, caPath)) return nullptr;
    return connection;
}

bool WebSocketConnection::start(const std::string& url, const std::vector<std::string>& protocols,
                                const std::string& caPath) {
    // lws_parse_uri cuts the text up in place and returns pointers into it, hence the writable
    // copy here and the strings kept below.
    std::vector<char> text(url.begin(), url.end());
    text.push_back('\0');
    const char* scheme = nullptr;
    const char* address = nullptr;
    const char* path = nullptr;
    int port = 0;
    if (lws_parse_uri(text.data(), &scheme, &address, &port, &path)) return false;
    if (std::strcmp(scheme, "ws") == 0)
        _secure = false;
    else if (std::strcmp(scheme, "wss") == 0)
        _secure = true;
    else
        return false;
    if (!*address) return false;
    _port = port;
    _host = address;
    // The parser drops the leading slash: "chat" becomes "/chat" again.
    _path = std::string("/") + path;
    // Builds the handshake's list form: "a" and "b" give "a, b". With none the string stays empty
    // and connect offers nothing.
    for (const std::string& protocol : protocols) _offered += (_offered.empty() ? "" : ", ") + protocol;

    quiet_library_log();
    lws_context_creation_info info;
    std::memset(&info, 0, sizeof info);
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = kProtocols;
    // Minus one leaves the process's group and user alone; the zeros from memset would name real
    // ids.
    info.gid = -1;
    info.uid = -1;
    info.user = this;
    info.fd_limit_per_thread = 8;
    if (_secure) {
        info.options = LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
        // Null leaves libwebsockets on the system's CA store; verification stays on either way.
        info.client_ssl_ca_filepath = caPath.empty() ? nullptr : caPath.c_str();
    }
    _context = lws_create_context(&info);
    if (!_context) return false;
    try {
        // Started last: the thread reads the fields set above without a lock. If it can't start,
        // the destructor still frees the context.
        _thread = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

WebSocketConnection::~WebSocketConnection() {
    // The flag is set before the wake-up so that the loop sees it, and the thread is joined before
    // the context it uses is destroyed. The context is null when start gave up early.
    _stopping = true;
    if (_context) lws_cancel_service(_context);
    if (_thread.joinable()) _thread.join();
    if (_context) lws_context_destroy(_context);
}

void WebSocketConnection::run() {
    connect();
    // The context outlives this loop, so send and close may still wake it after the connection has
    // ended.
    while (!_stopping && !_ended)
        if (lws_service(_context, 0) < 0) break;
}

void WebSocketConnection::connect() {
    lws_client_connect_info info;
    std::memset(&info, 0, sizeof info);
    info.context = _context;
    info.address = _host.c_str();
    info.port = _port;
    info.path = _path.c_str();
    info.host = _host.c_str();
    info.origin = _host.c_str();
    info.protocol = _offered.empty() ? nullptr : _offered.c_str();
    info.local_protocol_name = kProtocolName;
    info.ssl_connection = _secure ? LCCSCF_USE_SSL : 0;
    info.pwsi = &_wsi;
    // The error event may already have come during this call; ended ignores the second report.
    if (!lws_client_connect_via_info(&info)) ended(true);
}

void WebSocketConnection::send(const unsigned char* bytes, std::size_t length, bool binary) {
    // libwebsockets writes the frame header into the LWS_PRE bytes in front of the payload, so a
    // 5-byte message needs LWS_PRE + 5.
    Frame frame{std::vector<unsigned char>(LWS_PRE + length), binary};
    if (length) std::memcpy(frame.buffer.data() + LWS_PRE, bytes, length);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _outgoing.push_back(std::move(frame));
    }
    // Asking for a writable event is left to the service thread; this call only interrupts its
    // wait, after the frame is in the queue.
    lws_cancel_service(_context);
}

void WebSocketConnection::close() {
    _closeRequested = true;
    lws_cancel_service(_context);
}

// The response headers are gone by the time the connection is established.
void WebSocketConnection::readProtocol(lws* wsi) {
    char protocol[256];
    const int length = lws_hdr_copy(wsi, protocol, sizeof protocol, WSI_TOKEN_PROTOCOL);
    // A missing header, or one that does not fit the buffer, gives an empty protocol.
    _protocol = length > 0 ? std::string(protocol, static_cast<std::size_t>(length)) : std::string();
}

void WebSocketConnection::established(lws* wsi) {
    _established = true;
    _reports.opened(_protocol);
    // wake does nothing before this point, so a close requested while connecting is picked up
    // here.
    lws_callback_on_writable(wsi);
}

int WebSocketConnection::receive(lws* wsi, const void* in, std::size_t length) {
    // Only the first piece of a message sets its kind and empties the buffer; later pieces are
    // appended.
    if (!_receiving) {
        _receiving = true;
        _receivingBinary = lws_frame_is_binary(wsi) != 0;
        _incoming.clear();
    }
    // The limit covers the whole message, not one fragment: 16,777,000 bytes held plus 300 more
    // exceed 16,777,216 and end the connection.
    if (_incoming.size() + length > kMaxMessageBytes) {
        lws_close_reason(wsi, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE, nullptr, 0);
        return -1;
    }
    const auto* bytes = static_cast<const char*>(in);
    _incoming.insert(_incoming.end(), bytes, bytes + length);
    // Both tests are needed, as a frame can arrive in pieces. A final frame of 10,000 bytes
    // delivered as 4,096, 4,096 and 1,808 is complete only at the third.
    if (lws_is_final_fragment(wsi) && lws_remaining_packet_payload(wsi) == 0) {
        _receiving = false;
        _reports.received(_incoming, _receivingBinary);
        // The receiver may have moved the bytes away; clearing makes the buffer usable again
        // either way.
        _incoming.clear();
    }
    return 0;
}

int WebSocketConnection::writable(lws* wsi) {
    Frame frame;
    bool more;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_outgoing.empty()) {
            // A close waits until the queue is empty, so messages queued before it go out first.
            if (!_closeRequested) return 0;
            lws_close_reason(wsi, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
            return -1;
        }
        // Taken out under the lock and written outside it, so that senders don't wait for the
        // write.
        frame = std::move(_outgoing.front());
        _outgoing.pop_front();
        more = !_outgoing.empty();
    }
    const std::size_t length = frame.buffer.size() - LWS_PRE;
    // Compared as int so that an error result of -1 counts as less; as an unsigned size it would
    // look huge.
    if (lws_write(wsi, frame.buffer.data() + LWS_PRE, length, frame.binary ? LWS_WRITE_BINARY : LWS_WRITE_TEXT) <
        static_cast<int>(length))
        return -1;
    // One frame is written per event. Two frames and a close request take three: write, write,
    // close.
    if (more || _closeRequested) lws_callback_on_writable(wsi);
    return 0;
}

void WebSocketConnection::wake() {
    // There is nothing to write to before the handshake is done or after the connection has ended.
    if (!_wsi || !_established) return;
    bool pending;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        pending = !_outgoing.empty();
    }
    if (pending || _closeRequested) lws_callback_on_writable(_wsi);
}

void WebSocketConnection::ended(bool failure) {
    // Cleared even on a repeated call, so that neither wake nor the destroy event uses a dead
    // handle. Setting _ended also lets run leave its loop.
    _wsi = nullptr;
    if (_ended) return;
    _ended = true;
    if (failure) _reports.failed();
    _reports.closed();
}

}  // namespace engine::network
