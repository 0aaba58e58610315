#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "engine/base/Ref.h"

namespace engine::extra {

class RequestWatcher;

// One HTTP transfer with libcurl on a thread of its own. The engine scheduler
// polls the request every frame on the main thread; once the transfer has
// ended it tells the watcher and, when the thread has finished too, drops the
// reference the transfer held. Set it up before startTransfer, read its
// results once the state has left 2.
class HTTPRequest : public Ref {
public:
    enum State {
        CREATED = 0,
        RELEASED = 1,
        IN_PROGRESS = 2,
        COMPLETED = 3,
        CANCELLED = 4,
        FAILED = 5,
    };
    enum Method { GET = 0, POST = 1 };

    // A new autoreleased request; the watcher is neither owned nor retained.
    static HTTPRequest* createForUrl(RequestWatcher* watcher, const char* url, int method);
    bool initForUrl(RequestWatcher* watcher, const char* url, int method);
    bool setUpCurl(const char* url, int method);

    void changeUrl(const char* url);
    std::string currentUrl() const { return _url; }
    // A whole header line: name, colon, value.
    void appendHeaderLine(const std::string& line);
    // Sent as an escaped form body in key order; null stands for the empty text.
    void putFormValue(const char* key, const char* value);
    // Replaces the form values with this body, which ends at its first zero byte.
    void replacePostBody(const char* text);
    void attachFormFile(const char* name, const char* path, const char* contentType);
    void attachFormText(const char* name, const char* contents);
    void presetCookies(const char* cookies);
    std::string receivedCookies() const { return _cookies; }
    // 1 gzip, 2 deflate, anything else identity.
    void chooseEncoding(int kind);
    // Both the connection time-out and the whole transfer's, in seconds.
    void limitDuration(unsigned int seconds);

    bool startTransfer();
    // No watcher from now on; a transfer not yet ended is cancelled.
    void abandon();
    virtual void pollTransfer(float elapsed);
    void dropAfterThread(float elapsed);

    int transferState() const { return _state.load(); }
    int statusCode() const { return _statusCode; }
    int curlResultCode() const { return _resultCode; }
    std::string curlResultText() const { return _resultText; }
    RequestWatcher* watcher() const { return _watcher; }
    const std::vector<std::string>& responseHeaderLines() const { return _responseHeaders; }
    std::string responseHeaderText() const;
    // Up to the body's first zero byte.
    std::string bodyText() const { return _body ? std::string(_body) : std::string(); }
    // A malloc block the caller frees, with a zero byte after the body; null without a body.
    char* copyBody() const;
    std::size_t bodyLength() const { return _length; }
    // The body length, or 0 when the file cannot be opened or not every byte is written.
    std::size_t saveBodyToFile(const char* path) const;

    ~HTTPRequest() override;

private:
    HTTPRequest() = default;

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* request);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* request);
    static int onProgress(void* request, double downloadTotal, double downloadNow, double uploadTotal,
                          double uploadNow);
    void runTransfer();
    // Ends the transfer's thread: every result is stored before the state, the thread state last.
    void finishTransfer(CURLcode result);

    std::string _url;
    RequestWatcher* _watcher = nullptr;
    std::atomic<int> _threadState{0};  // 0 no thread, 1 running, 2 finished
    CURL* _curl = nullptr;
    curl_httppost* _formFirst = nullptr;
    curl_httppost* _formLast = nullptr;
    std::atomic<int> _state{CREATED};
    int _resultCode = 0;
    std::string _resultText;
    std::map<std::string, std::string> _formValues;
    std::vector<std::string> _headers;
    int _statusCode = 0;
    std::vector<std::string> _responseHeaders;
    char* _body = nullptr;
    std::size_t _capacity = 0;
    std::size_t _length = 0;
    std::string _cookies;
};

}  // namespace engine::extra
