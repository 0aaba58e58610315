// The Lua class "cc.WebSocket" in the type-tested style. Sockets are no engine
// objects: the user datum holds the LuaWebSocket, which its collector deletes.
#include <string>
#include <vector>

#include <lua.hpp>

#include "engine/deprecated/Array.h"
#include "engine/deprecated/String.h"
#include "manual/binding_kit.h"
#include "manual/container_conversions.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/lua_type_names.h"
#include "manual/network/lua_web_socket.h"
#include "manual/network/network_bindings.h"
#include "manual/scalar_conversions.h"
#include "manual/tolua_fix.h"

using binding::bound;
using binding::Checks;
using binding::is_class;
using binding::is_function;
using binding::is_number;
using binding::is_object;
using binding::is_string;
using binding::is_table;

namespace {

// The registered class name ties the class declaration, the pushes and the type tests together, so
// they must all use this same text.
constexpr char kClass[] = "cc.WebSocket";
constexpr char kProtocolsOrCaPath[] =
    "The second parameter should be a table contains protocols of string type or a string indicates ca certificate "
    "path!";

// The type tests admit nil for self, so a method may find none.
LuaWebSocket* self_at(lua_State* L) { return static_cast<LuaWebSocket*>(tolua_tousertype(L, 1, nullptr)); }

// Starts a connection and leaves its datum as the one Lua result. The socket is passed to init as
// its own delegate, so its events come back to the same object.
int push_new_socket(lua_State* L, const std::string& url, const std::vector<std::string>& protocols,
                    const std::string& caPath) {
    // The datum keeps this address as a plain pointer. The class has two bases, so self_at and
    // collect must cast back to LuaWebSocket itself; a cast to a base could give a shifted
    // address.
    auto* socket = new LuaWebSocket();
    // A socket that could not start reports its error and close to the script.
    socket->init(*socket, url, &protocols, caPath);
    tolua_pushusertype(L, socket, kClass);
    // Hands the socket to Lua: without this entry, collect would not run for the datum and the
    // socket would never be deleted.
    tolua_register_gc(L, lua_gettop(L));
    return 1;
}

// The reader's result is not looked at: a value that it leaves unread gives an empty string.
std::string text_at(lua_State* L, int index) {
    std::string text;
    read_std_string(L, index, &text);
    return text;
}

// A plain yes or no for create: the error details are dropped, and the stack top is put back so
// that the caller's count and indexes still hold.
bool class_and_url(lua_State* L) {
    const int top = lua_gettop(L);
    tolua_Error err;
    const bool ok = tolua_isusertable(L, 1, kClass, 0, &err) && tolua_isstring(L, 2, 0, &err);
    lua_settop(L, top);
    return ok;
}

// The count is the stack top, the class table included.
int create(lua_State* L, Checks& check) {
    const int n = lua_gettop(L);
    // The full check runs only to report a short or mistyped call. With exactly two values, class
    // and url, neither branch below applies, and the socket starts without protocols or a CA path.
    if (n < 2 || !class_and_url(L)) check.types("create", {is_class(kClass), is_string()});
    std::vector<std::string> protocols;
    std::string caPath;
    // The third value alone decides the form: a table is a protocol list, a string the CA path.
    // lua_isstring is also true for a number, which is then read as path text.
    if (n == 3) {
        if (lua_istable(L, 3))
            read_string_vector(L, 3, &protocols, "cc.WebSocket.create");
        else if (lua_isstring(L, 3))
            caPath = text_at(L, 3);
        else
            check.fail(kProtocolsOrCaPath);
    } else if (n == 4) {
        // With four values the places are fixed: the list must come third and the path fourth.
        check.types("create", {is_class(kClass), is_string(), is_table(), is_string()});
        read_string_vector(L, 3, &protocols, "cc.WebSocket.create");
        caPath = text_at(L, 4);
    }
    return push_new_socket(L, text_at(L, 2), protocols, caPath);
}

// The single text becomes a list of one protocol, even when it is empty, and there is no CA path.
int createByAProtocol(lua_State* L, Checks& check) {
    check.types("createByAProtocol", {is_class(kClass), is_string(), is_string()});
    return push_new_socket(L, text_at(L, 2), {text_at(L, 3)}, "");
}

// Protocols up to the array's first element that is no text (a null one included).
int createByProtocolArray(lua_State* L, Checks& check) {
    check.types("createByProtocolArray", {is_class(kClass), is_string(), is_object("CCArray")});
    std::vector<std::string> protocols;
    // A null array skips the loop, so the socket starts with an empty protocol list.
    if (auto* array = object_from_box<engine::__Array>(tolua_tousertype(L, 3, nullptr))) {
        for (engine::Ref* element : *array) {
            // dynamic_cast of a null pointer gives null, so one test ends the loop for a null
            // element as well as for one of another class.
            const auto* text = dynamic_cast<const engine::__String*>(element);
            if (!text) break;
            protocols.emplace_back(text->getCString());
        }
    }
    return push_new_socket(L, text_at(L, 2), protocols, "");
}

int getReadyState(lua_State* L, Checks& check) {
    check.types("getReadyState", {is_object(kClass)});
    const LuaWebSocket* socket = self_at(L);
    // A nil self reads as -1 instead of raising an error.
    lua_pushnumber(L, socket ? static_cast<int>(socket->getReadyState()) : -1);
    return 1;
}

int close(lua_State* L, Checks& check) {
    check.types("close", {is_object(kClass)});
    // The object outlives this call: the datum still points to it, and only collect deletes it.
    if (LuaWebSocket* socket = self_at(L)) socket->closeAsync();
    return 0;
}

// A string with a zero byte in it goes whole, as a binary message.
int sendString(lua_State* L, Checks& check) {
    check.types("sendString", {is_object(kClass), is_string()});
    LuaWebSocket* socket = self_at(L);
    std::size_t length = 0;
    const char* data = lua_tolstring(L, 2, &length);
    // A nil argument gives null data and sends nothing. An empty string is not null and goes on as
    // text.
    if (!socket || !data) return 0;
    // The count on the left stops at the first zero byte, so it equals the real length only when
    // there is none. A string of three bytes with a zero in the middle counts 1 against 3 and goes
    // as binary, all three bytes.
    if (std::char_traits<char>::length(data) == length)
        socket->send(std::string(data, length));
    else
        socket->send(reinterpret_cast<const unsigned char*>(data), static_cast<unsigned int>(length));
    return 0;
}

// The property getters test self alone: tolua++ hands them the key as well.
void test_getter_self(lua_State* L, const Checks& check, const char* name) {
    // The full check runs only once self has failed, to report it; run on each access, it would
    // also judge the key behind self.
    if (!is_usertype_arg(L, 1, kClass, 0)) check.types(name, {is_object(kClass)});
}

// A nil self reads as nil. lua_pushstring makes Lua's own copy, so the result does not depend on
// the socket's lifetime.
int getUrl(lua_State* L, Checks& check) {
    test_getter_self(L, check, "url");
    if (const LuaWebSocket* socket = self_at(L))
        lua_pushstring(L, socket->getUrl().c_str());
    else
        lua_pushnil(L);
    return 1;
}

int getProtocol(lua_State* L, Checks& check) {
    test_getter_self(L, check, "protocol");
    if (const LuaWebSocket* socket = self_at(L))
        lua_pushstring(L, socket->getProtocol().c_str());
    else
        lua_pushnil(L);
    return 1;
}

// The kinds start at 16 for the type number 0; the sum wraps rather than overflow.
engine::ScriptHandlerMgr::HandlerType kind_at(lua_State* L, int index) {
    // Type 2 gives kind 18. A type of -1 becomes 4294967295 as unsigned, and adding 16 wraps round
    // to 15.
    const auto type = static_cast<uint32_t>(truncate_to_int32(tolua_tonumber(L, index, 0)));
    return static_cast<engine::ScriptHandlerMgr::HandlerType>(static_cast<int32_t>(type + 16u));
}

int registerScriptHandler(lua_State* L, Checks& check) {
    check.types("registerScriptHandler", {is_object(kClass), is_function(), is_number()});
    LuaWebSocket* socket = self_at(L);
    // Leaves before the function is stored; otherwise a nil self would leave a stored function
    // that belongs to no object.
    if (!socket) return 0;
    const int handler = toluafix_store_function(L, 2, 0);
    // The handler is filed under the socket and its kind, and unregisterScriptHandler must compute
    // the same pair to find it.
    engine::ScriptHandlerMgr::getInstance()->setObjectHandler(socket, handler, kind_at(L, 3));
    return 0;
}

// The type number comes second here but third in registerScriptHandler, where the function stands
// before it.
int unregisterScriptHandler(lua_State* L, Checks& check) {
    check.types("unregisterScriptHandler", {is_object(kClass), is_number()});
    if (LuaWebSocket* socket = self_at(L))
        engine::ScriptHandlerMgr::getInstance()->clearObjectHandler(socket, kind_at(L, 2));
    return 0;
}

// Declared as a raw Lua function, without the argument checks of the bound ones. Deleting a null
// pointer does nothing, so a datum without a socket is harmless.
int collect(lua_State* L) {
    delete static_cast<LuaWebSocket*>(tolua_tousertype(L, 1, nullptr));
    return 0;
}

}  // namespace

// Script objects reach "cc.WebSocket" under the caller's name: the class is in neither type-name map.
int register_websocket_bindings(lua_State* L) {
    toluafix_open(L);
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    // The class must be declared before its table is opened below, since the properties are added
    // to that table.
    binding::declare_class(L, {"WebSocket", kClass, "", "", false, collect},
                           {
                               {"create", bound<create>},
                               {"createByAProtocol", bound<createByAProtocol>},
                               {"createByProtocolArray", bound<createByProtocolArray>},
                               {"getReadyState", bound<getReadyState>},
                               {"close", bound<close>},
                               {"sendString", bound<sendString>},
                           });
    tolua_beginmodule(L, "WebSocket");
    // Without a setter, a script's assignment never reaches the socket.
    tolua_variable(L, "url", bound<getUrl>, nullptr);
    tolua_variable(L, "protocol", bound<getProtocol>, nullptr);
    // Closes the class table first and then the module, so that the stack is as it was before the
    // two begins.
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}

// Adds to the class by its registered name instead of declaring it again. A null state reports no
// results.
int register_websocket_handlers(lua_State* L) {
    if (!L) return 0;
    binding::extend_class(L, kClass, {
                                         {"registerScriptHandler", bound<registerScriptHandler>},
                                         {"unregisterScriptHandler", bound<unregisterScriptHandler>},
                                     });
    return 1;
}
