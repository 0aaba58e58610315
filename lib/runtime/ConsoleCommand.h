#pragma once

#include <string>

#include <rapidjson/document.h>

class FileServer;

// The engine console's "sendrequest" command: an IDE sends a JSON request as
// its argument and gets one JSON reply on the same connection. The console
// thread only queues each request; parsing, the command and the reply run on
// the main thread. Setting up also starts the file-upload server.
class ConsoleCommand {
public:
    static ConsoleCommand* getInstance();
    // Deletes the handler, which stops the console; requests still queued are dropped.
    static void purgeInstance();
    ~ConsoleCommand();

    // Adds the command, listens on the manifest's console port and starts the
    // upload server on its upload port, both on the manifest's bind address
    // (127.0.0.1 when it has none).
    void setUp();
    void stopConsole();

    // The console thread's callback: hands the request to the main thread.
    static void runOnMainThread(int fd, const std::string& args);
    // Parses the request, runs its command and sends the reply on `fd`.
    void handleSendRequest(const std::string& text, int fd);

private:
    ConsoleCommand() = default;

    FileServer* _fileServer = nullptr;
};

// The reply to a request with a "cmd": the command named there, run on the
// request, fills the reply, which already holds "cmd" (and "seq").
void run_console_request(rapidjson::Document& request, rapidjson::Document& reply);
