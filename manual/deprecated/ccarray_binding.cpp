/*
 * Lets Lua scripts create, search and change the engine's __Array objects under the class name
 * CCArray. A binding runs its type tests over the Lua stack, fetches self with a null test, reads
 * the other arguments and pushes what the engine returns, if anything. The functions that make an
 * array find the class at position 1 and need no self, so arguments start at position 2 in both
 * kinds. The reads do no type testing of their own, which is why the tests have to stay first.
 */
#include "manual/deprecated/deprecated_registrations.h"

#include <string>

#include "engine/deprecated/Array.h"
#include "manual/binding_kit.h"
#include "manual/deprecated/deprecated_reads.h"

using binding::Checks;
using binding::is_boolean;
using binding::is_class;
using binding::is_number;
using binding::is_object;
using binding::optional;
using engine::__Array;
using engine::Ref;

namespace {

// Used for the type tests, for pushed arrays and for the registration, so a change here renames
// the class for scripts too.
constexpr char kArray[] = "CCArray";
constexpr char kRef[] = "cc.Ref";

// tolua_tousertype does not look at the type, so an is_object(kArray) test on the same position
// has to pass first; otherwise an object of another class would be treated as an array.
__Array* array_at(lua_State* L, int index) { return object_from_box<__Array>(tolua_tousertype(L, index, nullptr)); }

int push_array(lua_State* L, __Array* array) {
    push_object(L, kArray, array);
    return 1;
}

// The element goes out as cc.Ref, since Ref is all that is known of it here.
int push_element(lua_State* L, Ref* element) {
    push_object(L, kRef, element);
    return 1;
}

// is_class asks for the class itself at position 1, so a script writes CCArray:create() with a
// colon; with a dot, that position would be empty.
int create(lua_State* L, Checks& check) {
    check.types("create", {is_class(kArray)});
    return push_array(L, __Array::create());
}

int createWithObject(lua_State* L, Checks& check) {
    check.types("createWithObject", {is_class(kArray), is_object(kRef)});
    return push_array(L, __Array::createWithObject(deprecated_object_at(L, 2)));
}

int createWithArray(lua_State* L, Checks& check) {
    check.types("createWithArray", {is_class(kArray), is_object(kArray)});
    return push_array(L, __Array::createWithArray(array_at(L, 2)));
}

// The capacity goes through the index reader, so 16.7 asks for room for 16.
int createWithCapacity(lua_State* L, Checks& check) {
    check.types("createWithCapacity", {is_class(kArray), is_number()});
    return push_array(L, __Array::createWithCapacity(deprecated_index_at(L, 2)));
}

int createWithContentsOfFile(lua_State* L, Checks& check) {
    check.types("createWithContentsOfFile", {is_class(kArray), binding::is_text()});
    // The text test must come before this copy: tolua_tostring gives its null default for a
    // missing argument, and a std::string cannot be built from null.
    const std::string fileName = tolua_tostring(L, 2, nullptr);
    return push_array(L, __Array::createWithContentsOfFile(fileName));
}

// A method's self: its type test, then its null test.
__Array* self(Checks& check, const char* name) { return check.tested_self<__Array>(name); }

int count(lua_State* L, Checks& check) {
    check.types("count", {is_object(kArray)});
    lua_pushnumber(L, static_cast<lua_Number>(self(check, "count")->count()));
    return 1;
}

int capacity(lua_State* L, Checks& check) {
    check.types("capacity", {is_object(kArray)});
    lua_pushnumber(L, static_cast<lua_Number>(self(check, "capacity")->capacity()));
    return 1;
}

// The engine's index is pushed without a shift to Lua's counting from 1, so it can be handed
// straight back to objectAtIndex or removeObjectAtIndex.
int indexOfObject(lua_State* L, Checks& check) {
    check.types("indexOfObject", {is_object(kArray), is_object(kRef)});
    lua_pushnumber(L, static_cast<lua_Number>(self(check, "indexOfObject")->getIndexOfObject(deprecated_object_at(L, 2))));
    return 1;
}

// The index keeps the engine's numbering. A fraction is dropped, so 1.9 asks for the element at 1,
// while 3e10 lies outside the 32-bit range and reaches the engine as -1.
int objectAtIndex(lua_State* L, Checks& check) {
    check.types("objectAtIndex", {is_object(kArray), is_number()});
    return push_element(L, self(check, "objectAtIndex")->getObjectAtIndex(deprecated_index_at(L, 2)));
}

int lastObject(lua_State* L, Checks& check) {
    check.types("lastObject", {is_object(kArray)});
    return push_element(L, self(check, "lastObject")->getLastObject());
}

int randomObject(lua_State* L, Checks& check) {
    check.types("randomObject", {is_object(kArray)});
    return push_element(L, self(check, "randomObject")->getRandomObject());
}

// The answer is pushed as a Lua boolean and not as a number, because Lua counts 0 as true in a
// condition.
int isEqualToArray(lua_State* L, Checks& check) {
    check.types("isEqualToArray", {is_object(kArray), is_object(kArray)});
    lua_pushboolean(L, self(check, "isEqualToArray")->isEqualToArray(array_at(L, 2)));
    return 1;
}

int containsObject(lua_State* L, Checks& check) {
    check.types("containsObject", {is_object(kArray), is_object(kRef)});
    lua_pushboolean(L, self(check, "containsObject")->containsObject(deprecated_object_at(L, 2)));
    return 1;
}

// The binding calls neither retain nor release, so the life of the added object is settled by the
// engine's array and the object's other holders.
int addObject(lua_State* L, Checks& check) {
    check.types("addObject", {is_object(kArray), is_object(kRef)});
    self(check, "addObject")->addObject(deprecated_object_at(L, 2));
    return 0;
}

int addObjectsFromArray(lua_State* L, Checks& check) {
    check.types("addObjectsFromArray", {is_object(kArray), is_object(kArray)});
    self(check, "addObjectsFromArray")->addObjectsFromArray(array_at(L, 2));
    return 0;
}

// The object comes before the index, the reverse of replaceObjectAtIndex, so the two bindings read
// positions 2 and 3 differently.
int insertObject(lua_State* L, Checks& check) {
    check.types("insertObject", {is_object(kArray), is_object(kRef), is_number()});
    self(check, "insertObject")->insertObject(deprecated_object_at(L, 2), deprecated_index_at(L, 3));
    return 0;
}

// Leaving the flag out passes true, but an explicit nil passes false, because deprecated_flag_at
// first asks whether the stack reaches position 2 and then tests the value for truth.
int removeLastObject(lua_State* L, Checks& check) {
    check.types("removeLastObject", {is_object(kArray), optional(is_boolean())});
    self(check, "removeLastObject")->removeLastObject(deprecated_flag_at(L, 2));
    return 0;
}

int removeObject(lua_State* L, Checks& check) {
    check.types("removeObject", {is_object(kArray), is_object(kRef), optional(is_boolean())});
    self(check, "removeObject")->removeObject(deprecated_object_at(L, 2), deprecated_flag_at(L, 3));
    return 0;
}

// A call with just an index has two values on the stack, self and the index, so position 3 is
// absent and the flag reads as true.
int removeObjectAtIndex(lua_State* L, Checks& check) {
    check.types("removeObjectAtIndex", {is_object(kArray), is_number(), optional(is_boolean())});
    self(check, "removeObjectAtIndex")->removeObjectAtIndex(deprecated_index_at(L, 2), deprecated_flag_at(L, 3));
    return 0;
}

int removeObjectsInArray(lua_State* L, Checks& check) {
    check.types("removeObjectsInArray", {is_object(kArray), is_object(kArray)});
    self(check, "removeObjectsInArray")->removeObjectsInArray(array_at(L, 2));
    return 0;
}

// The state is unnamed because nothing is read or pushed here; it stays in the signature so that
// bound can wrap this function like the others.
int removeAllObjects(lua_State*, Checks& check) {
    check.types("removeAllObjects", {is_object(kArray)});
    self(check, "removeAllObjects")->removeAllObjects();
    return 0;
}

int fastRemoveObject(lua_State* L, Checks& check) {
    check.types("fastRemoveObject", {is_object(kArray), is_object(kRef)});
    self(check, "fastRemoveObject")->fastRemoveObject(deprecated_object_at(L, 2));
    return 0;
}

int fastRemoveObjectAtIndex(lua_State* L, Checks& check) {
    check.types("fastRemoveObjectAtIndex", {is_object(kArray), is_number()});
    self(check, "fastRemoveObjectAtIndex")->fastRemoveObjectAtIndex(deprecated_index_at(L, 2));
    return 0;
}

int exchangeObject(lua_State* L, Checks& check) {
    check.types("exchangeObject", {is_object(kArray), is_object(kRef), is_object(kRef)});
    self(check, "exchangeObject")->exchangeObject(deprecated_object_at(L, 2), deprecated_object_at(L, 3));
    return 0;
}

// Both indexes are truncated alike, so 0 and 2.5 ask the engine to exchange places 0 and 2.
int exchangeObjectAtIndex(lua_State* L, Checks& check) {
    check.types("exchangeObjectAtIndex", {is_object(kArray), is_number(), is_number()});
    self(check, "exchangeObjectAtIndex")->exchangeObjectAtIndex(deprecated_index_at(L, 2), deprecated_index_at(L, 3));
    return 0;
}

int reverseObjects(lua_State*, Checks& check) {
    check.types("reverseObjects", {is_object(kArray)});
    self(check, "reverseObjects")->reverseObjects();
    return 0;
}

int reduceMemoryFootprint(lua_State*, Checks& check) {
    check.types("reduceMemoryFootprint", {is_object(kArray)});
    self(check, "reduceMemoryFootprint")->reduceMemoryFootprint();
    return 0;
}

// The optional flag sits at position 4, behind self, index and object; its place in the test list
// and in the read must agree.
int replaceObjectAtIndex(lua_State* L, Checks& check) {
    check.types("replaceObjectAtIndex", {is_object(kArray), is_number(), is_object(kRef), optional(is_boolean())});
    self(check, "replaceObjectAtIndex")
        ->replaceObjectAtIndex(deprecated_index_at(L, 2), deprecated_object_at(L, 3), deprecated_flag_at(L, 4));
    return 0;
}

}  // namespace

void register_ccarray_type(lua_State* L) {
    using binding::bound;
    // The keys are the names scripts call, and bound supplies the Checks that the functions expect
    // beside the Lua state. A function left out of this table cannot be reached from Lua.
    binding::declare_class(L, {kArray, kArray, "CCObject", "", false},
                           {
                               {"create", bound<create>},
                               {"createWithObject", bound<createWithObject>},
                               {"createWithArray", bound<createWithArray>},
                               {"createWithCapacity", bound<createWithCapacity>},
                               {"createWithContentsOfFile", bound<createWithContentsOfFile>},
                               {"count", bound<count>},
                               {"capacity", bound<capacity>},
                               {"indexOfObject", bound<indexOfObject>},
                               {"objectAtIndex", bound<objectAtIndex>},
                               {"lastObject", bound<lastObject>},
                               {"randomObject", bound<randomObject>},
                               {"isEqualToArray", bound<isEqualToArray>},
                               {"containsObject", bound<containsObject>},
                               {"addObject", bound<addObject>},
                               {"addObjectsFromArray", bound<addObjectsFromArray>},
                               {"insertObject", bound<insertObject>},
                               {"removeLastObject", bound<removeLastObject>},
                               {"removeObject", bound<removeObject>},
                               {"removeObjectAtIndex", bound<removeObjectAtIndex>},
                               {"removeObjectsInArray", bound<removeObjectsInArray>},
                               {"removeAllObjects", bound<removeAllObjects>},
                               {"fastRemoveObject", bound<fastRemoveObject>},
                               {"fastRemoveObjectAtIndex", bound<fastRemoveObjectAtIndex>},
                               {"exchangeObject", bound<exchangeObject>},
                               {"exchangeObjectAtIndex", bound<exchangeObjectAtIndex>},
                               {"reverseObjects", bound<reverseObjects>},
                               {"reduceMemoryFootprint", bound<reduceMemoryFootprint>},
                               {"replaceObjectAtIndex", bound<replaceObjectAtIndex>},
                           });
}
