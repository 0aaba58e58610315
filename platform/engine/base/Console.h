#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// The debug console: a TCP server whose clients send command lines. Its one
// thread accepts clients and reads their lines; each line ending in "\n" (a
// "\r" before it is dropped) names a command by its first word, and the text
// after the blank that follows is the argument. The command's callback runs on
// the console thread with the client's socket. The console writes nothing of
// its own: no prompt, no echo, no answer to an unknown command.
class Console {
public:
    struct Command {
        std::string name;
        std::string help;
        std::function<void(int fd, const std::string& args)> callback;
    };

    // A line longer than this is dropped whole.
    static constexpr std::size_t MAX_LINE = 1024 * 1024;

    Console() = default;
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // A command of the same name replaces the earlier one.
    void addCommand(const Command& command);
    // An IPv4 address in dotted text; empty listens on 127.0.0.1 only.
    void setBindAddress(const std::string& address);
    // False when the console already listens, the bind address does not
    // convert, or the port cannot be bound.
    bool listenOnTCP(int port);
    // Stops listening, closes every client and ends the thread.
    void stop();
    bool isListening() const { return _thread.joinable(); }

private:
    struct Client {
        int fd;
        std::string pending;
        bool overlong;
    };

    void loop();
    // False when the client has gone.
    bool readFrom(Client& client);
    void runLine(int fd, const std::string& line);

    std::mutex _commandsLock;
    std::vector<Command> _commands;
    std::string _bindAddress;
    int _listenFd = -1;
    int _wakeFds[2] = {-1, -1};
    std::thread _thread;
};

}  // namespace engine
