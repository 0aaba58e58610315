/*
 * Gives Lua scripts the engine's __String as the class CCString, with readers that turn its text
 * into numbers, a boolean or a Lua string, and functions that compare or make strings. Type tests
 * run first, then self is fetched with its null test and the engine is called. Results return as
 * plain Lua values or, for a new string, as a CCString object. The unnamed namespace keeps names
 * such as self and create apart from those of the other bindings.
 */
#include "manual/deprecated/deprecated_registrations.h"

#include <cstddef>
#include <string>

#include "engine/deprecated/String.h"
#include "manual/binding_kit.h"
#include "manual/deprecated/deprecated_reads.h"

using binding::Checks;
using binding::is_class;
using binding::is_object;
using binding::is_text;
using engine::__String;

namespace {

constexpr char kString[] = "CCString";
// Methods tested against this name accept a plain CCString too, since tolua counts a type as its
// own const form.
constexpr char kConstString[] = "const CCString";

__String* self(Checks& check, const char* name) { return check.tested_self<__String>(name); }

int push_string(lua_State* L, __String* string) {
    push_object(L, kString, string);
    return 1;
}

int intValue(lua_State* L, Checks& check) {
    check.types("intValue", {is_object(kConstString)});
    lua_pushnumber(L, self(check, "intValue")->intValue());
    return 1;
}

int uintValue(lua_State* L, Checks& check) {
    check.types("uintValue", {is_object(kConstString)});
    lua_pushnumber(L, self(check, "uintValue")->uintValue());
    return 1;
}

int floatValue(lua_State* L, Checks& check) {
    check.types("floatValue", {is_object(kConstString)});
    lua_pushnumber(L, self(check, "floatValue")->floatValue());
    return 1;
}

int doubleValue(lua_State* L, Checks& check) {
    check.types("doubleValue", {is_object(kConstString)});
    lua_pushnumber(L, self(check, "doubleValue")->doubleValue());
    return 1;
}

// Pushed as a boolean because a number 0 would count as true in a Lua condition.
int boolValue(lua_State* L, Checks& check) {
    check.types("boolValue", {is_object(kConstString)});
    lua_pushboolean(L, self(check, "boolValue")->boolValue());
    return 1;
}

// lua_pushstring copies the text up to its first zero byte, so the Lua string does not depend on
// the engine object staying alive.
int getCString(lua_State* L, Checks& check) {
    check.types("getCString", {is_object(kConstString)});
    lua_pushstring(L, self(check, "getCString")->getCString());
    return 1;
}

int length(lua_State* L, Checks& check) {
    check.types("length", {is_object(kConstString)});
    lua_pushnumber(L, self(check, "length")->length());
    return 1;
}

int compare(lua_State* L, Checks& check) {
    check.types("compare", {is_object(kConstString), is_text()});
    const std::string text = tolua_tostring(L, 2, nullptr);
    lua_pushnumber(L, self(check, "compare")->compare(text.c_str()));
    return 1;
}

// Unlike the readers above, this asks for a non-const self, while the object compared with may be
// const.
int isEqual(lua_State* L, Checks& check) {
    check.types("isEqual", {is_object(kString), is_object("const CCObject")});
    lua_pushboolean(L, self(check, "isEqual")->isEqual(deprecated_object_at(L, 2)));
    return 1;
}

int create(lua_State* L, Checks& check) {
    check.types("create", {is_class(kString), is_text()});
    const std::string text = tolua_tostring(L, 2, nullptr);
    return push_string(L, __String::create(text));
}

// The length is cut to the string's own bytes; a negative one takes them all.
int createWithData(lua_State* L, Checks& check) {
    check.types("createWithData", {is_class(kString), is_text(), binding::is_number()});
    std::size_t bytes = 0;
    // The byte count comes with the pointer, so zero bytes inside the data are kept. The pointer
    // stays valid while the string is on the stack.
    const char* data = lua_tolstring(L, 2, &bytes);
    const lua_Number wanted = tolua_tonumber(L, 3, 0);
    // With 5 bytes, a wanted 3 takes 3, 2.7 takes 2, and 8 or NaN takes 5. The range is tested as
    // lua_Number before the cast, because converting a negative or huge number to size_t is
    // undefined.
    const std::size_t taken = wanted >= 0 && wanted < static_cast<lua_Number>(bytes) ? static_cast<std::size_t>(wanted) : bytes;
    return push_string(L, __String::createWithData(reinterpret_cast<const unsigned char*>(data), taken));
}

int createWithContentsOfFile(lua_State* L, Checks& check) {
    check.types("createWithContentsOfFile", {is_class(kString), is_text()});
    const std::string fileName = tolua_tostring(L, 2, nullptr);
    return push_string(L, __String::createWithContentsOfFile(fileName));
}

}  // namespace

void register_ccstring_type(lua_State* L) {
    using binding::bound;
    binding::declare_class(L, {kString, kString, "cc.Ref", "", false},
                           {
                               {"intValue", bound<intValue>},
                               {"uintValue", bound<uintValue>},
                               {"floatValue", bound<floatValue>},
                               {"doubleValue", bound<doubleValue>},
                               {"boolValue", bound<boolValue>},
                               {"getCString", bound<getCString>},
                               {"length", bound<length>},
                               {"compare", bound<compare>},
                               {"isEqual", bound<isEqual>},
                               {"create", bound<create>},
                               {"createWithData", bound<createWithData>},
                               {"createWithContentsOfFile", bound<createWithContentsOfFile>},
                           });
}
