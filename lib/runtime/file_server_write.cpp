// The upload server's write thread: queued packages into files below the upload folder.
#include <cerrno>
#include <cstdio>

#include "lib/runtime/FileServer.h"
#include "lib/runtime/make_directories.h"
#include "lib/runtime/replace_all.h"
#include "lib/runtime/upload_names.h"

namespace {

// 0, or the errno of the first step that failed: the open, a write that
// stored less than all, the flush or the close.
int write_file(const std::string& path, const char* mode, const std::string& content, int& result) {
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (!file) {
        result = runtime::FileSendComplete::FOPEN_ERROR;
        return errno;
    }
    result = runtime::FileSendComplete::FWRITE_ERROR;
    int error = 0;
    if (!content.empty() && std::fwrite(content.data(), 1, content.size(), file) != content.size()) error = errno;
    if (error == 0 && std::fflush(file) != 0) error = errno;
    if (std::fclose(file) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

void FileServer::writeLoop() {
    while (!_writeStop) {
        ReceivedPackage package;
        {
            std::unique_lock<std::mutex> lock(_receiveQueueLock);
            _receiveQueued.wait(lock, [this] { return _writeStop || !_receiveQueue.empty(); });
            if (_writeStop) break;
            package = std::move(_receiveQueue.front());
            _receiveQueue.pop_front();
        }
        writePackage(package);
    }
}

void FileServer::writePackage(const ReceivedPackage& package) {
    const std::string& name = package.header.filename();
    const bool first = package.header.packageindex() == 1;
    setTransferName(name);
    if (first)
        _writeSkipName.clear();
    else if (name == _writeSkipName)
        return;
    if (has_parent_component(name)) {
        queueResponse(package.client, name, runtime::FileSendComplete::FOPEN_ERROR, EACCES);
        return;
    }
    // Both separators divide a name, as the file layer takes them.
    std::string path = _receiveFolder + name;
    replace_all(path, "\\", "/");
    make_directories(path.substr(0, path.rfind('/')));
    int result = 0;
    const int error = write_file(path, first ? "wb" : "ab", package.content, result);
    if (error != 0) {
        queueResponse(package.client, name, result, error);
        return;
    }
    if (!first) return;
    recordFileTime(name, package.header.modifiedtime());
    queueResponse(package.client, name, runtime::FileSendComplete::SUCCESS, 0);
}
