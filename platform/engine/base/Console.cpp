/*
 * Serves command lines over TCP from one background thread. listenOnTCP() opens the socket and a
 * wake pipe and starts loop(), which polls both together with the clients and has readFrom()
 * collect bytes into lines for runLine(). stop() writes to the pipe to end the loop and then joins
 * the thread. The command list is shared between threads under a mutex; the descriptors are set
 * before the thread starts and closed after it has ended.
 */
#include "engine/base/Console.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>

#include "engine/base/Log.h"

namespace engine {

Console::~Console() { stop(); }

void Console::addCommand(const Command& command) {
    std::lock_guard<std::mutex> lock(_commandsLock);
    for (Command& existing : _commands) {
        if (existing.name == command.name) {
            existing = command;
            return;
        }
    }
    _commands.push_back(command);
}

// Read by listenOnTCP(), so a change has no effect on a console that is already listening.
void Console::setBindAddress(const std::string& address) { _bindAddress = address; }

bool Console::listenOnTCP(int port) {
    if (isListening()) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (!_bindAddress.empty() && inet_pton(AF_INET, _bindAddress.c_str(), &address.sin_addr) != 1) {
        log("Console: bind address '%s' is no IPv4 address", _bindAddress.c_str());
        return false;
    }
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Lets the port be bound again soon after a stop, while old connections still linger in
    // TIME_WAIT.
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 8) != 0 ||
        pipe2(_wakeFds, O_CLOEXEC) != 0) {
        log("Console: cannot listen on port %d: errno %d", port, errno);
        close(fd);
        return false;
    }
    _listenFd = fd;
    _thread = std::thread(&Console::loop, this);
    return true;
}

// Must be called from a thread other than the console's own, since it waits for that one to end.
void Console::stop() {
    if (!_thread.joinable()) return;
    const char wake = 0;
    while (write(_wakeFds[1], &wake, 1) < 0 && errno == EINTR) {
    }
    _thread.join();
    close(_listenFd);
    close(_wakeFds[0]);
    close(_wakeFds[1]);
    _listenFd = _wakeFds[0] = _wakeFds[1] = -1;
}

void Console::loop() {
    std::vector<Client> clients;
    for (;;) {
        // Slots 0 and 1 are the wake pipe and the listening socket, so clients start at index 2.
        std::vector<pollfd> watched{{_wakeFds[0], POLLIN, 0}, {_listenFd, POLLIN, 0}};
        for (const Client& client : clients) watched.push_back({client.fd, POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (watched[0].revents != 0) break;
        if (watched[1].revents & POLLIN) {
            const int fd = accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) clients.push_back({fd, std::string(), false});
        }
        // Clients accepted just now are not in `watched` yet; they are read next round.
        for (std::size_t i = 2, c = 0; i < watched.size(); ++i) {
            while (clients[c].fd != watched[i].fd) ++c;
            if (watched[i].revents == 0) continue;
            if (!readFrom(clients[c])) {
                close(clients[c].fd);
                // After the erase, c is already the index of the next client, so it is not
                // advanced here.
                clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(c));
            }
        }
    }
    for (const Client& client : clients) close(client.fd);
}

// A line may span several reads: after "he", the bytes "lp", a newline and "x" run "help" and
// leave "x" pending.
bool Console::readFrom(Client& client) {
    char buffer[4096];
    const ssize_t got = recv(client.fd, buffer, sizeof(buffer), 0);
    if (got == 0) return false;
    if (got < 0) return errno == EINTR || errno == EAGAIN;
    std::size_t start = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(got); ++i) {
        if (buffer[i] != '\n') continue;
        client.pending.append(buffer + start, i - start);
        start = i + 1;
        if (!client.overlong && client.pending.size() <= MAX_LINE) {
            if (!client.pending.empty() && client.pending.back() == '\r') client.pending.pop_back();
            runLine(client.fd, client.pending);
        }
        // The newline also ends an overlong line, so the next one is taken normally.
        client.pending.clear();
        client.overlong = false;
    }
    client.pending.append(buffer + start, static_cast<std::size_t>(got) - start);
    // What is kept of an overlong line is only enough to know it is one.
    if (client.pending.size() > MAX_LINE) {
        client.overlong = true;
        client.pending.clear();
    }
    return true;
}

void Console::runLine(int fd, const std::string& line) {
    // The line "set a b" gives the name "set" and the argument "a b"; without a blank the argument
    // is empty.
    const std::size_t nameEnd = line.find(' ');
    const std::string name = line.substr(0, nameEnd);
    const std::string args = nameEnd == std::string::npos ? std::string() : line.substr(nameEnd + 1);
    std::function<void(int, const std::string&)> callback;
    {
        // The callback is copied out and run after the lock is released, so it may itself call
        // addCommand().
        std::lock_guard<std::mutex> lock(_commandsLock);
        for (const Command& command : _commands)
            if (command.name == name) callback = command.callback;
    }
    if (callback) callback(fd, args);
}

}  // namespace engine
