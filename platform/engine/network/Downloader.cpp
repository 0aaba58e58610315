/*
 * Turns each task into a curl transfer on the worker's thread and brings its reports to the main
 * thread through a queue. Arriving data goes to the temporary file, if the task has a storage
 * path, and is added to the pending progress. When curl is done, finish either reports an error or
 * moves the file into place and reports success. Reports share ownership of the task but hold a
 * plain pointer to the downloader, so the destructor has to stop the worker and then drop the
 * queue.
 */
#include "engine/network/Downloader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/network/CurlWorker.h"
#include "engine/network/transfer_options.h"
#include "engine/network/EngineThreadQueue.h"

namespace engine::network {

namespace {

// Progress not yet reported: a transfer adds to it on its thread and posts a
// report only when none is waiting, so a fast transfer cannot flood the main
// thread; the report takes everything that arrived meanwhile.
struct PendingProgress {
    std::mutex mutex;
    // `received` restarts with each report while `total` runs from the start of the transfer;
    // `expected` is 0 when the size is unknown.
    int64_t received = 0;
    int64_t total = 0;
    int64_t expected = 0;
    bool posted = false;
};

DownloaderHints sane(DownloaderHints hints) {
    if (hints.countOfMaxProcessingTasks < 1) hints.countOfMaxProcessingTasks = 1;
    // A timeout below 1 falls back to the default, not to 1.
    if (hints.timeoutInSeconds < 1) hints.timeoutInSeconds = DownloaderHints().timeoutInSeconds;
    return hints;
}

}  // namespace

// One task's transfer. A file task writes its temporary file as data comes and
// renames it once the transfer succeeded; otherwise the temporary file goes.
class Downloader::Transfer : public CurlWorker::Transfer {
public:
    Transfer(Downloader* owner, std::shared_ptr<const DownloadTask> task, const DownloaderHints& hints)
        : _owner(owner), _task(std::move(task)) {
        // Built from the target's own path, so that the final rename can stay within one
        // directory. From here on, a path that is not empty means there may be a temporary file to
        // remove.
        if (!_task->storagePath.empty()) _temporaryPath = _task->storagePath + hints.tempFileNameSuffix;
        CURL* handle = easy();
        configure_transfer(handle, _task->requestURL.c_str(), hints.timeoutInSeconds);
        // Curl does not fill this for every failure; while it is empty, errorText uses the general
        // text for the code.
        _errorText[0] = '\0';
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, _errorText);
        // Makes a status of 400 or above fail the transfer, so that a server's error page does not
        // end up as the downloaded file.
        curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Transfer::onData);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    }

    // Matters for a transfer destroyed before it finished; after finish the path is already empty
    // and nothing is removed.
    ~Transfer() override { discardFile(); }

    void finish(CURLcode result) override {
        // The order of the tests decides what is reported. A failed write also makes curl return
        // an error of its own, so `_fileError` is looked at before the general result and the
        // caller gets the system's error number.
        if (result == CURLE_HTTP_RETURNED_ERROR) {
            long status = 0;
            curl_easy_getinfo(easy(), CURLINFO_RESPONSE_CODE, &status);
            fail(DownloadTask::ERROR_HTTP_STATUS, static_cast<int>(status), errorText(result));
        } else if (_fileError) {
            fail(DownloadTask::ERROR_FILE_OPERATION, _fileError, std::strerror(_fileError));
        } else if (result != CURLE_OK) {
            fail(DownloadTask::ERROR_TRANSFER, static_cast<int>(result), errorText(result));
        } else if (!_temporaryPath.empty()) {
            finishFile();
        }
    }

private:
    static size_t onData(char* bytes, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const std::size_t length = size * count;
        // Returning a count other than the one curl passed makes it abort the transfer.
        if (!transfer->_temporaryPath.empty() && !transfer->write(bytes, length)) return 0;
        transfer->addProgress(static_cast<int64_t>(length));
        return length;
    }

    // Called for the first data and again at the end, so a transfer that fails before any data
    // arrives creates no file.
    bool openFile() {
        if (_file) return true;
        std::error_code ignored;
        const std::filesystem::path parent = std::filesystem::path(_task->storagePath).parent_path();
        // The error can be ignored, since a missing directory makes the open below fail and that
        // failure is recorded.
        if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
        _file = std::fopen(_temporaryPath.c_str(), "wb");
        // Falls back to EIO because a `_fileError` of 0 would read as no error in finish.
        if (!_file) _fileError = errno ? errno : EIO;
        return _file != nullptr;
    }

    bool write(const char* bytes, std::size_t length) {
        if (!openFile()) return false;
        if (std::fwrite(bytes, 1, length, _file) == length) return true;
        _fileError = errno ? errno : EIO;
        return false;
    }

    // Chunks of 1000 and 500 bytes that arrive before the main thread gets to the report make one
    // report with 1500 received and 1500 in total; 200 more then give 200 and 1700.
    void addProgress(int64_t length) {
        curl_off_t expected = -1;
        curl_easy_getinfo(easy(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        std::lock_guard<std::mutex> lock(_progress->mutex);
        _progress->received += length;
        _progress->total += length;
        // Curl gives -1 when the server did not state a length.
        _progress->expected = expected > 0 ? expected : 0;
        if (_progress->posted) return;
        _progress->posted = true;
        // Sharing `task` and `progress` keeps them alive if the transfer is destroyed before the
        // report runs.
        _owner->_queue->post([owner = _owner, task = _task, progress = _progress] {
            int64_t received, total, expected;
            {
                // Held just for the copy, so a slow callback does not block the transfer's thread.
                std::lock_guard<std::mutex> lock(progress->mutex);
                received = progress->received;
                total = progress->total;
                expected = progress->expected;
                progress->received = 0;
                // Reset together with the read, so data that arrives from now on posts a report of
                // its own.
                progress->posted = false;
            }
            owner->reportProgress(*task, received, total, expected);
        });
    }

    void finishFile() {
        // An empty body still makes its file.
        if (!openFile()) return fail(DownloadTask::ERROR_FILE_OPERATION, _fileError, std::strerror(_fileError));
        // Closing writes out what is still buffered, so a full disk may show up only here; the
        // result is therefore checked before the rename.
        const bool closed = std::fclose(_file) == 0;
        // Set even when the close failed, since discardFile would otherwise close the file a
        // second time.
        _file = nullptr;
        if (!closed || std::rename(_temporaryPath.c_str(), _task->storagePath.c_str()) != 0) {
            const int error = errno ? errno : EIO;
            return fail(DownloadTask::ERROR_FILE_OPERATION, error, std::strerror(error));
        }
        // Nothing is left to discard, and the destructor must not look for the old name.
        _temporaryPath.clear();
        _owner->_queue->post([owner = _owner, task = _task] { owner->reportSuccess(*task); });
    }

    void fail(int code, int internalCode, const std::string& text) {
        // Done before posting, so the temporary file has been dealt with when the error callback
        // runs.
        discardFile();
        _owner->_queue->post([owner = _owner, task = _task, code, internalCode, text] {
            owner->reportError(*task, code, internalCode, text);
        });
    }

    void discardFile() {
        // Closed before it is removed, as some platforms refuse to delete an open file. A second
        // call finds both members empty and does nothing.
        if (_file) std::fclose(_file);
        _file = nullptr;
        if (!_temporaryPath.empty()) std::remove(_temporaryPath.c_str());
        _temporaryPath.clear();
    }

    std::string errorText(CURLcode result) const { return _errorText[0] ? _errorText : curl_easy_strerror(result); }

    Downloader* _owner;
    std::shared_ptr<const DownloadTask> _task;
    std::string _temporaryPath;
    std::FILE* _file = nullptr;
    int _fileError = 0;
    std::shared_ptr<PendingProgress> _progress = std::make_shared<PendingProgress>();
    char _errorText[CURL_ERROR_SIZE];
};

Downloader::Downloader() : Downloader(DownloaderHints()) {}

Downloader::Downloader(const DownloaderHints& hints)
    : _hints(sane(hints)),
      _queue(std::make_unique<EngineThreadQueue>()),
      _worker(std::make_unique<CurlWorker>(static_cast<std::size_t>(_hints.countOfMaxProcessingTasks))) {}

Downloader::~Downloader() {
    // What the transfers report until the worker has stopped waits for the main
    // thread, which is running this: closing the queue drops it all.
    _worker.reset();
    // Goes second, because the transfers post to it until the worker's thread has been joined.
    _queue.reset();
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadDataTask(const std::string& url,
                                                                       const std::string& identifier) {
    auto task = std::make_shared<const DownloadTask>(DownloadTask{identifier, url, ""});
    start(task);
    return task;
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(const std::string& url,
                                                                       const std::string& storagePath,
                                                                       const std::string& identifier) {
    auto task = std::make_shared<const DownloadTask>(DownloadTask{identifier, url, storagePath});
    start(task);
    return task;
}

void Downloader::start(const std::shared_ptr<const DownloadTask>& task) {
    // The worker's constructor has already set up libcurl, so the easy handle made here comes
    // after that.
    _worker->add(std::make_unique<Transfer>(this, task, _hints));
}

void Downloader::reportProgress(const DownloadTask& task, int64_t received, int64_t total, int64_t expected) {
    // A copy, so the callback may replace itself while it runs.
    const ProgressCallback callback = _onTaskProgress;
    if (callback) callback(task, received, total, expected);
}

void Downloader::reportSuccess(const DownloadTask& task) {
    const FileSuccessCallback callback = _onFileTaskSuccess;
    if (callback) callback(task);
}

void Downloader::reportError(const DownloadTask& task, int code, int internalCode, const std::string& text) {
    const ErrorCallback callback = _onTaskError;
    if (callback) callback(task, code, internalCode, text);
}

}  // namespace engine::network
