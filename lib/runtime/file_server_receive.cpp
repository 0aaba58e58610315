// The upload server's receive thread: frames from one client at a time.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "lib/runtime/FileServer.h"
#include "lib/runtime/exact_transfer.h"

namespace {

constexpr std::uint32_t RECEIVE_BUFFER_SIZE = 1024 * 1024;
constexpr char TAG[] = "RuntimeSend:";
// Leaves out the literal's closing zero: 12 bytes are read and compared.
constexpr std::size_t TAG_SIZE = sizeof(TAG) - 1;

// The low byte comes first: 0x34, 0x12 gives 0x1234, which is 4660.
std::uint16_t little_endian_16(const unsigned char bytes[2]) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Reads `count` bytes and throws them away, through the buffer.
bool drop_content(SOCKET socket, char* buffer, std::uint64_t count) {
    // Unwanted content must still be read to its end, or the next frame would be looked for in the
    // middle of it. A count of 2.5 MiB goes in steps of 1, 1 and 0.5 MiB.
    while (count > 0) {
        const auto chunk = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, RECEIVE_BUFFER_SIZE));
        if (!recv_exact(socket, buffer, chunk)) return false;
        count -= chunk;
    }
    return true;
}

bool receive_content(SOCKET socket, char* buffer, std::uint64_t count, std::string& content) {
    content.clear();
    // Reserves the whole count at once, so the caller must have checked it against the upload
    // limit.
    content.reserve(static_cast<std::size_t>(count));
    while (content.size() < count) {
        const auto chunk =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(count - content.size(), RECEIVE_BUFFER_SIZE));
        if (!recv_exact(socket, buffer, chunk)) return false;
        content.append(buffer, chunk);
    }
    return true;
}

}  // namespace

void FileServer::receiveLoop() {
    // One buffer serves every client and package in turn, which works because this thread handles
    // one frame at a time.
    std::vector<char> buffer(RECEIVE_BUFFER_SIZE);
    while (!_receiveStop) {
        const SOCKET connected = accept(_listenSocket, nullptr, nullptr);
        if (connected == INVALID_SOCKET) {
            // A failed accept is tried again after a pause; stopping wakes it for good.
            if (!_receiveStop) Sleep(100);
            continue;
        }
        auto client = std::make_shared<UploadClient>(connected);
        {
            std::lock_guard<std::mutex> lock(_clientLock);
            _client = client;
        }
        // Checked after the client is known, so a stop before it is never missed.
        while (!_receiveStop && receivePackage(client, buffer.data())) {
        }
        // Ended before it is let go: queued packages and answers may still share the client, and
        // the response thread drops answers whose client has ended.
        client->end();
        std::lock_guard<std::mutex> lock(_clientLock);
        _client.reset();
    }
}

// False ends the connection; true asks for the next frame, also after an upload that was refused
// but read to its end.
bool FileServer::receivePackage(const std::shared_ptr<UploadClient>& client, char* buffer) {
    const SOCKET socket = client->socket;
    char tag[TAG_SIZE];
    if (!recv_exact(socket, tag, TAG_SIZE)) return false;
    // Anything else than the tag is skipped a block at a time until the tag comes.
    if (std::memcmp(tag, TAG, TAG_SIZE) != 0) return true;
    unsigned char protocol[2];
    unsigned char headerLength[2];
    if (!recv_exact(socket, reinterpret_cast<char*>(protocol), 2) ||
        !recv_exact(socket, reinterpret_cast<char*>(headerLength), 2))
        return false;
    // At most 65535, so the header fits the 1 MiB buffer without a further check.
    const std::uint16_t length = little_endian_16(headerLength);
    if (!recv_exact(socket, buffer, length)) return false;
    ReceivedPackage package;
    // A header that does not parse whole goes on with the fields it has.
    package.header.ParseFromArray(buffer, length);
    const runtime::FileSendProtos& header = package.header;
    const std::uint64_t contentSize = header.contentsize();

    // Package 1 of any file clears the skipped name. Until then, later packages of the file with
    // that name are read and dropped without an answer.
    if (header.packageindex() == 1)
        _receiveSkipName.clear();
    else if (header.filename() == _receiveSkipName)
        return drop_content(socket, buffer, contentSize);

    // Empty content marked ZIP is passed on as it is, since zlib would report an error for zero
    // bytes of input.
    const bool compressed = header.compresstype() == runtime::FileSendProtos::ZIP && contentSize > 0;
    // Both announced sizes are checked before any memory is taken for them. The refused content is
    // then drained so that the next frame starts in the right place.
    if (contentSize > MAX_UPLOAD_CONTENT_SIZE || (compressed && header.uncompressedsize() > MAX_UPLOAD_CONTENT_SIZE)) {
        queueResponse(client, header.filename(), runtime::FileSendComplete::RECV_ERROR, EFBIG);
        return drop_content(socket, buffer, contentSize);
    }
    if (!receive_content(socket, buffer, contentSize, package.content)) return false;
    if (compressed) {
        // The announced size is the room zlib gets: longer data fails with an error status,
        // shorter data sets plainLength and the string is cut to it below. A failure still returns
        // true, because the content has already been read whole.
        std::string plain(static_cast<std::size_t>(header.uncompressedsize()), '\0');
        uLongf plainLength = static_cast<uLongf>(plain.size());
        const int status = uncompress(reinterpret_cast<Bytef*>(plain.data()), &plainLength,
                                      reinterpret_cast<const Bytef*>(package.content.data()),
                                      static_cast<uLong>(package.content.size()));
        if (status != Z_OK) {
            queueResponse(client, header.filename(), runtime::FileSendComplete::UNCOMPRESS_ERROR, status);
            return true;
        }
        plain.resize(plainLength);
        package.content.swap(plain);
    }
    package.client = client;
    {
        // The header variable refers into the package, so it must not be used after the move. The
        // lock ends before the notification, so the woken thread need not wait for it.
        std::lock_guard<std::mutex> lock(_receiveQueueLock);
        _receiveQueue.push_back(std::move(package));
    }
    _receiveQueued.notify_one();
    return true;
}
