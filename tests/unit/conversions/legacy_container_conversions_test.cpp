/*
 * Checks the conversions between Lua values and the reference counted __Array and __Dictionary,
 * and the push of a ray cast result that holds a shape. The fixture adds a shape class to the
 * registry's classes, and its show function turns a converted object tree into text that the tests
 * compare. Containers made with create() belong to the autorelease pool, so a test that counts
 * references has to clear the pool before it looks at what is left. Objects made with new are
 * released by the test itself.
 */
#include <string>
#include <typeinfo>

#include "engine/base/AutoreleasePool.h"
#include "engine/deprecated/Bool.h"
#include "engine/deprecated/Double.h"
#include "engine/deprecated/Float.h"
#include "engine/deprecated/Integer.h"
#include "engine/deprecated/String.h"
#include "engine/physics/PhysicsShape.h"
#include "manual/legacy_container_conversions.h"
#include "manual/record_conversions.h"
#include "tests/unit/manual/registry_fixture.h"

namespace {

using engine::__Array;
using engine::__Dictionary;
using engine::Ref;

// Gives the tests a type of their own, whose typeid name the fixture registers as cc.PhysicsShape.
struct TestShape : engine::PhysicsShape {};

// The registry's classes (cc.Sprite recorded, cc.GLNode not, cc.AABB outside
// the engine's object tree) plus a recorded cc.PhysicsShape.
class LegacyContainerTest : public RegistryTest {
protected:
    // The base class must run first, because it provides the Lua state and the classes used here.
    // The module calls come in begin and end pairs, with the class declared inside "cc".
    void SetUp() override {
        RegistryTest::SetUp();
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        tolua_beginmodule(L, nullptr);
        tolua_module(L, "cc", 0);
        tolua_beginmodule(L, "cc");
        declare_lua_class(L, "PhysicsShape", "cc.PhysicsShape", "cc.Ref", typeid(TestShape).name(), true);
        tolua_endmodule(L);
        tolua_endmodule(L);
        // The globals table pushed above is still on the stack after the two tolua_endmodule
        // calls. The tests compare lua_gettop with fixed numbers, so they need an empty stack.
        lua_settop(L, 0);
    }
    // The pool goes first, so that pooled containers drop their elements while the things the base
    // fixture set up still exist.
    void TearDown() override {
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        RegistryTest::TearDown();
    }

    // On failure the error message takes the place of the value, so the returned index is valid
    // and the test can go on after the recorded failure.
    int push_lua(const std::string& source) {
        if (luaL_loadstring(L, ("return " + source).c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0)
            ADD_FAILURE() << source << ": " << lua_tostring(L, -1);
        return lua_gettop(L);
    }

    // An element as text: the box's value, a nested container, or the class of an object.
    static std::string show(Ref* object) {
        // Numbers carry a prefix that names their box: a __Double of 1 gives "d1.000000" and an
        // __Integer of 4 gives "i4". Containers recurse without a check for cycles, so one that
        // holds itself must not be passed in. A null pointer fails each cast and ends as "object".
        if (auto* text = dynamic_cast<engine::__String*>(object)) return "'" + text->_string + "'";
        if (auto* number = dynamic_cast<engine::__Double*>(object)) return "d" + std::to_string(number->getValue());
        if (auto* integer = dynamic_cast<engine::__Integer*>(object)) return "i" + std::to_string(integer->getValue());
        if (auto* boolean = dynamic_cast<engine::__Bool*>(object)) return boolean->getValue() ? "true" : "false";
        if (auto* array = dynamic_cast<__Array*>(object)) {
            std::string s = "[";
            // A size above 1 means that something already follows the opening bracket, so a comma
            // is due.
            for (Ref* element : *array) s += (s.size() > 1 ? "," : "") + show(element);
            return s + "]";
        }
        if (auto* dictionary = dynamic_cast<__Dictionary*>(object)) {
            std::string s = "{";
            for (const engine::DictElement& entry : *dictionary)
                s += (s.size() > 1 ? "," : "") + std::string(entry.getStrKey()) + "=" + show(entry.getObject());
            return s + "}";
        }
        if (dynamic_cast<TestSprite*>(object)) return "sprite";
        return "object";
    }
};

TEST_F(LegacyContainerTest, ReadArray) {
    TestSprite* sprite = new TestSprite;
    push_object(L, "cc.Sprite", sprite);
    lua_setglobal(L, "sprite");
    TestBox box;
    push_object(L, "cc.AABB", &box);
    lua_setglobal(L, "box");

    struct Case {
        const char* source;
        bool ok;
        const char* expected;  // "untouched": the output pointer stays as it was
    };
    // {2} becomes an array and {k = 3} a dictionary. In the second case the sprite alone remains:
    // the box is no engine object, and the file handle, the function and the empty table are
    // dropped as well. A table that contains itself loses that element, which keeps the read
    // finite. Success with no elements leaves the output pointer alone.
    const Case cases[] = {
        {"{1, 'a', true, {2}, {k = 3}}", true, "[d1.000000,'a',true,[d2.000000],{k=d3.000000}]"},
        {"{sprite, box, io.stdout, print, {}}", true, "[sprite]"},
        {"{1, nil, 3}", true, "[d1.000000,d3.000000]"},
        {"(function() local t = {1}; t[2] = t; return t end)()", true, "[d1.000000]"},
        {"{}", true, "untouched"},
        {"{x = 1}", true, "untouched"},
        {"'abc'", false, "untouched"},
        {"nil", false, "untouched"},
    };
    for (const Case& c : cases) {
        lua_settop(L, 0);
        lua_pushnil(L);
        const int index = push_lua(c.source);
        // Comparing with this pointer tells an output that was not written from one set to another
        // array.
        __Array* sentinel = __Array::create();
        __Array* array = sentinel;
        EXPECT_EQ(read_array(L, index, &array, "binding"), c.ok) << c.source;
        EXPECT_EQ(lua_gettop(L), index) << c.source;
        EXPECT_EQ(array == sentinel ? std::string("untouched") : show(array), c.expected) << c.source;
    }
    // One reference is the creator's, one the array's from the first case with the sprite.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    // A count of 1 also shows that the global in Lua holds no reference of its own.
    EXPECT_EQ(sprite->getReferenceCount(), 1u);
    sprite->release();
}

TEST_F(LegacyContainerTest, ReadDictionary) {
    struct Case {
        const char* source;
        bool ok;
        const char* expected;
    };
    // Unlike read_array, a successful read of an empty table writes null to the output. A function
    // value is dropped, yet its string key f is enough to get an empty dictionary instead of null.
    // The number key 7 is stored as the text "7".
    const Case cases[] = {
        {"{}", true, "null"},
        {"{[true] = 1}", true, "null"},
        {"{[false] = 1, f = print}", true, "{}"},
        {"{n = 2.5, d = {k = 'v'}, l = {4}}", true, "sorted:d,l,n"},
        {"{[7] = 'x'}", true, "{7='x'}"},
        {"5", false, "untouched"},
    };
    for (const Case& c : cases) {
        lua_settop(L, 0);
        const int index = push_lua(c.source);
        __Dictionary* sentinel = __Dictionary::create();
        __Dictionary* dictionary = sentinel;
        EXPECT_EQ(read_dictionary(L, index, &dictionary), c.ok) << c.source;
        EXPECT_EQ(lua_gettop(L), index) << c.source;
        // Null is told apart before show is called, which would print it as "object".
        std::string got = dictionary == sentinel ? "untouched" : dictionary ? show(dictionary) : "null";
        // With three entries the text would depend on the order of iteration, so this case looks
        // up each key instead and skips the comparison below.
        if (std::string(c.expected).rfind("sorted:", 0) == 0) {
            ASSERT_NE(dictionary, nullptr);
            EXPECT_EQ(dictionary->count(), 3u);
            EXPECT_EQ(show(dictionary->objectForKey("n")), "d2.500000");
            EXPECT_EQ(show(dictionary->objectForKey("d")), "{k='v'}");
            EXPECT_EQ(show(dictionary->objectForKey("l")), "[d4.000000]");
            continue;
        }
        EXPECT_EQ(got, c.expected) << c.source;
    }
}

TEST_F(LegacyContainerTest, PushArrayOfMixedElements) {
    push_array(L, nullptr);
    EXPECT_EQ(lua_gettop(L), 1);
    lua_settop(L, 0);

    TestSprite* sprite = new TestSprite;
    TestGLNode* unnamed = new TestGLNode;
    __Array* nested = __Array::create();
    nested->addObject(engine::__Integer::create(4));
    __Array* array = __Array::create();
    array->addObject(sprite);
    array->addObject(engine::__String::create("x"));
    array->addObject(nested);
    array->addObject(unnamed);
    array->addObject(engine::__Bool::create(true));
    // Adding the array to itself also makes it hold a reference to itself, which removeAllObjects
    // breaks further down so that the array can be freed.
    array->addObject(array);  // an array holding itself is left out of its own table
    const unsigned before = sprite->getReferenceCount();

    push_array(L, array);
    ASSERT_EQ(lua_gettop(L), 1);
    // Six elements went in. The array itself and the node, whose class is not recorded, are left
    // out without a gap, so sprite, 'x', nested table and true remain.
    EXPECT_EQ(lua_objlen(L, 1), 4u);
    lua_rawgeti(L, 1, 1);
    EXPECT_EQ(metatable_name(-1), "cc.Sprite");
    lua_pop(L, 1);
    // The push takes one reference to the sprite for Lua. The skipped node gets none: its 2 are
    // the creator's and the array's.
    EXPECT_EQ(sprite->getReferenceCount(), before + 1);
    EXPECT_EQ(unnamed->getReferenceCount(), 2u);

    array->removeAllObjects();
    unnamed->release();
    sprite->release();  // the push's own reference
    sprite->release();
}

TEST_F(LegacyContainerTest, PushDictionary) {
    __Dictionary* inner = __Dictionary::create();
    inner->setObject(engine::__String::create("v"), "k");
    __Dictionary* dictionary = __Dictionary::create();
    // 2.5 and 0.5 are exact in binary, so the pushed numbers can be compared for equality.
    dictionary->setObject(engine::__Double::create(2.5), "n");
    dictionary->setObject(inner, "d");
    dictionary->setObject(engine::__Float::create(0.5f), "f");
    push_dictionary(L, dictionary);
    ASSERT_EQ(lua_gettop(L), 1);
    lua_getfield(L, 1, "n");
    EXPECT_EQ(lua_tonumber(L, -1), 2.5);
    lua_getfield(L, 1, "f");
    EXPECT_EQ(lua_tonumber(L, -1), 0.5);
    lua_getfield(L, 1, "d");
    lua_getfield(L, -1, "k");
    EXPECT_STREQ(lua_tostring(L, -1), "v");
    lua_settop(L, 0);
    push_dictionary(L, nullptr);
    EXPECT_TRUE(lua_istable(L, 1));
}

TEST_F(LegacyContainerTest, ArgumentsAsArray) {
    TestSprite* sprite = new TestSprite;
    TestBox box;
    lua_pushstring(L, "self");
    lua_pushnumber(L, -3.7);
    lua_pushstring(L, "a");
    push_object(L, "cc.Sprite", sprite);
    lua_pushboolean(L, 1);
    __Array* array = nullptr;
    // The "self" in slot 1 is passed over and the result starts with slot 2. Here -3.7 becomes an
    // __Integer of -3, where read_array would give a __Double, and the boolean in slot 5 leaves no
    // element.
    EXPECT_TRUE(read_args_as_array(L, 4, &array));
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(show(array), "[i-3,'a',sprite]");

    push_object(L, "cc.AABB", &box);
    lua_pushnumber(L, 1);
    __Array* stopped = nullptr;
    EXPECT_FALSE(read_args_as_array(L, 6, &stopped));
    EXPECT_EQ(lua_gettop(L), 7);
    lua_getglobal(L, "io");
    lua_getfield(L, -1, "stdout");
    // Removes the io table from under stdout, so that the stack holds eight values, as checked
    // below.
    lua_remove(L, -2);
    EXPECT_FALSE(read_args_as_array(L, 7, &stopped));
    ASSERT_NE(stopped, nullptr);
    // A failed read still hands out the elements gathered before it stopped.
    EXPECT_EQ(show(stopped), "[i-3,'a',sprite]");

    __Array* none = nullptr;
    EXPECT_FALSE(read_args_as_array(L, 0, &none));
    EXPECT_EQ(none, nullptr);
    EXPECT_FALSE(read_args_as_array(nullptr, 2, &none));
    EXPECT_EQ(lua_gettop(L), 8);
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    sprite->release();
}

TEST_F(LegacyContainerTest, RayCastPushesTheShapeAsItsObject) {
    TestShape* shape = new TestShape;
    engine::PhysicsRayCastInfo info;
    info.shape = shape;
    info.fraction = 0.5f;
    push_physics_raycast_info(L, info);
    ASSERT_EQ(lua_gettop(L), 1);
    // The static type of info.shape is PhysicsShape, while the object is a TestShape. The shape
    // stays on the stack, which is harmless because the next lookup uses the absolute index 1.
    lua_getfield(L, 1, "shape");
    EXPECT_EQ(metatable_name(-1), "cc.PhysicsShape");
    lua_getfield(L, 1, "fraction");
    EXPECT_EQ(lua_tonumber(L, -1), 0.5);
    shape->release();
}

}  // namespace
