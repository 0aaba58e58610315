#include "engine/extension/UrlFetch.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/network/transfer_options.h"

namespace engine {
namespace extension {

// What the worker's posts share with the fetch: the callbacks live here so
// that a post that runs after the fetch went finds them cleared. Only the
// main thread touches them; the worker reads `cancelled` and keeps `lastPercent`.
struct UrlFetchShared {
    std::atomic<bool> cancelled{false};
    UrlFetch::Progress progress;
    UrlFetch::Done done;
    int lastPercent = -1;
};

namespace {

// A fetch that connects or moves nothing for this long fails.
constexpr long kStallSeconds = 10;

struct Sink {
    std::string* body;
    std::FILE* file;
};

size_t write_body(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (sink->file) return std::fwrite(data, 1, bytes, sink->file);
    sink->body->append(data, bytes);
    return bytes;
}

void post(std::function<void()> function) {
    Director::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(function));
}

// A copy runs: the callback may destroy the fetch, and with it the original.
template <class Callback, class... Args>
void call_if_alive(Callback UrlFetchShared::*member, const std::shared_ptr<UrlFetchShared>& shared, Args... args) {
    const Callback callback = (*shared).*member;
    if (callback) callback(args...);
}

// Posts each new whole percent; a non-zero answer aborts the transfer.
int report_progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    const std::shared_ptr<UrlFetchShared>& shared = *static_cast<std::shared_ptr<UrlFetchShared>*>(user);
    if (shared->cancelled) return 1;
    if (total <= 0) return 0;
    const int percent = static_cast<int>(now * 100 / total);
    if (percent == shared->lastPercent) return 0;
    shared->lastPercent = percent;
    post([shared, percent] { call_if_alive(&UrlFetchShared::progress, shared, percent); });
    return 0;
}

}  // namespace

UrlFetch::UrlFetch(std::string url, std::string path, Progress progress, Done done)
    : _url(std::move(url)), _path(std::move(path)), _shared(std::make_shared<UrlFetchShared>()) {
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _shared->progress = std::move(progress);
    _shared->done = std::move(done);
    _worker = std::thread([this] { run(); });
}

UrlFetch::~UrlFetch() {
    _shared->cancelled = true;
    _shared->progress = nullptr;
    _shared->done = nullptr;
    _worker.join();
}

void UrlFetch::run() {
    std::shared_ptr<UrlFetchShared> shared = _shared;
    Result result{Outcome::OK, {}};
    Sink sink{&result.body, nullptr};
    if (!_path.empty()) {
        sink.file = std::fopen(_path.c_str(), "wb");
        if (!sink.file) result.outcome = Outcome::FILE;
    }
    if (result.outcome == Outcome::OK) {
        CURL* curl = curl_easy_init();
        network::configure_transfer(curl, _url.c_str(), kStallSeconds);
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write_body);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &shared);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, report_progress);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        if (code != CURLE_OK) result.outcome = code == CURLE_WRITE_ERROR ? Outcome::FILE : Outcome::NETWORK;
    }
    if (sink.file) std::fclose(sink.file);
    if (shared->cancelled) return;
    post([shared, result = std::move(result)] { call_if_alive(&UrlFetchShared::done, shared, result); });
}

}  // namespace extension
}  // namespace engine
