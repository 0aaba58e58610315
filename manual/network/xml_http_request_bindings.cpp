// The Lua class "cc.XMLHttpRequest" in the counted style: arguments are read
// without type tests, texts from strings and numbers only.
#include <climits>
#include <cstdint>
#include <string>

#include <lua.hpp>

#include "manual/binding_kit.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/lua_type_names.h"
#include "manual/network/lua_min_xml_http_request.h"
#include "manual/network/network_bindings.h"
#include "manual/scalar_conversions.h"
#include "manual/tolua_fix.h"

using binding::bound;
using binding::Checks;

namespace {

constexpr char kClass[] = "cc.XMLHttpRequest";
constexpr char kCountText[] = "'%s' function of XMLHttpRequest wrong number of arguments: %d, was expecting %d\n";

// The callers use the result at once without a null test, so they rely on the check not returning
// null to them.
LuaMinXmlHttpRequest* self_of(const Checks& check, const char* name) {
    return check.self<LuaMinXmlHttpRequest>(kClass, name);
}

// The bytes of a string or of a number's text; null for anything else.
const char* bytes_at(lua_State* L, int index, std::size_t* length) {
    *length = 0;
    // The type is tested first so that booleans, tables and nil give null. For a number,
    // lua_tolstring turns the stack slot itself into a string: 12 becomes "12" with length 2. The
    // bytes belong to Lua and hold only while that value is reachable.
    const int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) return nullptr;
    return lua_tolstring(L, index, length);
}

// Copies by length, so zero bytes survive and the text no longer depends on the stack. Anything
// that is neither string nor number becomes an empty text.
std::string text_at(lua_State* L, int index) {
    std::size_t length;
    const char* bytes = bytes_at(L, index, &length);
    return bytes ? std::string(bytes, length) : std::string();
}

// Pushed with its length, because lua_pushstring would cut the text at the first zero byte.
void push_text(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }

int create(lua_State* L, Checks& check) {
    check.count("XMLHttpRequest", 0, binding::kCountTextBlankBeforeNewline);
    // Held as a Ref so that the stored address is the one collect casts back to. There is no
    // retain: the reference the object is created with is the script's own.
    engine::Ref* request = new LuaMinXmlHttpRequest();
    tolua_pushusertype(L, request, kClass);
    tolua_register_gc(L, lua_gettop(L));
    return 1;
}

int open(lua_State* L, Checks& check) {
    LuaMinXmlHttpRequest* request = self_of(check, "cc.XMLHttpRequest:open");
    // Two arguments are the minimum and there is no real upper limit: a call with method, url and
    // a third flag passes, but the flag is not read.
    check.count_between("open", 2, INT_MAX, 2, kCountText);
    request->open(text_at(L, 2), text_at(L, 3));
    return 0;
}

int send(lua_State* L, Checks& check) {
    LuaMinXmlHttpRequest* request = self_of(check, "cc.XMLHttpRequest:send");
    std::size_t length = 0;
    // The count leaves out self, so one argument means index 2. With no argument, several, or one
    // that is neither string nor number, the body is null with length 0. The bytes are Lua's own,
    // not a copy.
    const char* body = check.argc() == 1 ? bytes_at(L, 2, &length) : nullptr;
    request->send(body, length);
    return 0;
}

int abort(lua_State*, Checks& check) {
    LuaMinXmlHttpRequest* request = self_of(check, "cc.XMLHttpRequest:abort");
    // With any argument the call does nothing and reports no wrong count, unlike the methods that
    // use check.count.
    if (check.argc() == 0) request->abort();
    return 0;
}

int setRequestHeader(lua_State* L, Checks& check) {
    LuaMinXmlHttpRequest* request = self_of(check, "cc.XMLHttpRequest:setRequestHeader");
    check.count("setRequestHeader", 2, kCountText);
    // Numbers are accepted as text here, so a header value of 5 is set as "5".
    request->setRequestHeader(text_at(L, 2), text_at(L, 3));
    return 0;
}

int getAllResponseHeaders(lua_State* L, Checks& check) {
    LuaMinXmlHttpRequest* request = self_of(check, "cc.XMLHttpRequest:getAllResponseHeaders");
    check.count("getAllResponseHeaders", 0, kCountText);
    push_text(L, request->allResponseHeaders());
    return 1;
}

int getResponseHeader(lua_State* L, Checks& check) {
    LuaMinXmlHttpRequest* request = self_of(check, "cc.XMLHttpRequest:getResponseHeader");
    check.count("getResponseHeader", 1, kCountText);
    // Null means that there is no such header and gives nil; a header with an empty value gives an
    // empty string, so a script can tell the two apart.
    if (const std::string* value = request->responseHeader(text_at(L, 2)))
        push_text(L, *value);
    else
        lua_pushnil(L);
    return 1;
}

int registerScriptHandler(lua_State* L, Checks& check) {
    LuaMinXmlHttpRequest* request = self_of(check, "cc.XMLHttpRequest:registerScriptHandler");
    // The count is tested before the function is stored, so a refused call leaves no stored
    // function behind.
    check.count("registerScriptHandler", 1, kCountText);
    const int handler = toluafix_store_function(L, 2, 0);
    // The kind is fixed, and unregisterScriptHandler clears under the same object and kind, so it
    // needs no argument to find the handler.
    engine::ScriptHandlerMgr::getInstance()->setObjectHandler(
        request, handler, engine::ScriptHandlerMgr::HandlerType::HTTP_REQUEST_STATE_CHANGED);
    return 0;
}

int unregisterScriptHandler(lua_State*, Checks& check) {
    LuaMinXmlHttpRequest* request = self_of(check, "cc.XMLHttpRequest:unregisterScriptHandler");
    check.count("unregisterScriptHandler", 0, kCountText);
    engine::ScriptHandlerMgr::getInstance()->clearObjectHandler(
        request, engine::ScriptHandlerMgr::HandlerType::HTTP_REQUEST_STATE_CHANGED);
    return 0;
}

// The number and flag properties: read back as a number or a boolean, set
// from the argument's number cut to the property's width, or from its truth.
void push_value(lua_State* L, int value) { lua_pushnumber(L, value); }
// A double holds every 32-bit value exactly, so 4294967295 comes back as itself, even where Lua's
// integer type is too narrow for it.
void push_value(lua_State* L, uint32_t value) { lua_pushnumber(L, value); }
// Without this overload a bool would be promoted to int and reach the script as 0 or 1, both of
// which count as true in Lua.
void push_value(lua_State* L, bool value) { lua_pushboolean(L, value); }

// lua_tonumber gives 0 for a value that is no number, so assigning nil sets 0.
void read_value(lua_State* L, int index, int* out) { *out = truncate_to_int32(lua_tonumber(L, index)); }
void read_value(lua_State* L, int index, uint32_t* out) { *out = truncate_to_uint32(lua_tonumber(L, index)); }
// Lua's truth applies: only nil and false turn the flag off, while the number 0 turns it on.
void read_value(lua_State* L, int index, bool* out) { *out = lua_toboolean(L, index) != 0; }

// A property's name in the self check, its setter's name in the count check
// and its accessors; the read-only ones have no setter.
template <class Value>
struct Property {
    const char* where;
    const char* setter;
    Value (LuaMinXmlHttpRequest::*get)() const;
    // Null for a read-only property. set_property calls through this pointer without a test, so
    // such a property must only be bound with get_property.
    void (LuaMinXmlHttpRequest::*set)(Value);
};

constexpr Property<int> kResponseType{"cc.XMLHttpRequest.responseType", "setResponseType",
                                      &LuaMinXmlHttpRequest::responseType, &LuaMinXmlHttpRequest::setResponseType};
constexpr Property<bool> kWithCredentials{"cc.XMLHttpRequest.withCredentials", "setWithCredentials",
                                          &LuaMinXmlHttpRequest::withCredentials,
                                          &LuaMinXmlHttpRequest::setWithCredentials};
constexpr Property<uint32_t> kTimeout{"cc.XMLHttpRequest.timeout", "setTimeout", &LuaMinXmlHttpRequest::timeout,
                                      &LuaMinXmlHttpRequest::setTimeout};
constexpr Property<int> kReadyState{"cc.XMLHttpRequest.readyState", nullptr, &LuaMinXmlHttpRequest::readyState,
                                    nullptr};
constexpr Property<int> kStatus{"cc.XMLHttpRequest.status", nullptr, &LuaMinXmlHttpRequest::status, nullptr};

// The parameter is a reference to one of the constants above, so each property gets a plain
// function of its own that bound can take. The number of arguments is not tested, because tolua++
// passes a getter the key as well as self.
template <const auto& property>
int get_property(lua_State* L, Checks& check) {
    push_value(L, (self_of(check, property.where)->*property.get)());
    return 1;
}

template <const auto& property>
int set_property(lua_State* L, Checks& check) {
    LuaMinXmlHttpRequest* request = self_of(check, property.where);
    // tolua++ calls a setter with self and the new value only, so the count is 1 and the value
    // stands at index 2.
    check.count(property.setter, 1, kCountText);
    // The getter's return type is exactly the property's value type, which picks the matching
    // read_value overload.
    decltype((request->*property.get)()) value;
    read_value(L, 2, &value);
    (request->*property.set)(value);
    return 0;
}

int getStatusText(lua_State* L, Checks& check) {
    // Pushed as a C string, so the text ends at its first zero byte, unlike the response text
    // below.
    lua_pushstring(L, self_of(check, "cc.XMLHttpRequest.statusText")->statusText().c_str());
    return 1;
}

int getResponseText(lua_State* L, Checks& check) {
    push_text(L, self_of(check, "cc.XMLHttpRequest.responseText")->responseText());
    return 1;
}

// Built on the calling state: inside a coroutine the table is the coroutine's result.
void push_bytes(lua_State* L, const std::string& bytes) {
    // Sized in advance, so that the table need not grow while it is filled.
    lua_createtable(L, static_cast<int>(bytes.size()), 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // char may be signed: without the cast, a byte of 255 could reach the script as -1.
        lua_pushinteger(L, static_cast<unsigned char>(bytes[i]));
        // Lua arrays start at 1, so byte 0 goes to index 1. The two bytes 65 and 255 give a table
        // with 65 at 1 and 255 at 2.
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}

int getResponse(lua_State* L, Checks& check) {
    const LuaMinXmlHttpRequest* request = self_of(check, "cc.XMLHttpRequest.response");
    const int type = request->responseType();
    // JSON and array buffer responses are nil until the request is done without error. After that,
    // JSON is still handed over as text for the script to decode, and an array buffer as a table
    // of bytes. Other types give the text at any time, whatever it holds by then.
    if ((type == LuaMinXmlHttpRequest::kJson || type == LuaMinXmlHttpRequest::kArrayBuffer) &&
        !request->doneWithoutError())
        lua_pushnil(L);
    else if (type == LuaMinXmlHttpRequest::kArrayBuffer)
        push_bytes(L, request->responseText());
    else
        push_text(L, request->responseText());
    return 1;
}

// The collector: the script's reference goes; a send in flight holds its own.
int collect(lua_State* L) {
    // Releases instead of deleting, since others may still hold the object. The cast to Ref
    // matches the pointer that create pushed.
    if (auto* request = static_cast<engine::Ref*>(tolua_tousertype(L, 1, nullptr))) request->release();
    return 0;
}

}  // namespace

// In neither type-name map, like "cc.WebSocket".
int register_xml_http_request_bindings(lua_State* L) {
    toluafix_open(L);
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    binding::declare_class(L, {"XMLHttpRequest", kClass, "cc.Ref", "", false, collect},
                           {
                               {"new", bound<create>},
                               {"open", bound<open>},
                               {"send", bound<send>},
                               {"abort", bound<abort>},
                               {"setRequestHeader", bound<setRequestHeader>},
                               {"getAllResponseHeaders", bound<getAllResponseHeaders>},
                               {"getResponseHeader", bound<getResponseHeader>},
                               {"registerScriptHandler", bound<registerScriptHandler>},
                               {"unregisterScriptHandler", bound<unregisterScriptHandler>},
                           });
    // Opens the class table just declared, because the properties are added to the table on the
    // top of the stack.
    tolua_beginmodule(L, "XMLHttpRequest");
    tolua_variable(L, "responseType", bound<get_property<kResponseType>>, bound<set_property<kResponseType>>);
    tolua_variable(L, "withCredentials", bound<get_property<kWithCredentials>>, bound<set_property<kWithCredentials>>);
    tolua_variable(L, "timeout", bound<get_property<kTimeout>>, bound<set_property<kTimeout>>);
    // This and the properties below pass no setter, so an assignment in a script does not change
    // the request.
    tolua_variable(L, "readyState", bound<get_property<kReadyState>>, nullptr);
    tolua_variable(L, "status", bound<get_property<kStatus>>, nullptr);
    tolua_variable(L, "statusText", bound<getStatusText>, nullptr);
    tolua_variable(L, "responseText", bound<getResponseText>, nullptr);
    tolua_variable(L, "response", bound<getResponse>, nullptr);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}
