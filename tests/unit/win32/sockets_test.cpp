/*
 * Sends and receives over a connected local socket pair, so no network is needed, and checks how a
 * closed peer, a bad socket and a bad buffer are reported through WSAGetLastError.
 */
#include <winsock2.h>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Owns both descriptors and closes what is still open at the end; -1 marks an end already closed.
struct SocketPair {
    int fds[2] = {-1, -1};
    SocketPair() { EXPECT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds)); }
    ~SocketPair() {
        for (int fd : fds)
            if (fd >= 0) ::close(fd);
    }
    SOCKET end(int i) const { return static_cast<SOCKET>(fds[i]); }
    void close(int i) {
        ::close(fds[i]);
        // Keeps the destructor from closing this number again, when it may already belong to
        // another open file.
        fds[i] = -1;
    }
};

TEST(Sockets, SendAndReceive) {
    SocketPair pair;
    EXPECT_EQ(5, send(pair.end(0), "hello", 5, 0));
    char buffer[8] = {};
    EXPECT_EQ(5, recv(pair.end(1), buffer, sizeof buffer, 0));
    EXPECT_STREQ("hello", buffer);
}

TEST(Sockets, ClosedPeer) {
    SocketPair pair;
    pair.close(1);
    char buffer[4];
    // Zero means the orderly end of the stream and is not an error.
    EXPECT_EQ(0, recv(pair.end(0), buffer, sizeof buffer, 0));
    // Without SIGPIPE: the process goes on and the send reports the error.
    EXPECT_EQ(SOCKET_ERROR, send(pair.end(0), "x", 1, 0));
    EXPECT_EQ(WSAECONNRESET, WSAGetLastError());
}

TEST(Sockets, BadSocketAndBuffer) {
    char buffer[4];
    EXPECT_EQ(SOCKET_ERROR, recv(INVALID_SOCKET, buffer, 4, 0));
    EXPECT_EQ(WSAENOTSOCK, WSAGetLastError());
    SocketPair pair;
    EXPECT_EQ(SOCKET_ERROR, send(pair.end(0), nullptr, 4, 0));
    EXPECT_EQ(WSAEFAULT, WSAGetLastError());
}

}  // namespace
