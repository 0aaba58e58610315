#pragma once

#include <memory>

namespace engine::network {

class CurlWorker;
class HttpRequest;

// Sends HTTP requests over libcurl on a thread of its own; one per process.
class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops what is in flight (those callbacks never come) and forgets the
    // client; for tests.
    static void destroyInstance();

    // Copies the request (method, URL, headers, body for POST and PUT only, and
    // its callback) and starts the transfer; the callback runs once, on the main
    // thread, with a response that lives for the call.
    void sendImmediate(HttpRequest* request);

private:
    HttpClient();
    ~HttpClient();

    std::unique_ptr<CurlWorker> _worker;
};

}  // namespace engine::network
