#pragma once

#include <memory>

namespace engine::network {

class CurlWorker;
class HttpRequest;

// Sends HTTP requests over libcurl on a thread of its own; one per process.
class HttpClient {
public:
    // Made at the first call and kept for the process: a transfer's callback may
    // reach the main thread after anything else would have ended the client.
    static HttpClient* getInstance();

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
