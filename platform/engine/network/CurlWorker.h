#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::network {

// Runs transfers on one thread of its own over a curl multi handle, at most
// `limit` at a time, the rest waiting in order. The thread starts with a
// transfer and ends once none is left.
class CurlWorker {
public:
    // One transfer: an easy handle the owner configures, and what to do when it
    // ends. Destroying a transfer that did not finish (its worker stopped) is
    // its abort.
    class Transfer {
    public:
        Transfer();
        virtual ~Transfer();
        Transfer(const Transfer&) = delete;
        Transfer& operator=(const Transfer&) = delete;

        CURL* easy() const { return _easy; }
        // On the worker's thread, once, with the transfer's result.
        virtual void finish(CURLcode result) = 0;

    private:
        CURL* _easy;
    };

    explicit CurlWorker(std::size_t limit);
    // Stops the transfers that have not ended (destroying them unfinished) and
    // waits for the thread.
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    // Any thread.
    void add(std::unique_ptr<Transfer> transfer);

private:
    void run();
    // Moves waiting transfers into the multi handle up to the limit; false when
    // the worker has nothing left or is stopping (the thread then ends).
    bool admit(std::vector<std::unique_ptr<Transfer>>& running);
    void collectFinished(std::vector<std::unique_ptr<Transfer>>& running);

    const std::size_t _limit;
    CURLM* _multi;
    std::mutex _mutex;
    std::deque<std::unique_ptr<Transfer>> _waiting;
    bool _threadRunning = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace engine::network
