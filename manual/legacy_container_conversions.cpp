#include "manual/legacy_container_conversions.h"

#include <string>
#include <typeinfo>

#include <tolua++.h>

#include "engine/deprecated/Bool.h"
#include "engine/deprecated/Double.h"
#include "engine/deprecated/Float.h"
#include "engine/deprecated/Integer.h"
#include "engine/deprecated/String.h"
#include "manual/lua_type_names.h"
#include "manual/scalar_conversions.h"
#include "manual/table_walk.h"

using engine::__Array;
using engine::__Dictionary;
using engine::Ref;

namespace {

bool fill_array(lua_State* L, int index, __Array** out, const TablePath* path);
void fill_dictionary(lua_State* L, int index, __Dictionary** out, const TablePath* path);

// tolua++'s user-type test, with the stack restored: for a user datum whose
// metatable is not a class of its own (a file handle) the test leaves two
// values behind.
bool is_engine_object(lua_State* L, int index) {
    const int top = lua_gettop(L);
    tolua_Error err;
    const bool ok = tolua_isusertype(L, index, "cc.Ref", 0, &err) != 0;
    lua_settop(L, top);
    return ok;
}

// The engine object of a user datum of a class derived from "cc.Ref"; null for
// any other value. Other user data (light ones, those of classes outside the
// engine's object tree, foreign ones) hold no engine object to retain.
Ref* engine_object_at(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || !is_engine_object(L, index)) return nullptr;
    return object_from_box<Ref>(tolua_tousertype(L, index, nullptr));
}

// The element or entry value at `index` as an engine object: the object of a
// user datum, a nested container, or a new box. Null to leave it out.
Ref* element_at(lua_State* L, int index, const TablePath* path) {
    switch (lua_type(L, index)) {
        case LUA_TUSERDATA:
            return engine_object_at(L, index);
        case LUA_TTABLE: {
            if (!can_descend(L, index, path)) return nullptr;
            const TablePath here{index, path};
            if (element_one_is_nil(L, index)) {
                __Dictionary* dictionary = nullptr;
                fill_dictionary(L, index, &dictionary, &here);
                return dictionary;
            }
            __Array* array = nullptr;
            return fill_array(L, index, &array, &here) ? array : nullptr;
        }
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* text = lua_tolstring(L, index, &length);
            return engine::__String::create(std::string(text, length));
        }
        case LUA_TBOOLEAN:
            return engine::__Bool::create(lua_toboolean(L, index) != 0);
        case LUA_TNUMBER:
            return engine::__Double::create(lua_tonumber(L, index));
        default:
            return nullptr;
    }
}

bool fill_array(lua_State* L, int index, __Array** out, const TablePath* path) {
    const int length = static_cast<int>(lua_objlen(L, index));
    if (length == 0) return true;
    __Array* array = __Array::createWithCapacity(length);
    if (!array) return false;
    for (int i = 1; i <= length; ++i) {
        lua_pushnumber(L, i);
        lua_gettable(L, index);
        if (Ref* element = element_at(L, lua_gettop(L), path)) array->addObject(element);
        lua_pop(L, 1);
    }
    *out = array;
    return true;
}

void fill_dictionary(lua_State* L, int index, __Dictionary** out, const TablePath* path) {
    __Dictionary* dictionary = nullptr;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        const int value = lua_gettop(L);
        std::size_t length = 0;
        if (const char* key = push_key_text(L, &length)) {
            if (!dictionary) dictionary = __Dictionary::create();
            if (Ref* object = element_at(L, value, path)) dictionary->setObject(object, std::string(key, length));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    *out = dictionary;
}

// The native containers being pushed on the way down, innermost first: a
// container met again inside itself is left out.
struct PushPath {
    const Ref* container;
    const PushPath* parent;
};

// Pushes one element: itself when its class has a Lua type name (retained
// once more), else the Lua form of a box or nested container. False, with
// nothing pushed, for an element that is left out.
bool push_element(lua_State* L, Ref* element, const PushPath* path);

void push_array_at(lua_State* L, __Array* array, const PushPath* path) {
    lua_createtable(L, 0, 0);
    if (!array) return;
    const PushPath here{array, path};
    int next = 1;
    for (Ref* element : *array) {
        if (!element) break;
        lua_pushnumber(L, next);
        if (!push_element(L, element, &here)) {
            lua_pop(L, 1);
            continue;
        }
        lua_rawset(L, -3);
        ++next;
    }
}

void push_dictionary_at(lua_State* L, __Dictionary* dictionary, const PushPath* path) {
    lua_createtable(L, 0, 0);
    if (!dictionary) return;
    const PushPath here{dictionary, path};
    for (const engine::DictElement& entry : *dictionary) {
        lua_pushstring(L, entry.getStrKey());
        if (!push_element(L, entry.getObject(), &here)) {
            lua_pop(L, 1);
            continue;
        }
        lua_rawset(L, -3);
    }
}

bool on_push_path(const Ref* container, const PushPath* path) {
    for (; path; path = path->parent)
        if (path->container == container) return true;
    return false;
}

// Slots one level of nesting takes: the table, a key and a value.
constexpr int kNestedPushSlots = 3;

bool push_element(lua_State* L, Ref* element, const PushPath* path) {
    const auto found = lua_type_by_cpp_type.find(typeid(*element).name());
    if (found != lua_type_by_cpp_type.end()) {
        const int top = lua_gettop(L);
        toluafix_push_object(L, static_cast<int>(element->_ID), &element->_luaID, element, found->second.c_str());
        // A recorded name whose class this state never declared pushes nothing.
        if (lua_gettop(L) == top) return false;
        element->retain();
        return true;
    }
    if (auto* text = dynamic_cast<engine::__String*>(element)) {
        lua_pushstring(L, text->getCString());
    } else if (auto* dictionary = dynamic_cast<__Dictionary*>(element)) {
        if (on_push_path(dictionary, path) || !lua_checkstack(L, kNestedPushSlots)) return false;
        push_dictionary_at(L, dictionary, path);
    } else if (auto* array = dynamic_cast<__Array*>(element)) {
        if (on_push_path(array, path) || !lua_checkstack(L, kNestedPushSlots)) return false;
        push_array_at(L, array, path);
    } else if (auto* number = dynamic_cast<engine::__Double*>(element)) {
        lua_pushnumber(L, number->getValue());
    } else if (auto* single = dynamic_cast<engine::__Float*>(element)) {
        lua_pushnumber(L, single->getValue());
    } else if (auto* integer = dynamic_cast<engine::__Integer*>(element)) {
        lua_pushinteger(L, integer->getValue());
    } else if (auto* boolean = dynamic_cast<engine::__Bool*>(element)) {
        lua_pushboolean(L, boolean->getValue());
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool read_array(lua_State* L, int index, __Array** out, const char*) {
    if (!L || !out || !is_lua_table(L, index)) return false;
    const TablePath here{index, nullptr};
    return fill_array(L, index, out, &here);
}

bool read_dictionary(lua_State* L, int index, __Dictionary** out, const char*) {
    if (!L || !out || !is_lua_table(L, index)) return false;
    const TablePath here{index, nullptr};
    fill_dictionary(L, index, out, &here);
    return true;
}

void push_array(lua_State* L, __Array* array) {
    if (!L) return;
    push_array_at(L, array, nullptr);
}

void push_dictionary(lua_State* L, __Dictionary* dictionary) {
    if (!L) return;
    push_dictionary_at(L, dictionary, nullptr);
}

bool read_args_as_array(lua_State* L, int count, __Array** out) {
    if (!L || !out || count == 0) return false;
    __Array* array = __Array::create();
    *out = array;
    if (!array) return false;
    const int last = count + 1 < lua_gettop(L) ? count + 1 : lua_gettop(L);
    for (int index = 2; index <= last; ++index) {
        switch (lua_type(L, index)) {
            case LUA_TNUMBER:
                array->addObject(engine::__Integer::create(truncate_to_int32(lua_tonumber(L, index))));
                break;
            case LUA_TSTRING: {
                std::size_t length = 0;
                const char* text = lua_tolstring(L, index, &length);
                array->addObject(engine::__String::create(std::string(text, length)));
                break;
            }
            case LUA_TUSERDATA:
            case LUA_TLIGHTUSERDATA: {
                if (!is_engine_object(L, index)) return false;
                if (Ref* object = object_from_box<Ref>(tolua_tousertype(L, index, nullptr))) array->addObject(object);
                break;
            }
            default:
                break;
        }
    }
    return true;
}
