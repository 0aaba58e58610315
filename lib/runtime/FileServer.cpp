/*
 * Owns the upload server's life cycle: it binds and listens, starts the three worker threads, and
 * later wakes, joins and resets them so that listening can begin again. Threads hand work on
 * through queues guarded by a mutex and a condition variable, and each queued answer carries a
 * shared hold on its client. The stop flags, the client's shutdown and the notifications together
 * get blocked threads moving before the joins.
 */
#include "lib/runtime/FileServer.h"

#include <cerrno>
#include <cstdio>

#include <ws2tcpip.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "lib/runtime/debug_runtime_helpers.h"
#include "lib/runtime/replace_all.h"

namespace {
FileServer* instance = nullptr;

// A socket bound to `address`'s port on the bind address, or INVALID_SOCKET.
SOCKET bound_socket(const addrinfo* address, const std::string& bindTo) {
    SOCKET s = socket(address->ai_family, address->ai_socktype, address->ai_protocol);
    if (s == INVALID_SOCKET) return INVALID_SOCKET;
    const int one = 1;
    // Has to precede bind, since the option has no effect on a bind already made.
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&one), sizeof(one));
    // Copies the resolved address to keep its family and port; just the IP part is replaced below.
    // The cast holds because startListening asks for AF_INET results.
    sockaddr_in local = *reinterpret_cast<const sockaddr_in*>(address->ai_addr);
    // An address that does not convert binds nothing, never the wildcard.
    if (inet_pton(AF_INET, bindTo.c_str(), &local.sin_addr) == 1 &&
        bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) == 0)
        return s;
    // Winsock reports errors through its own call and may leave errno at 0, in which case the
    // caller's perror would have no failure to name.
    if (errno == 0) errno = EADDRNOTAVAIL;
    closesocket(s);
    return INVALID_SOCKET;
}
}  // namespace

UploadClient::~UploadClient() { closesocket(socket); }

void UploadClient::end() {
    // Set before the shutdown, so a thread woken by it already finds the client ended. The socket
    // is not closed here; that waits for the last holder.
    ended = true;
    shutdown(socket, SD_BOTH);
}

FileServer* FileServer::getInstance() {
    if (!instance) instance = new FileServer();
    return instance;
}

void FileServer::dropInstance() {
    // Joins the server's threads through the destructor, so it must not be called from one of
    // them.
    delete instance;
    instance = nullptr;
}

FileServer::FileServer() {
    // A new rapidjson document is null; it must be an object before members can be added.
    _fileIndex.SetObject();
    _receiveFolder = engine::FileUtils::getInstance()->getWritablePath() + "debugruntime/";
    replace_all(_receiveFolder, "\\", "/");
    if (_receiveFolder.back() != '/') _receiveFolder += '/';
}

FileServer::~FileServer() {
    // The threads use the members, so they are joined before any member is destroyed. The
    // scheduled index save is then removed, or the scheduler would call into a deleted server.
    stopThreads();
    if (_indexScheduled) engine::Director::getInstance()->getScheduler()->unschedule("fileinfo", this);
}

bool FileServer::startListening(int port) {
    // A second call while listening changes nothing and returns false. The failures below return
    // before the member is set, so a later call can try again.
    if (_listenSocket != INVALID_SOCKET) return false;
    char portText[30];
    std::snprintf(portText, sizeof(portText), "%d", port);
    WSADATA data;
    // Winsock has to be started before getaddrinfo or any socket call.
    WSAStartup(MAKEWORD(2, 2), &data);

    addrinfo hints{};
    // With no host name this yields the wildcard address, which bound_socket replaces with the
    // manifest's.
    hints.ai_flags = AI_PASSIVE;
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    const int resolved = getaddrinfo(nullptr, portText, &hints, &addresses);
    if (resolved != 0) {
        std::fprintf(stderr, "net_listen error for %s: %s\n", portText, gai_strerror(resolved));
        return false;
    }
    const std::string bindTo = bind_address();
    SOCKET listening = INVALID_SOCKET;
    for (const addrinfo* address = addresses; address && listening == INVALID_SOCKET; address = address->ai_next) {
        // Cleared for each candidate, so the error printed after the loop belongs to the last one
        // tried.
        errno = 0;
        listening = bound_socket(address, bindTo);
    }
    if (listening == INVALID_SOCKET) {
        std::perror("net_listen:");
        freeaddrinfo(addresses);
        return false;
    }
    listen(listening, 1);
    char text[INET_ADDRSTRLEN];
    // Read back from the socket, so the log shows the address really bound.
    sockaddr_in bound{};
    socklen_t length = sizeof(bound);
    getsockname(static_cast<int>(listening), reinterpret_cast<sockaddr*>(&bound), &length);
    if (inet_ntop(AF_INET, &bound.sin_addr, text, sizeof(text)))
        engine::log("Console: listening on  %s : %d", text, port);
    else
        std::perror("inet_ntop");
    freeaddrinfo(addresses);

    // Stored before the threads are created, so they see the socket without needing a lock.
    _listenSocket = listening;
    _receiveThread = std::thread(&FileServer::receiveLoop, this);
    _writeThread = std::thread(&FileServer::writeLoop, this);
    _responseThread = std::thread(&FileServer::responseLoop, this);
    return true;
}

void FileServer::stopThreads() {
    // The flags go up before any wake-up, so a woken thread sees that it should stop. Each step
    // also copes with a server that never listened: no socket, no client and no joinable thread.
    _receiveStop = _writeStop = _responseStop = true;
    if (_listenSocket != INVALID_SOCKET) shutdown(_listenSocket, SD_BOTH);
    {
        std::lock_guard<std::mutex> lock(_clientLock);
        if (_client) _client->end();
    }
    // Taking each lock before notifying keeps a thread from missing the wake
    // between its look at the flag and its wait.
    { std::lock_guard<std::mutex> lock(_receiveQueueLock); }
    _receiveQueued.notify_all();
    { std::lock_guard<std::mutex> lock(_responseQueueLock); }
    _responseQueued.notify_all();
    // The socket is closed and the queues are cleared, without their locks, only once no thread is
    // left to use them.
    for (std::thread* thread : {&_receiveThread, &_writeThread, &_responseThread})
        if (thread->joinable()) thread->join();
    if (_listenSocket != INVALID_SOCKET) closesocket(_listenSocket);
    _listenSocket = INVALID_SOCKET;
    // Packages and answers still waiting are dropped, and with them their holds on clients, which
    // closes a socket when the last hold goes.
    _receiveQueue.clear();
    _responseQueue.clear();
    // Lowered again so that threads of a later startListening do not stop at once.
    _receiveStop = _writeStop = _responseStop = false;
}

void FileServer::queueResponse(const std::shared_ptr<UploadClient>& client, const std::string& fileName, int result,
                               int errorNumber) {
    // Results 1 and 2 note the name for the receiving side, 3 and 4 for the writing side; any
    // other result leaves both names as they are.
    if (result == 1 || result == 2) _receiveSkipName = fileName;
    if (result == 3 || result == 4) _writeSkipName = fileName;
    PendingResponse response;
    response.message.set_filename(fileName);
    response.message.set_result(static_cast<runtime::FileSendComplete::RESULTTYPE>(result));
    response.message.set_errornumber(errorNumber);
    // Holding the client keeps its socket number from being reused before the answer is dealt
    // with.
    response.client = client;
    {
        // The message is built before the lock is taken, so the queue is held just for the push.
        std::lock_guard<std::mutex> lock(_responseQueueLock);
        _responseQueue.push_back(std::move(response));
    }
    _responseQueued.notify_one();
}

std::string FileServer::getTransferName() {
    // The copy for the caller is made under the lock, so it cannot be torn by a setTransferName on
    // another thread.
    std::lock_guard<std::mutex> lock(_transferNameLock);
    return _transferName;
}

void FileServer::setTransferName(const std::string& name) {
    std::lock_guard<std::mutex> lock(_transferNameLock);
    _transferName = name;
}
