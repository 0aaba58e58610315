/*
 * Carries a script's HTTP request to the engine's client and keeps the answer for the script to
 * read. open sets the target and state, send numbers the request and hands it over, and onResponse
 * stores the result and then notifies the script's handler. The send number and the abort flag
 * decide whether an answer still counts. Each send takes a reference that its answer gives back.
 */
#include "manual/network/lua_min_xml_http_request.h"

#include <sstream>

#include "engine/base/ScriptEventRecords.h"
#include "engine/base/ScriptSupport.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "manual/engine/script_handler_mgr.h"

using engine::ScriptHandlerMgr;
using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

namespace {

constexpr auto kStateChanged = ScriptHandlerMgr::HandlerType::HTTP_REQUEST_STATE_CHANGED;

// Case-sensitive, and something must precede the ending: "a.json" matches, while ".json" alone and
// "a.json?x=1" do not.
bool ends_with_json(const std::string& url) {
    static const std::string json = ".json";
    return url.size() > json.size() && url.compare(url.size() - json.size(), json.size(), json) == 0;
}

// Accepts all-lower or all-upper spelling; a mixed one such as "Post" gives UNKNOWN.
HttpRequest::Type type_of(const std::string& method) {
    if (method == "post" || method == "POST") return HttpRequest::Type::POST;
    if (method == "get" || method == "GET") return HttpRequest::Type::GET;
    if (method == "put" || method == "PUT") return HttpRequest::Type::PUT;
    if (method == "delete" || method == "DELETE") return HttpRequest::Type::DELETE;
    return HttpRequest::Type::UNKNOWN;
}

bool sends_body(const std::string& method) {
    return method == "post" || method == "POST" || method == "put" || method == "PUT";
}

}  // namespace

LuaMinXmlHttpRequest::LuaMinXmlHttpRequest() : _request(new HttpRequest()) {}

LuaMinXmlHttpRequest::~LuaMinXmlHttpRequest() {
    _responseHeaders.clear();
    _requestHeaders.clear();
    // Gives up the reference held since the constructor created the request.
    _request->release();
    ScriptHandlerMgr::getInstance()->clearObjectHandlers(this);
}

void LuaMinXmlHttpRequest::open(const std::string& method, const std::string& url) {
    _method = method;
    // Another ending leaves the response type as it was, including one set by the script.
    if (ends_with_json(url)) _responseType = kJson;
    _request->setRequestType(type_of(method));
    _request->setUrl(url);
    _readyState = 1;
    _status = 0;
    _aborted = false;
    _awaitedSend = 0;
}

void LuaMinXmlHttpRequest::send(const char* body, std::size_t length) {
    _responseHeaders.clear();
    _errorFlag = false;
    // A body given with another method, such as GET, is not handed to the request.
    if (length > 0 && sends_body(_method)) _request->setRequestData(body, length);
    if (!_requestHeaders.empty()) {
        std::vector<std::string> lines;
        for (const auto& [name, value] : _requestHeaders) lines.push_back(name + ": " + value);
        _request->setHeaders(lines);
    }
    // The lambda below captures this number. If send 1 is followed by open and send 2, the late
    // answer to send 1 does not equal the awaited 2 and is ignored.
    const unsigned int send = ++_sends;
    _awaitedSend = send;
    _request->setResponseCallback(
        [this, send](HttpClient*, HttpResponse* response) { onResponse(response, send); });
    HttpClient::getInstance()->sendImmediate(_request);
    // Balanced by one release on each path through onResponse.
    retain();
}

void LuaMinXmlHttpRequest::abort() {
    // The engine's request is not cancelled; its answer still arrives and then just gives back its
    // reference. Only open clears this flag.
    _aborted = true;
    _readyState = 0;
    _awaitedSend = 0;
}

void LuaMinXmlHttpRequest::setRequestHeader(const std::string& name, const std::string& value) {
    const auto found = _requestHeaders.find(name);
    if (found != _requestHeaders.end())
        found->second += "," + value;
    else
        _requestHeaders.emplace(name, value);
}

std::string LuaMinXmlHttpRequest::allResponseHeaders() const {
    std::string text;
    // The lines come out sorted by name, as the map keeps them, not in the order received.
    for (const auto& [name, value] : _responseHeaders) text += name + ": " + value + "\n";
    return text;
}

const std::string* LuaMinXmlHttpRequest::responseHeader(const std::string& name) const {
    const auto found = _responseHeaders.find(name);
    // Points into the map, so it must not be kept past the next send, which clears the headers.
    return found != _responseHeaders.end() ? &found->second : nullptr;
}

void LuaMinXmlHttpRequest::onResponse(HttpResponse* response, unsigned int send) {
    if (_aborted || send != _awaitedSend) {
        release();
        return;
    }
    const long code = response->getResponseCode();
    if (!response->isSucceed()) {
        if (code == 0) {
            _errorFlag = true;
            _status = 0;
            _statusText.clear();
        }
    } else {
        readHeaders(*response->getResponseHeader());
        if (code == 200) {
            const std::vector<char>& body = *response->getResponseData();
            _status = 200;
            _readyState = 4;
            _responseText.assign(body.begin(), body.end());
        } else {
            _status = 0;
        }
    }
    // The result is stored before this point because the handler may read it at once; 0 means that
    // no handler is set.
    if (const int handler = ScriptHandlerMgr::getInstance()->findObjectHandler(this, kStateChanged)) {
        engine::CommonEventRecord record(handler, "", nullptr, "");
        engine::ScriptEventRecord event{engine::COMMON_EVENT, &record};
        engine::ScriptEngineManager::sendEvent(&event);
    }
    // Has to come last: it may drop the final reference and destroy this object.
    release();
}

void LuaMinXmlHttpRequest::readHeaders(const std::vector<char>& block) {
    const std::string text(block.begin(), block.end());
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // The last line may lack a newline and then runs to the end of the text; start passes the
        // size and the loop ends.
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        readHeaderLine(text.substr(start, stop - start));
        start = stop + 1;
    }
}

// "Name: value" keeps all of the value, its leading blank and a trailing
// carriage return too; a line with no colon may be the status line, whose code
// and reason make the status text.
void LuaMinXmlHttpRequest::readHeaderLine(const std::string& line) {
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
        // Splits at the first colon, so "Host: a:80" keeps " a:80" as its value. A repeated name
        // keeps its last value.
        _responseHeaders[line.substr(0, colon)] = line.substr(colon + 1);
        return;
    }
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        if (word.find("HTTP") == std::string::npos) continue;
        std::string code;
        std::string rest;
        words >> code;
        std::getline(words, rest);
        // Drops the blanks before the reason: "HTTP/1.1 404 Not Found" gives "404 Not Found". If
        // nothing but blanks follow the code, the reason becomes empty.
        rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size() : rest.find_first_not_of(' '));
        _statusText = code + " " + rest;
        return;
    }
}
