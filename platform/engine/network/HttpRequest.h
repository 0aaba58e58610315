#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine::network {

class HttpClient;
class HttpResponse;

// What an HTTP request asks for. The client copies it when it is sent, so one
// request may be rewritten and sent again while earlier sends are in flight.
class HttpRequest : public Ref {
public:
    enum class Type { GET = 0, POST = 1, PUT = 2, DELETE = 3, UNKNOWN = 4 };
    using ResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

    HttpRequest() = default;

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    void setRequestData(const char* data, std::size_t length) { _data.assign(data, data + length); }
    const std::vector<char>& getRequestData() const { return _data; }
    // Whole header lines, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    void setResponseCallback(const ResponseCallback& callback) { _callback = callback; }
    const ResponseCallback& getResponseCallback() const { return _callback; }

private:
    Type _type = Type::UNKNOWN;
    std::string _url;
    std::vector<char> _data;
    std::vector<std::string> _headers;
    ResponseCallback _callback;
};

// The answer to one send of a request.
class HttpResponse : public Ref {
public:
    // Holds a reference on the request it answers.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    // The transfer completed, whatever the status; a failed one has code 0.
    bool isSucceed() const { return _succeed; }
    long getResponseCode() const { return _code; }
    // The header block of the final response: its status line and header
    // lines, each ending in "\r\n" as the server sent them.
    std::vector<char>* getResponseHeader() { return &_header; }
    std::vector<char>* getResponseData() { return &_data; }
    const std::string& getErrorBuffer() const { return _error; }

    void setSucceed(bool succeed) { _succeed = succeed; }
    void setResponseCode(long code) { _code = code; }
    void setErrorBuffer(const std::string& error) { _error = error; }

private:
    HttpRequest* _request;
    bool _succeed = false;
    long _code = 0;
    std::vector<char> _header;
    std::vector<char> _data;
    std::string _error;
};

}  // namespace engine::network
