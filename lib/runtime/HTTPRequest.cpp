/*
 * Runs a libcurl transfer on a detached thread and brings its outcome back to the scheduler's
 * thread. The set-up calls fill the curl handle, form values, headers and form parts;
 * startTransfer retains the request and starts both the thread and a per-frame poll. The two sides
 * meet in two atomics: _state carries the outcome or a cancellation, and _threadState tells when
 * the thread has let go of the object. The poll tells the watcher, then dropAfterThread gives back
 * the reference.
 */
#include "lib/runtime/HTTPRequest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "lib/runtime/RequestWatcher.h"

namespace engine::extra {

namespace {

// Step in bytes by which the response buffer grows.
constexpr std::size_t body_growth = 32768;
// Serves as both the connect and the total time limit until limitDuration replaces them.
constexpr long default_seconds = 10;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }

std::string escaped(CURL* curl, const std::string& text) {
    // Percent-encodes, so "a b&c" becomes "a%20b%26c". A failed escape counts as empty text. The
    // result is libcurl's memory and goes back through curl_free.
    char* escapedText = curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
    std::string copy = escapedText ? escapedText : "";
    curl_free(escapedText);
    return copy;
}

}  // namespace

HTTPRequest* HTTPRequest::createForUrl(RequestWatcher* watcher, const char* url, int method) {
    auto* request = new HTTPRequest();
    request->initForUrl(watcher, url, method);
    // Unless the caller retains it or starts the transfer, the request goes away with the
    // autorelease pool.
    request->autorelease();
    return request;
}

bool HTTPRequest::initForUrl(RequestWatcher* watcher, const char* url, int method) {
    _watcher = watcher;
    return setUpCurl(url, method);
}

bool HTTPRequest::setUpCurl(const char* url, int method) {
    _curl = curl_easy_init();
    changeUrl(url);
    curl_easy_setopt(_curl, CURLOPT_USERAGENT, "libcurl");
    curl_easy_setopt(_curl, CURLOPT_CONNECTTIMEOUT, default_seconds);
    curl_easy_setopt(_curl, CURLOPT_TIMEOUT, default_seconds);
    // Keeps libcurl from using signals for time-outs, which do not work well with transfers on
    // several threads.
    curl_easy_setopt(_curl, CURLOPT_NOSIGNAL, 1L);
    if (method == POST) {
        curl_easy_setopt(_curl, CURLOPT_POST, 1L);
        // Without any post data libcurl would ask its read callback for a body; the empty text
        // makes a POST with no values send an empty one.
        curl_easy_setopt(_curl, CURLOPT_COPYPOSTFIELDS, "");
    }
    return true;
}

void HTTPRequest::changeUrl(const char* url) {
    _url = url ? url : "";
    curl_easy_setopt(_curl, CURLOPT_URL, _url.c_str());
}

void HTTPRequest::appendHeaderLine(const std::string& line) { _headers.push_back(line); }

void HTTPRequest::putFormValue(const char* key, const char* value) { _formValues[key ? key : ""] = value ? value : ""; }

void HTTPRequest::replacePostBody(const char* text) {
    // Form values left here would win, as runTransfer builds the body from them and overwrites
    // this one. For the same reason, a putFormValue after this call replaces the text.
    _formValues.clear();
    curl_easy_setopt(_curl, CURLOPT_POST, 1L);
    curl_easy_setopt(_curl, CURLOPT_COPYPOSTFIELDS, text ? text : "");
}

void HTTPRequest::attachFormFile(const char* name, const char* path, const char* contentType) {
    // The name and path are copied, but the file itself is read during the transfer and must still
    // exist then.
    curl_formadd(&_formFirst, &_formLast, CURLFORM_COPYNAME, name, CURLFORM_FILE, path, CURLFORM_CONTENTTYPE,
                 contentType, CURLFORM_END);
}

void HTTPRequest::attachFormText(const char* name, const char* contents) {
    curl_formadd(&_formFirst, &_formLast, CURLFORM_COPYNAME, name, CURLFORM_COPYCONTENTS, contents, CURLFORM_END);
}

void HTTPRequest::presetCookies(const char* cookies) { curl_easy_setopt(_curl, CURLOPT_COOKIE, cookies ? cookies : ""); }

void HTTPRequest::chooseEncoding(int kind) {
    const char* encoding = kind == 1 ? "gzip" : kind == 2 ? "deflate" : "identity";
    curl_easy_setopt(_curl, CURLOPT_ACCEPT_ENCODING, encoding);
}

void HTTPRequest::limitDuration(unsigned int seconds) {
    // Zero removes the total limit and puts the connect limit back to libcurl's built-in default.
    curl_easy_setopt(_curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(seconds));
    curl_easy_setopt(_curl, CURLOPT_TIMEOUT, static_cast<long>(seconds));
}

bool HTTPRequest::startTransfer() {
    // Both states are set before the thread exists, so it cannot finish first and have its outcome
    // overwritten. A request can be started once, since the thread frees the curl handle when it
    // ends.
    _state.store(IN_PROGRESS);
    _threadState.store(1);
    // The thread and the scheduler callbacks hold a bare pointer; this reference keeps it valid
    // until dropAfterThread releases it.
    retain();

    curl_easy_setopt(_curl, CURLOPT_HTTP_CONTENT_DECODING, 1L);
    curl_easy_setopt(_curl, CURLOPT_WRITEFUNCTION, &HTTPRequest::onBody);
    curl_easy_setopt(_curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_curl, CURLOPT_HEADERFUNCTION, &HTTPRequest::onHeader);
    curl_easy_setopt(_curl, CURLOPT_HEADERDATA, this);
    // Progress calls are off by default, and without them onProgress could not stop a cancelled
    // transfer.
    curl_easy_setopt(_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(_curl, CURLOPT_PROGRESSFUNCTION, &HTTPRequest::onProgress);
    curl_easy_setopt(_curl, CURLOPT_PROGRESSDATA, this);
    // The cookie engine on, without reading a file.
    curl_easy_setopt(_curl, CURLOPT_COOKIEFILE, "");

    try {
        std::thread([this] { runTransfer(); }).detach();
    } catch (const std::system_error&) {
        // No thread: the request ends as failed, and the next poll says so.
        finishTransfer(CURLE_FAILED_INIT);
    }
    // Also reached when no thread could be started, so the watcher hears of that failure from a
    // later poll and not from inside this call.
    scheduler()->schedulePerFrame([this](float elapsed) { pollTransfer(elapsed); }, this, 0, false);
    return true;
}

void HTTPRequest::runTransfer() {
    if (!_formValues.empty()) {
        std::string body;
        // The map gives key order: b=2 and a="1 2" become "a=1%202&b=2&", with the closing "&"
        // left in place.
        for (const auto& [key, value] : _formValues) body += escaped(_curl, key) + "=" + escaped(_curl, value) + "&";
        curl_easy_setopt(_curl, CURLOPT_POST, 1L);
        curl_easy_setopt(_curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    curl_slist* headers = nullptr;
    // libcurl does not copy this list, so it is freed only after the transfer and the handle's
    // cleanup.
    for (const std::string& line : _headers) headers = curl_slist_append(headers, line.c_str());
    // Set after the post fields, so attached form parts take the place of a plain body.
    if (_formFirst) curl_easy_setopt(_curl, CURLOPT_HTTPPOST, _formFirst);
    curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode result = curl_easy_perform(_curl);

    // Stays 0 when no response arrived.
    long status = 0;
    curl_easy_getinfo(_curl, CURLINFO_RESPONSE_CODE, &status);
    _statusCode = static_cast<int>(status);
    curl_slist* cookies = nullptr;
    // The cookies live in the handle, so they are collected before it is cleaned up, one per line.
    if (curl_easy_getinfo(_curl, CURLINFO_COOKIELIST, &cookies) == CURLE_OK && cookies) {
        for (curl_slist* line = cookies; line; line = line->next) _cookies += std::string(line->data) + "\n";
        curl_slist_free_all(cookies);
    }
    curl_easy_cleanup(_curl);
    // Nulled so that the destructor does not clean up the handle a second time.
    _curl = nullptr;
    if (_formFirst) {
        curl_formfree(_formFirst);
        _formFirst = _formLast = nullptr;
    }
    curl_slist_free_all(headers);
    finishTransfer(result);
}

void HTTPRequest::finishTransfer(CURLcode result) {
    _resultCode = static_cast<int>(result);
    _resultText = result != CURLE_OK ? curl_easy_strerror(result) : "";
    // Replaces CANCELLED too: a transfer aborted by onProgress comes back with an error and ends
    // as FAILED.
    _state.store(result != CURLE_OK ? FAILED : COMPLETED);
    // From here on the other thread may release the request, so nothing may touch it after this
    // store.
    _threadState.store(2);
}

std::size_t HTTPRequest::onBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto* request = static_cast<HTTPRequest*>(target);
    const std::size_t n = size * count;
    // One byte more than the data, for the closing zero. A first chunk of 40000 bytes needs 40001,
    // so the capacity goes from 0 through 32768 to 65536.
    const std::size_t needed = request->_length + n + 1;
    if (request->_capacity < needed) {
        std::size_t capacity = request->_capacity;
        while (capacity < needed) capacity += body_growth;
        // On failure realloc leaves the old block alone, and it still belongs to _body until the
        // destructor frees it.
        char* grown = static_cast<char*>(std::realloc(request->_body, capacity));
        // A body that cannot grow ends the transfer as a write error.
        if (!grown) return 0;
        request->_body = grown;
        request->_capacity = capacity;
    }
    std::memcpy(request->_body + request->_length, data, n);
    request->_length += n;
    request->_body[request->_length] = '\0';
    return n;
}

std::size_t HTTPRequest::onHeader(char* data, std::size_t size, std::size_t count, void* target) {
    // Lines keep their own line ends, which is why responseHeaderText joins them without a
    // separator.
    static_cast<HTTPRequest*>(target)->_responseHeaders.emplace_back(data, size * count);
    return size * count;
}

int HTTPRequest::onProgress(void* target, double, double, double, double) {
    // A nonzero return makes libcurl abort the transfer, so a cancellation takes effect at the
    // next progress call.
    return static_cast<HTTPRequest*>(target)->_state.load() == CANCELLED ? 1 : 0;
}

void HTTPRequest::abandon() {
    _watcher = nullptr;
    // Compared and set at once: a transfer that ends meanwhile keeps its outcome.
    for (int from : {CREATED, IN_PROGRESS}) {
        // A failed exchange writes the actual state into its first argument, hence the copy. For a
        // running transfer the CREATED attempt fails and the IN_PROGRESS one sets CANCELLED.
        int expected = from;
        if (_state.compare_exchange_strong(expected, CANCELLED)) return;
    }
}

void HTTPRequest::pollTransfer(float) {
    const int state = _state.load();
    if (state == IN_PROGRESS) return;
    // Ends the polling, so the watcher is told once. It must precede the schedule call below,
    // which it would otherwise undo.
    scheduler()->unscheduleAllForTarget(this);
    if (_threadState.load() != 0)
        scheduler()->schedule([this](float elapsed) { dropAfterThread(elapsed); }, this, 0.0f, false, "dropAfterThread");
    if (!_watcher) return;
    // The transfer's reference is still held during this call, so the request stays valid even if
    // the watcher lets go of its own.
    if (state == COMPLETED) _watcher->onSuccess(this);
    else _watcher->onFailure(this);
}

void HTTPRequest::dropAfterThread(float) {
    // A cancelled request can get here while its thread still runs; it then waits for a later
    // call.
    if (_threadState.load() == 1) return;
    scheduler()->unscheduleAllForTarget(this);
    // Comes last, as it may delete this object.
    release();
}

std::string HTTPRequest::responseHeaderText() const {
    std::string text;
    for (const std::string& line : _responseHeaders) text += line;
    return text;
}

char* HTTPRequest::copyBody() const {
    if (!_body) return nullptr;
    // The extra byte takes the zero that onBody keeps after the data. Null also comes back when
    // malloc fails.
    auto* copy = static_cast<char*>(std::malloc(_length + 1));
    if (copy) std::memcpy(copy, _body, _length + 1);
    return copy;
}

std::size_t HTTPRequest::saveBodyToFile(const char* path) const {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return 0;
    // An empty body skips the write, since _body may be null, and leaves an empty file.
    const bool written = _length == 0 || std::fwrite(_body, 1, _length, file) == _length;
    // Buffered bytes may reach the disk only at the close, so its failure counts as a failed
    // write.
    const bool closed = std::fclose(file) == 0;
    return written && closed ? _length : 0;
}

HTTPRequest::~HTTPRequest() {
    _state.store(RELEASED);
    std::free(_body);
    _body = nullptr;
    _capacity = _length = 0;
    // Still set when the transfer never ran. The reference taken by startTransfer keeps this
    // destructor from running while the thread works.
    if (_curl) curl_easy_cleanup(_curl);
    if (_formFirst) curl_formfree(_formFirst);
}

}  // namespace engine::extra
