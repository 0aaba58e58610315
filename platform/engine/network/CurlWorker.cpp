/*
 * Drives a curl multi handle from a thread that is started on demand. Callers queue transfers
 * under the mutex and wake the thread, which loops through admitting, performing, finishing and
 * polling. The queue and the two flags are shared between threads, while the list of running
 * transfers belongs to the worker's thread alone.
 */
#include "engine/network/CurlWorker.h"

#include <algorithm>

namespace engine::network {

namespace {

// libcurl's global set-up is not safe beside running transfers: once, first.
void initialise_curl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlWorker::Transfer::Transfer() : _easy(curl_easy_init()) {}

CurlWorker::Transfer::~Transfer() { curl_easy_cleanup(_easy); }

CurlWorker::CurlWorker(std::size_t limit) : _limit(std::max<std::size_t>(limit, 1)) {
    initialise_curl();
    _multi = curl_multi_init();
}

CurlWorker::~CurlWorker() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    // The thread may be asleep in its poll, which would otherwise delay the join by up to a
    // second.
    curl_multi_wakeup(_multi);
    if (_thread.joinable()) _thread.join();
    _waiting.clear();
    curl_multi_cleanup(_multi);
}

void CurlWorker::add(std::unique_ptr<Transfer> transfer) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_stopping) return;
        _waiting.push_back(std::move(transfer));
        if (!_threadRunning) {
            // A thread that found nothing left has given up the lock for good.
            if (_thread.joinable()) _thread.join();
            _threadRunning = true;
            _thread = std::thread([this] { run(); });
        }
    }
    curl_multi_wakeup(_multi);
}

bool CurlWorker::admit(std::vector<std::unique_ptr<Transfer>>& running) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_stopping) return false;
    while (running.size() < _limit && !_waiting.empty()) {
        running.push_back(std::move(_waiting.front()));
        _waiting.pop_front();
        curl_multi_add_handle(_multi, running.back()->easy());
    }
    // Cleared under the lock that add takes, so a new transfer is either seen by this check or
    // finds the flag false and starts another thread.
    if (running.empty()) _threadRunning = false;
    return !running.empty();
}

void CurlWorker::collectFinished(std::vector<std::unique_ptr<Transfer>>& running) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Copied first, because removing the handle invalidates the message.
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(_multi, easy);
        const auto done = std::find_if(running.begin(), running.end(),
                                       [easy](const std::unique_ptr<Transfer>& t) { return t->easy() == easy; });
        if (done == running.end()) continue;
        (*done)->finish(result);
        running.erase(done);
    }
}

void CurlWorker::run() {
    std::vector<std::unique_ptr<Transfer>> running;
    while (admit(running)) {
        int active = 0;
        curl_multi_perform(_multi, &active);
        collectFinished(running);
        if (!running.empty()) curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
    }
    // Reached with transfers left only when stopping; curl wants a handle detached before its
    // transfer's destructor cleans it up.
    for (const auto& transfer : running) curl_multi_remove_handle(_multi, transfer->easy());
}

}  // namespace engine::network
