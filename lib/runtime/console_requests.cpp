// The commands of the console's "sendrequest", tried in the order of the table.
#include <cstdio>
#include <cstring>

#include <windows.h>

#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include "app/ProjectManifest.h"
#include "engine/platform/GLViewImpl.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "lib/runtime/ConsoleCommand.h"
#include "lib/runtime/DebugRuntime.h"
#include "lib/runtime/FileServer.h"
#include "lib/runtime/debug_runtime_helpers.h"
#include "lib/runtime/upload_names.h"

namespace {

using rapidjson::Document;
using rapidjson::Value;

using RuntimeHandler = void (RuntimeProtocol::*)(Document&, Document&);

// Chooses a runtime when none is current, then hands the request to it.
template <RuntimeHandler handler>
void runtime_command(Document& request, Document& reply) {
    // Choosing may still leave no current runtime, hence the second test; the reply then stays
    // untouched.
    DebugRuntime* debugRuntime = DebugRuntime::getInstance();
    if (!debugRuntime->getCurrentRuntime()) debugRuntime->selectRuntime();
    if (RuntimeProtocol* runtime = debugRuntime->getCurrentRuntime()) (runtime->*handler)(request, reply);
}

// Copies the characters into the reply's allocator, so the value outlives the string it was made
// from. The explicit length keeps zero bytes inside the text.
Value text(const std::string& value, Document& reply) {
    return Value(value.data(), static_cast<rapidjson::SizeType>(value.size()), reply.GetAllocator());
}

// AddMember moves the body into the reply and leaves the caller's value null, so it must be
// complete before this call.
void add_body_and_code(Document& reply, Value& body) {
    reply.AddMember("body", body, reply.GetAllocator());
    reply.AddMember("code", 0, reply.GetAllocator());
}

// A body of one text member, and code 0.
void answer(Document& reply, const char* key, const std::string& value) {
    Value body(rapidjson::kObjectType);
    // StringRef keeps just the pointer, so the key must outlive the reply; the callers pass
    // literals. The value is copied.
    body.AddMember(rapidjson::StringRef(key), text(value, reply), reply.GetAllocator());
    add_body_and_code(reply, body);
}

// A missing member and one that is not a string both give null, so callers treat them alike. The
// pointer refers into the request.
const Value* string_member(const Document& request, const char* name) {
    auto found = request.FindMember(name);
    return found != request.MemberEnd() && found->value.IsString() ? &found->value : nullptr;
}

void get_version(Document&, Document& reply) { answer(reply, "version", runtime_version_text()); }

void get_file_info(Document&, Document& reply) {
    Document index = FileServer::getInstance()->getFileIndex();
    // A deep copy into the reply's allocator: the index document and the memory its values live in
    // are gone when this function returns.
    Value body(index, reply.GetAllocator());
    add_body_and_code(reply, body);
}

void get_entry_file(Document&, Document& reply) {
    answer(reply, "entryfile", ProjectManifest::getInstance()->getStartScript());
}

void get_ip(Document&, Document& reply) { answer(reply, "IP", local_ipv4_address()); }

// 1 when the file was not there, 2 when it could not go (or its name would
// leave the upload folder), 0 when it is gone.
int remove_uploaded(const std::string& name) {
    // Refused before anything else happens: neither the runtime nor the index hears of such a
    // name.
    if (has_parent_component(name)) return 2;
    FileServer* server = FileServer::getInstance();
    // The runtime is told before the existence test, so it also hears of files that turn out not
    // to be there.
    if (RuntimeProtocol* runtime = DebugRuntime::getInstance()->getCurrentRuntime()) runtime->handleRemovedFile(name);
    const std::string path = server->getReceiveFolder() + "/" + name;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    int result = 0;
    if (!files->isFileExist(path))
        result = 1;
    else if (std::remove(path.c_str()) != 0)
        result = 2;
    // Looks at the disk again instead of using the result: a file that was removed and one that
    // was never there both lose their index entry, while one that could not be removed keeps it.
    if (!files->isFileExist(path)) server->forgetFile(name);
    return result;
}

void remove_files(Document& request, Document& reply) {
    auto files = request.FindMember("files");
    // Without an array of files the reply has code 0 and no body, unlike an empty array, which
    // gets an empty body.
    if (files == request.MemberEnd() || !files->value.IsArray()) {
        reply.AddMember("code", 0, reply.GetAllocator());
        return;
    }
    Value body(rapidjson::kObjectType);
    for (const Value& file : files->value.GetArray()) {
        if (!file.IsString()) continue;
        const std::string name(file.GetString(), file.GetStringLength());
        const int result = remove_uploaded(name);
        // Only names that were not removed are listed. For "a.lua" removed and "b.lua" not found
        // the body is {"b.lua": 1}, and the code is still 0.
        if (result != 0) body.AddMember(text(name, reply), Value(result), reply.GetAllocator());
    }
    add_body_and_code(reply, body);
}

// The window of the engine's view closes the player; a view without one has nothing to close.
void shutdown_app(Document&, Document&) {
    auto* view = dynamic_cast<engine::GLViewImpl*>(engine::Director::getInstance()->getOpenGLView());
    // SendMessageW returns only after the window procedure has handled WM_CLOSE. The cast also
    // gives null when there is no view at all. The reply gets no members.
    if (view) SendMessageW(glfwGetWin32Window(view->getWindow()), WM_CLOSE, 0, 0);
}

void get_platform(Document&, Document& reply) { answer(reply, "platform", "WIN32"); }

void use_writable_path(Document&, Document& reply) { reply.AddMember("code", 0, reply.GetAllocator()); }

// With a "path": hands it to `apply` and answers it in the body.
template <void (*apply)(const std::string&)>
void path_command(Document& request, Document& reply) {
    // Without a string "path" nothing is applied, and the reply has code 0 but no body.
    const Value* path = string_member(request, "path");
    if (!path) {
        reply.AddMember("code", 0, reply.GetAllocator());
        return;
    }
    const std::string value(path->GetString(), path->GetStringLength());
    apply(value);
    answer(reply, "path", value);
}

void set_resource_root(const std::string& path) { engine::FileUtils::getInstance()->setDefaultResourceRootPath(path); }
void set_writable_path(const std::string& path) { engine::FileUtils::getInstance()->setWritablePath(path); }

struct ConsoleRequest {
    const char* cmd;
    void (*run)(Document& request, Document& reply);
};

// Names are matched exactly, including case: "getEntryfile" is found, "getentryfile" is not. A new
// command needs a row here and a function of this signature.
const ConsoleRequest requests[] = {
    {"start-logic", runtime_command<&RuntimeProtocol::handleStartLogic>},
    {"clearcompile", runtime_command<&RuntimeProtocol::handleClearCompile>},
    {"precompile", runtime_command<&RuntimeProtocol::handlePrecompile>},
    {"reload", runtime_command<&RuntimeProtocol::handleReload>},
    {"getversion", get_version},
    {"getfileinfo", get_file_info},
    {"getEntryfile", get_entry_file},
    {"getIP", get_ip},
    {"remove", remove_files},
    {"shutdownapp", shutdown_app},
    {"getplatform", get_platform},
    {"usewritablepath", use_writable_path},
    {"workdir", path_command<set_resource_root>},
    {"writablePath", path_command<set_writable_path>},
};

}  // namespace

// The request must be an object with a string "cmd", since rapidjson asserts on a missing member
// or another type instead of reporting it. The reply must already be an object, as the handlers
// add members to it. An unknown command leaves it unchanged.
void run_console_request(Document& request, Document& reply) {
    const Value& cmd = request["cmd"];
    for (const ConsoleRequest& known : requests) {
        // Equal lengths are required first, which keeps memcmp inside both strings and stops a
        // mere prefix from matching, such as "reload" against "reloadall".
        if (std::strlen(known.cmd) == cmd.GetStringLength() && std::memcmp(known.cmd, cmd.GetString(), cmd.GetStringLength()) == 0) {
            known.run(request, reply);
            return;
        }
    }
}
