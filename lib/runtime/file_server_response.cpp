// The upload server's response thread: queued answers back to their clients.
#include <cstring>

#include "engine/base/Log.h"
#include "lib/runtime/FileServer.h"
#include "lib/runtime/exact_transfer.h"

namespace {

constexpr std::size_t FRAME_HEADER_SIZE = 18;
constexpr std::uint16_t RESPONSE_PROTOCOL = 2;

// The tag field ("RuntimeSend:", a zero byte, one padding byte), the
// protocol number and the message length, little-endian, then the message.
std::string response_frame(const std::string& message) {
    std::string frame(FRAME_HEADER_SIZE, '\0');
    std::memcpy(frame.data(), "RuntimeSend:", 12);
    frame[14] = static_cast<char>(RESPONSE_PROTOCOL & 0xFF);
    frame[15] = static_cast<char>(RESPONSE_PROTOCOL >> 8);
    frame[16] = static_cast<char>(message.size() & 0xFF);
    frame[17] = static_cast<char>((message.size() >> 8) & 0xFF);
    return frame + message;
}

}  // namespace

void FileServer::responseLoop() {
    while (!_responseStop) {
        PendingResponse response;
        {
            std::unique_lock<std::mutex> lock(_responseQueueLock);
            _responseQueued.wait(lock, [this] { return _responseStop || !_responseQueue.empty(); });
            if (_responseStop) break;
            response = std::move(_responseQueue.front());
            _responseQueue.pop_front();
        }
        // An answer for a client that has gone is dropped with it.
        if (response.client->ended) continue;
        const std::string message = response.message.SerializeAsString();
        const runtime::FileSendComplete& sent = response.message;
        // The frame counts the message in 16 bits; a longer one cannot be framed.
        if (message.size() > 0xFFFF) {
            engine::log("responseFile: the answer for a %zu-byte name does not fit a frame", sent.filename().size());
            continue;
        }
        const std::string frame = response_frame(message);
        if (!send_exact(response.client->socket, frame.data(), static_cast<std::uint32_t>(frame.size()))) continue;
        engine::log("responseFile:%s,result:%d", sent.filename().c_str(), static_cast<int>(sent.result()));
    }
}
