#pragma once

namespace engine::extra {

class HTTPRequest;

// Told on the main thread how a request's transfer ended.
class RequestWatcher {
public:
    // The transfer completed (whatever the HTTP status).
    virtual void onSuccess(HTTPRequest* request) = 0;
    // The transfer failed or was cancelled.
    virtual void onFailure(HTTPRequest* request) = 0;

protected:
    ~RequestWatcher() = default;
};

}  // namespace engine::extra
