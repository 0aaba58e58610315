/*
 * Defines a value that is one of seven kinds, with a tag telling which member of a union is in
 * use. Tables and lists hold further values of the same type, so a single value can carry a whole
 * tree. Values are made through the from functions and read by asking getKind first and then
 * calling the matching getter.
 */
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

namespace engine {

class Ref;
class LuaValue;

using LuaValueTable = std::map<std::string, LuaValue>;
using LuaValueList = std::list<LuaValue>;

// A value that native code builds to hand structured data to a script callback.
// Copies are deep; an Object value holds one retain on its object.
class LuaValue {
public:
    enum Kind : int32_t { Int = 0, Float = 1, Boolean = 2, String = 3, Table = 4, List = 5, Object = 6 };

    static LuaValue fromInt(int value);
    static LuaValue fromFloat(float value);
    static LuaValue fromBoolean(bool value);
    static LuaValue fromString(const char* value);
    static LuaValue fromString(const std::string& value);
    static LuaValue fromTable(const LuaValueTable& value);
    static LuaValue fromList(const LuaValueList& value);
    static LuaValue fromObject(Ref* object, const char* luaType);
    static LuaValue fromObject(Ref* object, const std::string& luaType);

    LuaValue() { payload.pointer = nullptr; }
    LuaValue(const LuaValue& other);
    LuaValue& operator=(const LuaValue& other);
    ~LuaValue();

    // The getters below don't check the kind: calling getString on an Int would follow a pointer
    // that isn't there. References they return last only until the value is assigned to or
    // destroyed, and getObject adds no retain.
    Kind getKind() const { return kind; }
    int getInt() const { return payload.intValue; }
    float getFloat() const { return payload.floatValue; }
    bool getBoolean() const { return payload.booleanValue; }
    const std::string& getString() const { return *payload.stringValue; }
    const LuaValueTable& getTable() const { return *payload.tableValue; }
    const LuaValueList& getList() const { return *payload.listValue; }
    Ref* getObject() const { return payload.objectValue; }
    const std::string& getObjectLuaType() const { return *objectLuaType; }

private:
    void copyFrom(const LuaValue& other);
    void releaseHeld();

    // Larger kinds are held by pointer, which keeps the union trivial to copy and allows
    // containers of the still incomplete LuaValue.
    union {
        int32_t intValue;
        float floatValue;
        bool booleanValue;
        std::string* stringValue;
        LuaValueTable* tableValue;
        LuaValueList* listValue;
        Ref* objectValue;
        void* pointer;
    } payload;
    Kind kind = Int;
    // Owned by the value, and set only while the kind is Object.
    std::string* objectLuaType = nullptr;
};

}  // namespace engine
