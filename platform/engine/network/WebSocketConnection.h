#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct lws;
struct lws_context;

namespace engine::network {

// The libwebsockets side of one WebSocket: a context of its own and the
// thread that services it. Its reports come on that thread.
class WebSocketConnection {
public:
    struct Reports {
        std::function<void(const std::string& protocol)> opened;
        std::function<void(std::vector<char>& message, bool binary)> received;
        // A connection that could not be made; `closed` follows.
        std::function<void()> failed;
        std::function<void()> closed;
    };

    // Null when the URL is no ws:// or wss:// URL or the connection cannot start.
    static std::unique_ptr<WebSocketConnection> open(const std::string& url, const std::vector<std::string>& protocols,
                                                     const std::string& caPath, Reports reports);
    // Stops the thread and drops the connection; nothing is reported any more.
    ~WebSocketConnection();
    WebSocketConnection(const WebSocketConnection&) = delete;
    WebSocketConnection& operator=(const WebSocketConnection&) = delete;

    // Any thread.
    void send(const unsigned char* bytes, std::size_t length, bool binary);
    void close();

    // libwebsockets' callback of every connection, `reason` one of its callback reasons.
    static int callback(lws* wsi, int reason, void* in, std::size_t length);

private:
    struct Frame {
        std::vector<unsigned char> buffer;  // libwebsockets' headroom, then the payload
        bool binary;
    };

    explicit WebSocketConnection(Reports reports);
    bool start(const std::string& url, const std::vector<std::string>& protocols, const std::string& caPath);
    void run();
    void connect();

    void readProtocol(lws* wsi);
    void established(lws* wsi);
    int receive(lws* wsi, const void* in, std::size_t length);
    int writable(lws* wsi);
    void wake();
    void ended(bool failure);

    Reports _reports;
    lws_context* _context = nullptr;
    lws* _wsi = nullptr;
    bool _secure = false;
    std::string _host;
    int _port = 0;
    std::string _path;
    std::string _offered;
    std::string _protocol;
    bool _established = false;
    bool _ended = false;
    bool _receiving = false;
    bool _receivingBinary = false;
    std::vector<char> _incoming;

    std::mutex _mutex;
    std::deque<Frame> _outgoing;
    std::atomic<bool> _closeRequested{false};
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

}  // namespace engine::network
