/*
 * Turns a request into a libcurl transfer on the main thread, lets the worker's thread collect the
 * answer, and returns to the main thread for the callback. sendImmediate builds an HttpTransfer
 * that copies what it needs and hands it to the worker; libcurl then feeds onHeader and onBody,
 * and finish queues the callback on the scheduler. The response is filled by one thread at a time,
 * so it needs no lock. A request without a method skips the worker but reports through the same
 * finish.
 */
#include "engine/network/HttpClient.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/network/CurlWorker.h"
#include "engine/network/transfer_options.h"
#include "engine/network/HttpRequest.h"

namespace engine::network {

namespace {

// A peer decides how much it sends: more than this fails the transfer.
constexpr std::size_t kMaxBodyBytes = 64u << 20;
// Applies to one header block, since onHeader empties the block at each status line.
constexpr std::size_t kMaxHeaderBytes = 1u << 20;
// Serves as both the connect limit and the stall limit; a transfer that keeps moving has no limit
// on its total time.
constexpr long kStallSeconds = 30;
constexpr std::size_t kConcurrentTransfers = 8;

HttpClient*& instance() {
    static HttpClient* client = nullptr;
    return client;
}

// One send: the request's contents as they were at the call, the response it
// fills on the worker's thread, and the way back to the main thread. Engine
// objects are retained and released on the main thread only.
class HttpTransfer : public CurlWorker::Transfer {
public:
    // Runs on the main thread. The response is not retained here: the reference it is created with
    // is the one that finish's queued function releases.
    HttpTransfer(HttpClient* client, HttpRequest* request)
        : _client(client),
          _response(new HttpResponse(request)),
          _callback(request->getResponseCallback()),
          _scheduler(Director::getInstance()->getScheduler()) {
        _scheduler->retain();
        CURL* handle = easy();
        configure_transfer(handle, request->getUrl().c_str(), kStallSeconds);
        // Cleared before setMethod, which may write its own text here, and so that finish can tell
        // whether anything was written.
        _errorText[0] = '\0';
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, _errorText);
        // libcurl copies each line into the list but not the list itself, which therefore stays
        // until the destructor.
        for (const std::string& line : request->getHeaders()) _headers = curl_slist_append(_headers, line.c_str());
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, _headers);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        setMethod(request);
    }

    ~HttpTransfer() override { curl_slist_free_all(_headers); }

    bool hasMethod() const { return _hasMethod; }

    // A status such as 404 still counts as success with code 404; a transfer that broke off has
    // code 0, whatever status line had arrived.
    void finish(CURLcode result) override {
        long code = 0;
        if (result == CURLE_OK) curl_easy_getinfo(easy(), CURLINFO_RESPONSE_CODE, &code);
        _response->setSucceed(result == CURLE_OK);
        _response->setResponseCode(code);
        // The buffer's text is more specific than the result code's, so the latter only fills in
        // when the buffer is empty.
        _response->setErrorBuffer(_errorText[0] ? _errorText : curl_easy_strerror(result));
        // Captures copies of the pointers and the callback, never this: the transfer may be
        // destroyed before the function runs.
        _scheduler->performFunctionInEngineThread(
            [client = _client, response = _response, callback = _callback, scheduler = _scheduler] {
                if (callback) callback(client, response);
                response->release();
                // This function is run by the scheduler itself, so an immediate release could
                // destroy it in the middle of its own work.
                scheduler->autorelease();
            });
    }

private:
    void setMethod(HttpRequest* request) {
        CURL* handle = easy();
        const std::vector<char>& body = request->getRequestData();
        switch (request->getRequestType()) {
        case HttpRequest::Type::GET:
            curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
            break;
        case HttpRequest::Type::POST:
            // libcurl keeps only a pointer to the post fields, so the bytes must live in the
            // transfer, where rewriting the request can't touch them.
            _body = body;
            curl_easy_setopt(handle, CURLOPT_POST, 1L);
            break;
        case HttpRequest::Type::PUT:
            _body = body;
            // Setting the post fields below makes this a POST to libcurl; the custom name replaces
            // just the verb on the request line.
            curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpRequest::Type::DELETE:
            curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        case HttpRequest::Type::UNKNOWN:
            // This is also the type of a request on which none was set. sendImmediate checks the
            // flag and never starts such a transfer.
            _hasMethod = false;
            std::snprintf(_errorText, sizeof _errorText, "the request names no method to send");
            return;
        }
        const auto type = request->getRequestType();
        if (type == HttpRequest::Type::POST || type == HttpRequest::Type::PUT) {
            // Without an explicit size libcurl would measure the body as a C string: the five
            // bytes 'a', 0, 'b', 'c', 'd' would be sent as one.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_body.size()));
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, _body.data());
        }
    }

    // Each header line of each response; a status line starts the block again,
    // so after redirects it holds the final response's headers.
    static size_t onHeader(char* bytes, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<HttpTransfer*>(self);
        const std::size_t length = size * count;
        std::vector<char>& block = *transfer->_response->getResponseHeader();
        if (length >= 5 && std::memcmp(bytes, "HTTP/", 5) == 0) block.clear();
        // Returning less than length makes libcurl fail the transfer. With 1,048,500 bytes held, a
        // line of 80 gives 1,048,580, over the limit of 1,048,576.
        if (block.size() + length > kMaxHeaderBytes) return 0;
        block.insert(block.end(), bytes, bytes + length);
        return length;
    }

    static size_t onBody(char* bytes, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<HttpTransfer*>(self);
        const std::size_t length = size * count;
        std::vector<char>& data = *transfer->_response->getResponseData();
        // What arrived before the limit stays in the response, so a failed transfer can still
        // carry part of a body.
        if (data.size() + length > kMaxBodyBytes) return 0;
        data.insert(data.end(), bytes, bytes + length);
        return length;
    }

    HttpClient* _client;
    HttpResponse* _response;
    HttpRequest::ResponseCallback _callback;
    Scheduler* _scheduler;
    curl_slist* _headers = nullptr;
    std::vector<char> _body;
    bool _hasMethod = true;
    char _errorText[CURL_ERROR_SIZE];
};

}  // namespace

HttpClient::HttpClient() : _worker(std::make_unique<CurlWorker>(kConcurrentTransfers)) {}

// Defined here because the worker's type is complete only in this file, and the unique_ptr needs
// that to delete it.
HttpClient::~HttpClient() = default;

HttpClient* HttpClient::getInstance() {
    if (!instance()) instance() = new HttpClient();
    return instance();
}

void HttpClient::sendImmediate(HttpRequest* request) {
    // A null request is ignored, and no callback follows.
    if (!request) return;
    auto transfer = std::make_unique<HttpTransfer>(this, request);
    if (!transfer->hasMethod()) {
        // The callback is still queued, not run inside this call. The response shows setMethod's
        // text; this result code only marks the failure.
        transfer->finish(CURLE_UNSUPPORTED_PROTOCOL);
        return;
    }
    _worker->add(std::move(transfer));
}

}  // namespace engine::network
