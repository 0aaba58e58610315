/*
 * Opens the debug console and the upload server, and answers JSON requests that arrive through the
 * console. A request is queued to the engine thread, parsed there, run by run_console_request, and
 * answered on the descriptor it came from. The handler is a single shared object that may be
 * purged while requests are still queued.
 */
#include "lib/runtime/ConsoleCommand.h"

#include <cstdio>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "app/ProjectManifest.h"
#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "lib/runtime/FileServer.h"
#include "lib/runtime/debug_runtime_helpers.h"
#include "lib/runtime/exact_transfer.h"

namespace {

ConsoleCommand* instance = nullptr;

// 0x01, the JSON text's length in decimal digits and ':', then the text.
void send_reply(int fd, const rapidjson::Document& reply) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    reply.Accept(writer);
    char head[64];
    // The length counts bytes, not characters: a text of 7 bytes gets the three-byte head 0x01,
    // '7', ':'.
    const int headLength = std::snprintf(head, sizeof(head), "\x01%ld:", static_cast<long>(text.GetSize()));
    std::string frame(head, static_cast<std::size_t>(headLength));
    frame.append(text.GetString(), text.GetSize());
    send_exact(static_cast<SOCKET>(fd), frame.data(), static_cast<std::uint32_t>(frame.size()));
}

// Carries no cmd or seq, as neither could be relied on in the request.
void send_malformed(int fd) {
    rapidjson::Document reply;
    reply.Parse(R"({"code":1,"error":"malformed request"})");
    send_reply(fd, reply);
}

}  // namespace

ConsoleCommand* ConsoleCommand::getInstance() {
    if (!instance) instance = new ConsoleCommand();
    return instance;
}

void ConsoleCommand::purgeInstance() {
    delete instance;
    // Cleared so that queued requests see the handler is gone and getInstance can make a new one.
    instance = nullptr;
}

ConsoleCommand::~ConsoleCommand() { stopConsole(); }

void ConsoleCommand::stopConsole() { engine::Director::getInstance()->getConsole()->stop(); }

void ConsoleCommand::setUp() {
    engine::Console* console = engine::Director::getInstance()->getConsole();
    // The callback reaches whichever handler exists when a request arrives,
    // so the command outlives a purged handler safely.
    static const std::vector<engine::Console::Command> commands{
        {"sendrequest", "send command to runtime.Args[json format]", &ConsoleCommand::runOnMainThread}};
    for (const engine::Console::Command& command : commands) console->addCommand(command);
    ProjectManifest* manifest = ProjectManifest::getInstance();
    // Set before listenOnTCP, which opens the socket.
    console->setBindAddress(bind_address());
    console->listenOnTCP(manifest->getConsoleListenPort());
    _fileServer = FileServer::getInstance();
    _fileServer->startListening(manifest->getUploadListenPort());
    _fileServer->loadFileIndex();
}

void ConsoleCommand::runOnMainThread(int fd, const std::string& args) {
    // args is captured by copy, because the function runs after this call may have returned.
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([args, fd] {
        // Checked when the function runs, not when it is queued; a request that finds no handler
        // is dropped without a reply.
        if (instance) instance->handleSendRequest(args, fd);
    });
}

void ConsoleCommand::handleSendRequest(const std::string& text, int fd) {
    rapidjson::Document request;
    request.Parse(text.data(), text.size());
    if (request.HasParseError() || !request.IsObject()) return send_malformed(fd);
    auto cmd = request.FindMember("cmd");
    // An object without cmd gets no reply, unlike one whose cmd is not a string.
    if (cmd == request.MemberEnd()) return;
    if (!cmd->value.IsString()) return send_malformed(fd);

    rapidjson::Document reply;
    reply.SetObject();
    rapidjson::Document::AllocatorType& allocator = reply.GetAllocator();
    // Copied with the reply's allocator, so the reply does not depend on the request's memory.
    reply.AddMember("cmd", rapidjson::Value(cmd->value, allocator), allocator);
    auto seq = request.FindMember("seq");
    // Echoed with whatever type it has, so the sender can match the reply to its request.
    if (seq != request.MemberEnd()) reply.AddMember("seq", rapidjson::Value(seq->value, allocator), allocator);
    run_console_request(request, reply);
    send_reply(fd, reply);
}
