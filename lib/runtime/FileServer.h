#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <rapidjson/document.h>
#include <winsock2.h>

#include "lib/runtime/Protos.pb.h"

// The largest content, compressed or not, that an upload package may carry:
// a package is held in memory whole.
constexpr std::uint64_t MAX_UPLOAD_CONTENT_SIZE = 256ull * 1024 * 1024;

// One IDE connection of the upload server. Packages and answers hold it, so
// its socket is closed only when nothing refers to it any more and a closed
// client's socket number cannot reach the next client.
struct UploadClient {
    explicit UploadClient(SOCKET connected) : socket(connected) {}
    ~UploadClient();
    // Wakes calls blocked on the socket; answers for it are dropped from now on.
    void end();

    const SOCKET socket;
    std::atomic<bool> ended{false};
};

// The debug runtime's file-upload server. At every start only its upload
// folder is asked for, which heads the search paths; the debugger's start
// makes it listen. An IDE's framed packages are read by the receive thread,
// written below the upload folder by the write thread, and answered by the
// response thread; the file index records each uploaded file's time.
class FileServer {
public:
    // Created on first use; the upload folder is fixed then.
    static FileServer* getInstance();
    static void dropInstance();
    ~FileServer();

    // "debugruntime/" below the writable path the file utilities reported at
    // construction, with '/' separators and a trailing '/'.
    std::string getReceiveFolder() const { return _receiveFolder; }

    // On the manifest's bind address, 127.0.0.1 when it has none. True when
    // the socket listens and the three threads run.
    bool startListening(int port);
    // Wakes and joins the threads and closes the listening socket.
    void stopThreads();

    // Reads "fileinfo_debug.json" and saves it every 5 s from then on.
    void loadFileIndex();
    void saveFileIndex(float elapsed);
    void recordFileTime(const std::string& fileName, std::uint64_t modifiedTime);
    void forgetFile(const std::string& fileName);
    rapidjson::Document getFileIndex();

    std::string getTransferName();
    void setTransferName(const std::string& name);

private:
    struct ReceivedPackage {
        runtime::FileSendProtos header;
        std::string content;
        std::shared_ptr<UploadClient> client;
    };
    struct PendingResponse {
        runtime::FileSendComplete message;
        std::shared_ptr<UploadClient> client;
    };

    FileServer();
    void receiveLoop();
    // False when the client failed; true when the package was handled (queued or answered).
    bool receivePackage(const std::shared_ptr<UploadClient>& client, char* buffer);
    void writeLoop();
    void writePackage(const ReceivedPackage& package);
    void responseLoop();
    void queueResponse(const std::shared_ptr<UploadClient>& client, const std::string& fileName, int result,
                       int errorNumber);
    std::string indexPath() const { return _receiveFolder + "/fileinfo_debug.json"; }

    SOCKET _listenSocket = INVALID_SOCKET;
    std::thread _responseThread;
    std::thread _receiveThread;
    std::thread _writeThread;
    std::atomic<bool> _receiveStop{false};
    std::atomic<bool> _writeStop{false};
    std::atomic<bool> _responseStop{false};

    std::deque<ReceivedPackage> _receiveQueue;
    std::deque<PendingResponse> _responseQueue;
    std::mutex _receiveQueueLock;
    std::mutex _responseQueueLock;
    std::condition_variable _receiveQueued;
    std::condition_variable _responseQueued;

    // The client the receive thread serves, for stopThreads to wake.
    std::shared_ptr<UploadClient> _client;
    std::mutex _clientLock;

    rapidjson::Document _fileIndex;
    std::mutex _indexLock;
    bool _indexScheduled = false;

    std::string _transferName;
    std::mutex _transferNameLock;

    std::string _receiveSkipName;
    std::string _writeSkipName;
    std::string _receiveFolder;
};
