/*
 * Builds, copies and frees tagged values. The from functions set the kind together with the
 * payload it calls for, and strings, tables and lists go into heap copies that the value owns.
 * copyFrom and releaseHeld both switch on the kind and must stay matched: what one allocates or
 * retains, the other deletes or releases.
 */
#include "manual/lua_value.h"

#include "engine/base/Ref.h"

namespace engine {

LuaValue LuaValue::fromInt(int value) {
    // The kind needs no setting, as a new value is already an Int.
    LuaValue v;
    v.payload.intValue = value;
    return v;
}

LuaValue LuaValue::fromFloat(float value) {
    LuaValue v;
    v.kind = Float;
    v.payload.floatValue = value;
    return v;
}

LuaValue LuaValue::fromBoolean(bool value) {
    LuaValue v;
    v.kind = Boolean;
    v.payload.booleanValue = value;
    return v;
}

// A null text becomes an empty string, so a String value always has a string to point to.
LuaValue LuaValue::fromString(const char* value) { return fromString(std::string(value ? value : "")); }

LuaValue LuaValue::fromString(const std::string& value) {
    LuaValue v;
    v.kind = String;
    v.payload.stringValue = new std::string(value);
    return v;
}

LuaValue LuaValue::fromTable(const LuaValueTable& value) {
    LuaValue v;
    v.kind = Table;
    v.payload.tableValue = new LuaValueTable(value);
    return v;
}

LuaValue LuaValue::fromList(const LuaValueList& value) {
    LuaValue v;
    v.kind = List;
    v.payload.listValue = new LuaValueList(value);
    return v;
}

LuaValue LuaValue::fromObject(Ref* object, const char* luaType) {
    LuaValue v;
    if (!object) return v;  // an object value always holds an object: null makes the default Int
    v.kind = Object;
    v.payload.objectValue = object;
    // This retain belongs to v and is paired with the release in releaseHeld; each copy takes its
    // own.
    object->retain();
    v.objectLuaType = new std::string(luaType ? luaType : "");
    return v;
}

LuaValue LuaValue::fromObject(Ref* object, const std::string& luaType) { return fromObject(object, luaType.c_str()); }

LuaValue::LuaValue(const LuaValue& other) { copyFrom(other); }

LuaValue& LuaValue::operator=(const LuaValue& other) {
    // Assigning a value to itself would otherwise free the very string or table that copyFrom
    // reads next.
    if (this != &other) {
        releaseHeld();
        copyFrom(other);
    }
    return *this;
}

LuaValue::~LuaValue() { releaseHeld(); }

// Overwrites the payload without freeing it, so the target must hold nothing: it is either under
// construction or just emptied by releaseHeld.
void LuaValue::copyFrom(const LuaValue& other) {
    // For the plain kinds this is the whole copy; for the others it shares the source's pointer
    // until the switch below replaces it or adds a retain.
    payload = other.payload;
    kind = other.kind;
    objectLuaType = nullptr;
    switch (kind) {
        case String:
            payload.stringValue = new std::string(*other.payload.stringValue);
            break;
        case Table:
            payload.tableValue = new LuaValueTable(*other.payload.tableValue);
            break;
        case List:
            payload.listValue = new LuaValueList(*other.payload.listValue);
            break;
        case Object:
            payload.objectValue->retain();
            objectLuaType = new std::string(*other.objectLuaType);
            break;
        case Int:
        case Float:
        case Boolean:
            break;
    }
}

void LuaValue::releaseHeld() {
    switch (kind) {
        case String:
            delete payload.stringValue;
            break;
        case Table:
            // Runs the destructor of each value inside, so nested tables, lists and object retains
            // go too.
            delete payload.tableValue;
            break;
        case List:
            delete payload.listValue;
            break;
        case Object:
            payload.objectValue->release();
            delete objectLuaType;
            objectLuaType = nullptr;
            break;
        case Int:
        case Float:
        case Boolean:
            break;
    }
    // Back to an empty Int, so a second call finds nothing to free.
    kind = Int;
    payload.pointer = nullptr;
}

}  // namespace engine
