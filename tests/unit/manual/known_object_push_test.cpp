// A push of an object Lua already knows takes its user datum from a cache; these
// cases change, between two pushes, what that cache depends on, and expect what
// the full push gives.
#include <functional>
#include <new>

#include "registry_fixture.h"

namespace {

class KnownObjectPushTest : public RegistryTest {
protected:
    // The value-root entry of `object` is the value at `index`.
    bool rooted_as(engine::Ref* object, int index) {
        lua_getfield(L, LUA_REGISTRYINDEX, "tolua_value_root");
        lua_pushlightuserdata(L, object);
        lua_rawget(L, -2);
        const bool same = lua_rawequal(L, -1, index < 0 ? index - 2 : index);
        lua_pop(L, 2);
        return same;
    }
};

TEST_F(KnownObjectPushTest, WhatHappensBetweenTwoPushes) {
    struct Case {
        const char* what;
        bool sprite;  // the object is a TestSprite, else a TestNode
        std::function<void(lua_State*, engine::Ref*)> between;
        bool sameDatum;
        const char* type;  // the class of the second datum
    };
    const Case cases[] = {
        {"nothing", false, [](lua_State*, engine::Ref*) {}, true, "cc.Node"},
        {"root entry removed", false, [](lua_State* L, engine::Ref* o) { tolua_value_root_remove(L, o); }, true,
         "cc.Node"},
        {"root entry replaced",
         false,
         [](lua_State* L, engine::Ref* o) {
             lua_pushstring(L, "other");
             tolua_value_root_add(L, o);
         },
         true, "cc.Node"},
        {"cast to a class beside its own",
         true,
         [](lua_State* L, engine::Ref* o) {
             tolua_pushusertype(L, o, "cc.GLNode");
             lua_pop(L, 1);
         },
         true, "cc.Sprite"},
        {"cast to a derived class",
         false,
         [](lua_State* L, engine::Ref* o) {
             tolua_pushusertype(L, o, "cc.Sprite");
             lua_pop(L, 1);
         },
         true, "cc.Sprite"},
        {"type map names another class",
         false,
         [](lua_State*, engine::Ref*) { lua_type_by_cpp_type[typeid(TestNode).name()] = "cc.Sprite"; }, true,
         "cc.Sprite"},
        {"type map entry erased (the default is a base)", false,
         [](lua_State*, engine::Ref*) { lua_type_by_cpp_type.erase(typeid(TestNode).name()); }, true, "cc.Node"},
        {"dropped", false, [](lua_State* L, engine::Ref* o) { toluafix_drop_object(L, o->_luaID); }, false,
         "cc.Node"},
        {"class declared again over another box table",
         false,
         [](lua_State* L, engine::Ref*) {
             lua_pushvalue(L, LUA_GLOBALSINDEX);
             tolua_module(L, nullptr, 0);
             tolua_beginmodule(L, nullptr);
             tolua_beginmodule(L, "cc");
             declare_lua_class(L, "Node", "cc.Node", "cc.AABB", typeid(TestNode).name(), true);
             tolua_endmodule(L);
             tolua_endmodule(L);
             lua_pop(L, 1);
         },
         false, "cc.Node"},
    };
    for (const Case& c : cases) {
        lua_close(L);
        L = open_registry_state();  // it records the classes again
        engine::Ref* object = c.sprite ? static_cast<engine::Ref*>(new TestSprite) : new TestNode;
        TestNode* node = static_cast<TestNode*>(object);
        push_object(L, "cc.Ref", node);
        push_object(L, "cc.Ref", node);  // the second push is the one that caches
        c.between(L, object);
        ASSERT_EQ(lua_gettop(L), 2) << c.what;
        push_object(L, "cc.Ref", node);
        ASSERT_EQ(lua_gettop(L), 3) << c.what;
        EXPECT_EQ(lua_rawequal(L, 1, 3) == 1, c.sameDatum) << c.what;
        EXPECT_EQ(metatable_name(3), c.type) << c.what;
        EXPECT_TRUE(rooted_as(object, 3)) << c.what;
        EXPECT_EQ(registry_count("tolua_value_root"), 1) << c.what;
        push_object(L, "cc.Ref", node);
        EXPECT_TRUE(lua_rawequal(L, 3, 4)) << c.what << ": pushes after the change agree";
        toluafix_drop_object(L, object->_luaID);
        object->release();
    }
}

TEST_F(KnownObjectPushTest, ANewObjectAtAnUndroppedAddressTakesItsDatum) {
    alignas(TestSprite) unsigned char storage[sizeof(TestSprite)];
    auto* first = new (storage) TestNode;
    push_object(L, "cc.Node", first);
    push_object(L, "cc.Node", first);
    const int firstId = first->_luaID;
    first->~TestNode();  // no drop: no script engine was told

    auto* second = new (storage) TestSprite;
    push_object<TestNode>(L, "cc.Node", second);
    push_object<TestNode>(L, "cc.Node", second);
    EXPECT_TRUE(lua_rawequal(L, 1, 3)) << "the box table still held the address";
    EXPECT_TRUE(lua_rawequal(L, 3, 4));
    EXPECT_EQ(metatable_name(4), "cc.Sprite");
    EXPECT_TRUE(rooted_as(second, 4));
    EXPECT_EQ(toluafix_drop_object(L, second->_luaID), 0);
    EXPECT_EQ(toluafix_drop_object(L, firstId), -3) << "the datum went with the second object";
    second->~TestSprite();
}

TEST_F(KnownObjectPushTest, IdsPastTheSignedRangeStillGiveOneDatum) {
    auto* node = new TestNode;
    node->_ID = 0x80000005u;
    push_object(L, "cc.Node", node);
    push_object(L, "cc.Node", node);
    EXPECT_LT(node->_luaID, 0);
    EXPECT_TRUE(lua_rawequal(L, 1, 2));
    EXPECT_EQ(registry_count("tolua_value_root"), 1);
    EXPECT_EQ(toluafix_drop_object(L, node->_luaID), 0);
    node->release();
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
    lua_close(other);

    for (int round = 0; round < 3; ++round) {
        lua_State* next = open_registry_state();
        lua_State* thread = lua_newthread(next);
        push_object(thread, "cc.Node", node);
        push_object(next, "cc.Node", node);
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
