#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine::network {

class CurlWorker;
class EngineThreadQueue;

struct DownloaderHints {
    int countOfMaxProcessingTasks = 6;
    // Connecting, and any stall of the transfer after it, may take this long.
    int timeoutInSeconds = 45;
    // A file task writes storagePath + this suffix and renames it when done.
    std::string tempFileNameSuffix = ".tmp";
};

struct DownloadTask {
    // Error codes of the error callback; the internal code says more.
    static constexpr int ERROR_TRANSFER = 1;       // internal: libcurl's result code
    static constexpr int ERROR_HTTP_STATUS = 2;    // internal: the status, 400 or more
    static constexpr int ERROR_FILE_OPERATION = 3; // internal: errno

    std::string identifier;
    std::string requestURL;
    std::string storagePath;  // empty for a data task
};

// Downloads over http and https on a thread of its own, into files or into
// nothing but the progress of a data task. Callbacks run on the main thread.
class Downloader {
public:
    using ProgressCallback = std::function<void(const DownloadTask& task, int64_t bytesReceived,
                                                int64_t totalBytesReceived, int64_t totalBytesExpected)>;
    using FileSuccessCallback = std::function<void(const DownloadTask& task)>;
    using ErrorCallback = std::function<void(const DownloadTask& task, int errorCode, int errorCodeInternal,
                                             const std::string& errorText)>;

    Downloader();
    explicit Downloader(const DownloaderHints& hints);
    // Stops every task (their temporary files go) and drops callbacks already
    // on their way to the main thread.
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    std::shared_ptr<const DownloadTask> createDownloadDataTask(const std::string& url,
                                                               const std::string& identifier = "");
    std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                                               const std::string& identifier = "");

    void setOnFileTaskSuccess(const FileSuccessCallback& callback) { _onFileTaskSuccess = callback; }
    void setOnTaskProgress(const ProgressCallback& callback) { _onTaskProgress = callback; }
    void setOnTaskError(const ErrorCallback& callback) { _onTaskError = callback; }

private:
    class Transfer;

    void start(const std::shared_ptr<const DownloadTask>& task);
    // The reports of a transfer, on the main thread; each ends with its callback.
    void reportProgress(const DownloadTask& task, int64_t received, int64_t total, int64_t expected);
    void reportSuccess(const DownloadTask& task);
    void reportError(const DownloadTask& task, int code, int internalCode, const std::string& text);

    DownloaderHints _hints;
    FileSuccessCallback _onFileTaskSuccess;
    ProgressCallback _onTaskProgress;
    ErrorCallback _onTaskError;
    std::unique_ptr<EngineThreadQueue> _queue;
    std::unique_ptr<CurlWorker> _worker;
};

}  // namespace engine::network
