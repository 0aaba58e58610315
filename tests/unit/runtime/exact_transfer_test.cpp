/*
 * Checks that recv_exact and send_exact move the full number of bytes or return false. The two
 * ends of a local socket pair stand for the connection, and where data has to flow both ways in
 * time, a second thread serves the other end. The cases cover fragmented input, a peer that closes
 * early, an invalid socket and a message larger than the socket can hold.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "lib/runtime/exact_transfer.h"

namespace {

// Owns both descriptors, index 0 for reading and 1 for writing. Either end may be closed early; it
// is then set to -1, so the destructor does not close it twice.
class SocketPair {
public:
    SocketPair() { EXPECT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, _fds)); }
    ~SocketPair() {
        closeWriter();
        closeReader();
    }
    SOCKET reader() const { return static_cast<SOCKET>(_fds[0]); }
    int writerFd() const { return _fds[1]; }
    SOCKET writer() const { return static_cast<SOCKET>(_fds[1]); }
    void closeWriter() { close(1); }
    void closeReader() { close(0); }
    void makeReaderNonBlocking() { ::fcntl(_fds[0], F_SETFL, ::fcntl(_fds[0], F_GETFL) | O_NONBLOCK); }
    // Bytes written but not yet received.
    int unread() const {
        int count = 0;
        ::ioctl(_fds[0], FIONREAD, &count);
        return count;
    }

private:
    void close(int i) {
        if (_fds[i] >= 0) ::close(_fds[i]);
        _fds[i] = -1;
    }
    int _fds[2] = {-1, -1};
};

// Writes the fragments one by one, each only once the reader has taken the one
// before, so every receive call gets less than it asked for.
void write_in_fragments(SocketPair& pair, const std::vector<std::string>& fragments, bool closeAfter) {
    for (const std::string& fragment : fragments) {
        while (pair.unread() > 0) std::this_thread::yield();
        ASSERT_EQ(static_cast<ssize_t>(fragment.size()), ::write(pair.writerFd(), fragment.data(), fragment.size()));
    }
    // Bytes already written are still delivered after the close; the reader sees the end of the
    // stream behind them.
    if (closeAfter) pair.closeWriter();
}

TEST(ExactTransfer, ReceiveReassemblesFragments) {
    // In non-blocking mode the receiver also meets moments with no data between fragments and must
    // keep trying.
    for (bool nonBlocking : {false, true}) {
        SCOPED_TRACE(nonBlocking ? "non-blocking" : "blocking");
        SocketPair pair;
        if (nonBlocking) pair.makeReaderNonBlocking();
        // std::thread copies its arguments, so the pair is passed by reference to keep a single
        // owner.
        std::thread writer(write_in_fragments, std::ref(pair), std::vector<std::string>{"Runt", "imeS", "end:", "!"},
                           false);
        // 4 + 4 + 4 + 1 = 13 bytes, plus a zero that ends the string.
        char buffer[14] = {};
        EXPECT_TRUE(recv_exact(pair.reader(), buffer, 13));
        writer.join();
        EXPECT_STREQ("RuntimeSend:!", buffer);
    }
}

TEST(ExactTransfer, ReceiveFailsWhenThePeerClosesEarly) {
    SocketPair pair;
    std::thread writer(write_in_fragments, std::ref(pair), std::vector<std::string>{"abc", "de"}, true);
    char buffer[16] = {};
    EXPECT_FALSE(recv_exact(pair.reader(), buffer, 10));
    writer.join();
    // A failed receive leaves what did arrive in the buffer, and the zeroed rest ends the string.
    EXPECT_STREQ("abcde", buffer);
}

TEST(ExactTransfer, ReceiveFailsOnABadSocket) {
    char buffer[4];
    EXPECT_FALSE(recv_exact(INVALID_SOCKET, buffer, 4));
    // Asking for zero bytes succeeds even on an invalid socket.
    EXPECT_TRUE(recv_exact(INVALID_SOCKET, buffer, 0));
}

TEST(ExactTransfer, SendMovesMoreThanTheSocketHolds) {
    SocketPair pair;
    std::string message(4 * 1024 * 1024, '\0');
    // i * 31 alone repeats every 256 bytes. Adding i / 4096 makes neighbouring 4096-byte blocks
    // differ, so a lost or doubled block is noticed.
    for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<char>(i * 31 + i / 4096);
    std::string received(message.size(), '\0');
    std::thread reader([&] { EXPECT_TRUE(recv_exact(pair.reader(), received.data(), received.size())); });
    EXPECT_TRUE(send_exact(pair.writer(), message.data(), static_cast<std::uint32_t>(message.size())));
    reader.join();
    // A plain comparison keeps a failure from printing both 4 MiB strings.
    EXPECT_TRUE(received == message);
}

TEST(ExactTransfer, SendFailsWhenThePeerHasGone) {
    SocketPair pair;
    pair.closeReader();
    std::string message(1024, 'x');
    // Without SIGPIPE: the test process goes on to see the failure.
    EXPECT_FALSE(send_exact(pair.writer(), message.data(), static_cast<std::uint32_t>(message.size())));
}

}  // namespace
