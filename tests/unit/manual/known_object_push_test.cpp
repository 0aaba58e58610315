// A push of an object Lua already knows takes its user datum from a cache; these
// cases change, between two pushes, what that cache depends on, and expect what
// the full push gives.
#include <functional>
#include <new>

#include "registry_fixture.h"

namespace {

// A step that runs `chunk` with the first datum (stack slot 1) as its argument.
std::function<void(lua_State*, engine::Ref*)> run_on_datum(const char* chunk) {
    // Only the pointer is captured, so `chunk` has to outlive the step; the callers pass literals.
    return [chunk](lua_State* L, engine::Ref*) {
        ASSERT_EQ(luaL_loadstring(L, chunk), 0);
        lua_pushvalue(L, 1);
        // A failed assertion leaves this lambda only, not the test. The error message then stays
        // on the stack, and the caller's check for two slots stops the case.
        ASSERT_EQ(lua_pcall(L, 1, 0, 0), 0) << lua_tostring(L, -1);
    };
}

class KnownObjectPushTest : public RegistryTest {
protected:
    // The value-root entry of `object` is the value at `index`.
    bool rooted_as(engine::Ref* object, int index) {
        // The table and the entry lie on top of the stack during the comparison, so a negative
        // index has to reach two slots deeper: -1 becomes -3.
        lua_getfield(L, LUA_REGISTRYINDEX, "tolua_value_root");
        lua_pushlightuserdata(L, object);
        lua_rawget(L, -2);
        const bool same = lua_rawequal(L, -1, index < 0 ? index - 2 : index);
        lua_pop(L, 2);
        return same;
    }
};

// Each case pushes an object twice, changes something and pushes it twice more, so slots 1 and 2
// hold the datum before the change and 3 and 4 the one after it.
TEST_F(KnownObjectPushTest, WhatHappensBetweenTwoPushes) {
    enum Kind { kNode, kSprite, kGLNode };
    using Step = std::function<void(lua_State*, engine::Ref*)>;
    const Step nothing = [](lua_State*, engine::Ref*) {};
    // The expected `type` can differ from the pushed name: a TestNode pushed as "cc.Ref" gets the
    // class recorded for its C++ type, "cc.Node".
    struct Case {
        const char* what;
        Kind kind;
        const char* name;  // the caller's type name of the first pushes
        Step between;
        const char* again;  // the caller's type name of the later pushes
        bool sameDatum;
        const char* type;  // the class of the later datum
    };
    // A push keeps a datum's class if that is more derived than the one it would give, and
    // replaces it otherwise. A node cast to "cc.Sprite" stays a "cc.Sprite", while a sprite cast
    // to "cc.GLNode" beside it goes back to "cc.Sprite". An unrecorded class goes by the caller's
    // name: "cc.Sprite" replaces "cc.GLNode", but the base "cc.Node" does not. Only a drop and a
    // new box table lead to a new datum.
    const Case cases[] = {
        {"nothing", kNode, "cc.Ref", nothing, "cc.Ref", true, "cc.Node"},
        {"root entry removed", kNode, "cc.Ref", [](lua_State* L, engine::Ref* o) { tolua_value_root_remove(L, o); },
         "cc.Ref", true, "cc.Node"},
        {"root entry replaced", kNode, "cc.Ref",
         [](lua_State* L, engine::Ref* o) {
             // The string is taken off the stack as the new root entry, so the step ends with the
             // two slots it began with.
             lua_pushstring(L, "other");
             tolua_value_root_add(L, o);
         },
         "cc.Ref", true, "cc.Node"},
        {"cast to a class beside its own", kSprite, "cc.Ref", run_on_datum("tolua.cast(..., 'cc.GLNode')"), "cc.Ref",
         true, "cc.Sprite"},
        {"cast to a derived class", kNode, "cc.Ref", run_on_datum("tolua.cast(..., 'cc.Sprite')"), "cc.Ref", true,
         "cc.Sprite"},
        {"native cast to a class beside its own, checked", kSprite, "cc.Ref",
         [](lua_State* L, engine::Ref* o) {
             // Pushing the known address under another class changes the metatable of the existing
             // datum, which slot 1 shows as well; popping this copy does not undo it.
             tolua_pushusertype(L, o, "cc.GLNode");
             toluafix_check_metatable(L, -1);
             lua_pop(L, 1);
         },
         "cc.Ref", true, "cc.Sprite"},
        {"a script gives the datum a metatable of its own", kNode, "cc.Ref",
         run_on_datum("debug.setmetatable(..., {})"), "cc.Ref", true, "cc.Node"},
        {"a script gives the datum a derived class's metatable", kNode, "cc.Ref",
         run_on_datum("debug.setmetatable(..., debug.getregistry()['cc.Sprite'])"), "cc.Ref", true, "cc.Sprite"},
        {"type map names another class", kNode, "cc.Ref",
         [](lua_State*, engine::Ref*) { lua_type_by_cpp_type[typeid(TestNode).name()] = "cc.Sprite"; }, "cc.Ref",
         true, "cc.Sprite"},
        {"type map entry erased (the default is a base)", kNode, "cc.Ref",
         [](lua_State*, engine::Ref*) { lua_type_by_cpp_type.erase(typeid(TestNode).name()); }, "cc.Ref", true,
         "cc.Node"},
        {"dropped", kNode, "cc.Ref", [](lua_State* L, engine::Ref* o) { toluafix_drop_object(L, o->_luaID); },
         "cc.Ref", false, "cc.Node"},
        {"class declared again over another box table", kNode, "cc.Ref",
         [](lua_State* L, engine::Ref*) {
             // Each tolua_beginmodule leaves a table on the stack for its tolua_endmodule to take
             // off, and the last pop removes the globals pushed here. Unbalanced, the step would
             // shift the slots compared later.
             lua_pushvalue(L, LUA_GLOBALSINDEX);
             tolua_module(L, nullptr, 0);
             tolua_beginmodule(L, nullptr);
             tolua_beginmodule(L, "cc");
             declare_lua_class(L, "Node", "cc.Node", "cc.AABB", typeid(TestNode).name(), true);
             tolua_endmodule(L);
             tolua_endmodule(L);
             lua_pop(L, 1);
         },
         "cc.Ref", false, "cc.Node"},
        {"unrecorded class, pushed under the same name", kGLNode, "cc.GLNode", nothing, "cc.GLNode", true,
         "cc.GLNode"},
        {"unrecorded class, pushed under a class beside it", kGLNode, "cc.GLNode", nothing, "cc.Sprite", true,
         "cc.Sprite"},
        {"unrecorded class, pushed under its base", kGLNode, "cc.GLNode", nothing, "cc.Node", true, "cc.GLNode"},
    };
    for (const Case& c : cases) {
        // The type map belongs to the process and outlives a state. Two cases change or erase the
        // entry of TestNode, which would otherwise leak into the cases after them.
        lua_close(L);
        L = open_registry_state();  // it records the classes again
        TestNode* node = c.kind == kSprite ? new TestSprite : c.kind == kGLNode ? new TestGLNode : new TestNode;
        engine::Ref* object = node;
        push_object(L, c.name, node);
        push_object(L, c.name, node);  // the second push is the one that caches
        c.between(L, object);
        // The checks below use absolute slots, so a step must leave exactly the first two data
        // behind.
        ASSERT_EQ(lua_gettop(L), 2) << c.what;
        push_object(L, c.again, node);
        ASSERT_EQ(lua_gettop(L), 3) << c.what;
        EXPECT_EQ(lua_rawequal(L, 1, 3) == 1, c.sameDatum) << c.what;
        EXPECT_EQ(metatable_name(3), c.type) << c.what;
        EXPECT_TRUE(rooted_as(object, 3)) << c.what;
        // A push after the change must renew the object's root entry, not add a second one.
        EXPECT_EQ(registry_count("tolua_value_root"), 1) << c.what;
        push_object(L, c.again, node);
        EXPECT_TRUE(lua_rawequal(L, 3, 4)) << c.what << ": pushes after the change agree";
        EXPECT_EQ(metatable_name(4), c.type) << c.what;
        toluafix_drop_object(L, object->_luaID);
        object->release();
    }
}

// The number of a dropped object's datum is free to be taken again; the object
// keeps it, and its next push must see past whatever took it.
TEST_F(KnownObjectPushTest, ANumberTakenAgainAfterADropNeverPassesForTheDatum) {
    auto* other = new TestNode;  // of the same class: only the object tells the two datums apart
    const struct {
        const char* what;
        std::function<void(lua_State*)> take;
    } cases[] = {
        {"nothing", [](lua_State*) {}},
        {"a plain registry reference",
         [](lua_State* L) {
             // luaL_ref hands out freed registry numbers before new ones, which is how this string
             // can land on the number just given up.
             lua_pushliteral(L, "taken");
             luaL_ref(L, LUA_REGISTRYINDEX);
         }},
        {"another object's datum",
         [other](lua_State* L) {
             // Popping the datum does not give its number back, since the other object remains
             // known to the state.
             push_object(L, "cc.Node", other);
             lua_pop(L, 1);
         }},
    };
    for (const auto& c : cases) {
        lua_close(L);
        L = open_registry_state();
        auto* node = new TestNode;
        push_object(L, "cc.Node", node);
        push_object(L, "cc.Node", node);
        // A positive key shows that the second push did cache the datum; without that the case
        // would prove nothing.
        const int key = node->_scriptDatumKey;
        ASSERT_GT(key, 0) << c.what;
        ASSERT_EQ(toluafix_drop_object(L, node->_luaID), 0) << c.what;
        c.take(L);
        ASSERT_EQ(lua_gettop(L), 2) << c.what;

        push_object(L, "cc.Node", node);
        // Slot 1 still holds the old datum, so it cannot be collected and its address cannot be
        // used again by the new one. Unequal therefore really means a different datum.
        EXPECT_FALSE(lua_rawequal(L, 1, 3)) << c.what << ": the dropped datum stays dropped";
        EXPECT_EQ(metatable_name(3), "cc.Node") << c.what;
        TestNode* read = nullptr;
        // Reading the object back catches a datum with the right class but the wrong object, which
        // the metatable alone would not show.
        EXPECT_TRUE(read_object(L, 3, "cc.Node", &read)) << c.what;
        EXPECT_EQ(read, node) << c.what;
        push_object(L, "cc.Node", node);
        EXPECT_TRUE(lua_rawequal(L, 3, 4)) << c.what;
        push_object(L, "cc.Node", other);
        EXPECT_FALSE(lua_rawequal(L, 4, 5)) << c.what;
        toluafix_drop_object(L, node->_luaID);
        node->release();
    }
    other->release();
}

TEST_F(KnownObjectPushTest, ANewObjectAtAnUndroppedAddressTakesItsDatum) {
    // Both objects are built in this buffer to force the same address. They are ended by explicit
    // destructor calls, never by a last release, which would try to delete memory that is not on
    // the heap.
    alignas(TestSprite) unsigned char storage[sizeof(TestSprite)];
    auto* first = new (storage) TestNode;
    push_object(L, "cc.Node", first);
    push_object(L, "cc.Node", first);
    const int firstId = first->_luaID;
    first->~TestNode();  // no drop: no script engine was told

    auto* second = new (storage) TestSprite;
    // The template argument fixes the static type at TestNode, so "cc.Sprite" below can only come
    // from the object's actual type.
    push_object<TestNode>(L, "cc.Node", second);
    push_object<TestNode>(L, "cc.Node", second);
    EXPECT_TRUE(lua_rawequal(L, 1, 3)) << "the box table still held the address";
    EXPECT_TRUE(lua_rawequal(L, 3, 4));
    EXPECT_EQ(metatable_name(4), "cc.Sprite");
    EXPECT_TRUE(rooted_as(second, 4));
    EXPECT_EQ(toluafix_drop_object(L, second->_luaID), 0);
    // The old id no longer finds anything, as its datum has passed to the second object and was
    // dropped with it.
    EXPECT_EQ(toluafix_drop_object(L, firstId), -3) << "the datum went with the second object";
    second->~TestSprite();
}

TEST_F(KnownObjectPushTest, IdsPastTheSignedRangeStillGiveOneDatum) {
    auto* node = new TestNode;
    // As a signed 32-bit number this id is -2147483643, so code that takes only a positive
    // `_luaID` for a known object would miss it.
    node->_ID = 0x80000005u;
    push_object(L, "cc.Node", node);
    push_object(L, "cc.Node", node);
    EXPECT_LT(node->_luaID, 0);
    EXPECT_TRUE(lua_rawequal(L, 1, 2));
    EXPECT_EQ(registry_count("tolua_value_root"), 1);
    EXPECT_EQ(toluafix_drop_object(L, node->_luaID), 0);
    node->release();
}

// After 2^32 objects the id counter comes round: two live objects may share an id.
TEST_F(KnownObjectPushTest, ObjectsSharingAnIdKeepTheirOwnDatums) {
    auto* first = new TestNode;
    auto* second = new TestNode;
    second->_ID = first->_ID;
    // The pushes alternate, so `first` fills the odd slots and `second` the even ones. A cache
    // that went by the id alone would hand one object's datum to the other.
    for (int round = 0; round < 3; ++round) {
        push_object(L, "cc.Node", first);
        push_object(L, "cc.Node", second);
    }
    for (int index : {3, 5}) EXPECT_TRUE(lua_rawequal(L, 1, index));
    for (int index : {4, 6}) EXPECT_TRUE(lua_rawequal(L, 2, index));
    EXPECT_FALSE(lua_rawequal(L, 1, 2));
    first->release();
    second->release();
}

// States share the process and its objects; each keeps its own data, also a state
// opened where a closed one was.
TEST_F(KnownObjectPushTest, EachStateKeepsItsOwnDatums) {
    auto* node = new TestNode;
    lua_State* other = open_registry_state();
    push_object(L, "cc.Node", node);
    push_object(other, "cc.Node", node);
    push_object(other, "cc.Node", node);
    EXPECT_TRUE(lua_rawequal(other, 1, 2));
    // Closing this state must not disturb what `L` knows of the node, which the last push of the
    // test checks.
    lua_close(other);

    // Several rounds make it likelier that a new state gets the address of a closed one, where
    // data remembered for that address would be stale.
    for (int round = 0; round < 3; ++round) {
        lua_State* next = open_registry_state();
        // The thread occupies slot 1 of `next`, which also keeps it from being collected. It has
        // its own stack but shares the registry, so its push and that of `next` must give one
        // datum.
        lua_State* thread = lua_newthread(next);
        push_object(thread, "cc.Node", node);
        push_object(next, "cc.Node", node);
        // Values can move only between threads of one state; the datum from the thread lands in
        // slot 3, above the one in slot 2.
        lua_xmove(thread, next, 1);
        EXPECT_TRUE(lua_rawequal(next, 2, 3));
        TestNode* read = nullptr;
        EXPECT_TRUE(read_object(next, 3, "cc.Node", &read));
        EXPECT_EQ(read, node);
        lua_close(next);
    }

    push_object(L, "cc.Node", node);
    EXPECT_TRUE(lua_rawequal(L, 1, 2));
    EXPECT_EQ(metatable_name(2), "cc.Node");
    EXPECT_EQ(toluafix_drop_object(L, node->_luaID), 0);
    node->release();
}

}  // namespace
