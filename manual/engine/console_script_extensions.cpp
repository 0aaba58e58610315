// The hand-written functions of cc.Console: script commands, raw output to a
// client and a blocking wait. The console reads its clients on its own thread;
// a command's Lua function runs on the main thread, in a later frame.
#include <winsock2.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <utility>

#include "engine/base/Console.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/engine/view_class_extensions.h"
#include "manual/lua_engine.h"

using binding::bound;
using binding::Checks;
using engine::Console;
using engine::ScriptHandlerMgr;

namespace {

constexpr char kCountText[] = "%s has wrong number of arguments: %d, was expecting %d";

Console* console_self(const Checks& check, const char* name) { return check.self<Console>("cc.Console", name); }

// The handler kind each command name holds on its console, so that a command
// replaced by one of the same name releases its function.
std::map<std::pair<const Console*, std::string>, ScriptHandlerMgr::HandlerType>& command_kinds() {
    static std::map<std::pair<const Console*, std::string>, ScriptHandlerMgr::HandlerType> kinds;
    return kinds;
}

// Main thread. A handler released since the line arrived calls nothing.
void console_command_callback(int handler, int fd, const std::string& args) {
    engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
    stack->pushIntValue(fd);
    stack->pushStringValue(args.c_str(), static_cast<int>(args.size()));
    stack->callHandler(handler, 2);
}

int send(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Console:send";
    console_self(check, name);
    check.count(name, 2, kCountText);
    int fd;
    std::string text;
    if (!read_int32(L, 2, &fd) || !read_std_string(L, 3, &text)) return 0;
    ::send(static_cast<SOCKET>(fd), text.data(), static_cast<int>(text.size()), 0);
    return 0;
}

int wait(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Console:wait";
    console_self(check, name);
    check.count(name, 1, kCountText);
    int seconds;
    if (!read_int32(L, 2, &seconds)) return 0;
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::seconds(seconds));
    return 0;
}

int addCommand(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Console:addCommand";
    Console* console = console_self(check, name);
    check.count(name, 2, kCountText);
    engine::ValueMap fields;
    if (read_value_map(L, 2, &fields)) {
        const std::string command = fields["name"].asString();
        const int handler = toluafix_store_function(L, 3, 0);
        ScriptHandlerMgr* handlers = ScriptHandlerMgr::getInstance();
        const ScriptHandlerMgr::HandlerType kind = handlers->appendCustomHandler(console, handler);
        auto known = command_kinds().emplace(std::make_pair(console, command), kind);
        if (!known.second) {
            handlers->clearObjectHandler(console, known.first->second);
            known.first->second = kind;
        }
        engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
        console->addCommand({command, fields["help"].asString(), [scheduler, handler](int fd, const std::string& args) {
                                 scheduler->performFunctionInEngineThread(
                                     [handler, fd, args] { console_command_callback(handler, fd, args); });
                             }});
    }
    lua_settop(L, 1);
    return 1;
}

}  // namespace

void register_console_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Console", {
                                               {"wait", bound<wait>},
                                               {"send", bound<send>},
                                               {"addCommand", bound<addCommand>},
                                           });
}
