#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace engine {
namespace extension {

struct UrlFetchShared;

// One HTTP GET with libcurl on a worker thread of its own, into memory or
// into a file. Progress and the outcome are posted to the main thread
// through the scheduler, and only while the fetch is alive: destroying it
// aborts the transfer and waits for the worker, so no callback outlives it.
class UrlFetch {
public:
    enum class Outcome { OK, NETWORK, FILE };
    struct Result {
        Outcome outcome;
        std::string body;  // what came, when it went to memory
    };
    using Progress = std::function<void(int percent)>;
    using Done = std::function<void(const Result& result)>;

    // An empty `path` keeps the body in memory; otherwise it is written there.
    UrlFetch(std::string url, std::string path, Progress progress, Done done);
    ~UrlFetch();
    UrlFetch(const UrlFetch&) = delete;
    UrlFetch& operator=(const UrlFetch&) = delete;

private:
    void run();

    std::string _url;
    std::string _path;
    std::shared_ptr<UrlFetchShared> _shared;
    std::thread _worker;
};

}  // namespace extension
}  // namespace engine
