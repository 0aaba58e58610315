#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine::network {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace engine::network

// The native side of "cc.XMLHttpRequest": one engine request, reused by every
// send, and what the last handled response said. A send in flight holds a
// reference on the object, so the script may drop it and still hear the answer.
class LuaMinXmlHttpRequest : public engine::Ref {
public:
    // The "response" property reads a table of bytes for kArrayBuffer and the
    // text for kJson, each only once done without error; the text otherwise.
    static constexpr int kArrayBuffer = 1;
    static constexpr int kJson = 4;

    LuaMinXmlHttpRequest();
    ~LuaMinXmlHttpRequest() override;

    void open(const std::string& method, const std::string& url);
    // A body of zero bytes is none.
    void send(const char* body, std::size_t length);
    void abort();
    void setRequestHeader(const std::string& name, const std::string& value);

    // "Name: value\n" for each response header.
    std::string allResponseHeaders() const;
    // Null when the last response had no header of that name.
    const std::string* responseHeader(const std::string& name) const;

    int readyState() const { return _readyState; }
    int status() const { return _status; }
    const std::string& statusText() const { return _statusText; }
    const std::string& responseText() const { return _responseText; }
    int responseType() const { return _responseType; }
    void setResponseType(int type) { _responseType = type; }
    bool withCredentials() const { return _withCredentials; }
    void setWithCredentials(bool on) { _withCredentials = on; }
    uint32_t timeout() const { return _timeout; }
    void setTimeout(uint32_t seconds) { _timeout = seconds; }
    // Done (ready state 4) and no transport failure since the last send.
    bool doneWithoutError() const { return _readyState == 4 && !_errorFlag; }

private:
    // Answers send number `send`; stale answers are only given back.
    void onResponse(engine::network::HttpResponse* response, unsigned int send);
    void readHeaders(const std::vector<char>& block);
    void readHeaderLine(const std::string& line);

    std::string _method;
    std::string _responseText;
    int _readyState = 0;
    int _status = 0;
    std::string _statusText;
    int _responseType = 0;
    uint32_t _timeout = 0;
    engine::network::HttpRequest* _request;
    bool _withCredentials = true;
    std::map<std::string, std::string> _responseHeaders;
    std::map<std::string, std::string> _requestHeaders;
    bool _errorFlag = false;
    bool _aborted = false;
    // Sends are numbered from 1; the one whose answer is awaited, 0 after an
    // abort or an open.
    unsigned int _sends = 0;
    unsigned int _awaitedSend = 0;
};
