/*
 * Pins down the bookkeeping that ties engine objects and Lua functions to ids in the Lua registry.
 * A push records an object under its id and type name and roots one user datum for it; a drop
 * removes those records, so a user datum Lua still holds reads as null. Later tests cover function
 * handlers, argument checks and the value root. Stack indices are absolute in many places, so an
 * added push or pop shifts what the following lines look at.
 */
#include <new>

#include "registry_fixture.h"

namespace {

TEST_F(RegistryTest, OneObjectHasOneRootedUserDatumAndKeepsItsFirstTypeName) {
    auto* node = new TestNode;
    push_object(L, "cc.Node", node);
    push_object(L, "cc.Ref", node);
    ASSERT_EQ(lua_gettop(L), 2);
    // The second push asks for cc.Ref but gets the user datum made for cc.Node, so the root table
    // still has one entry.
    EXPECT_TRUE(lua_rawequal(L, 1, 2));
    EXPECT_EQ(registry_count("tolua_value_root"), 1);
    EXPECT_EQ(node->_luaID, static_cast<int>(node->_ID));

    lua_getfield(L, LUA_REGISTRYINDEX, "toluafix_refid_type_mapping");
    lua_rawgeti(L, -1, node->_luaID);
    EXPECT_STREQ(lua_tostring(L, -1), "cc.Node");
    lua_settop(L, 0);

    // The drop reads the id from the node and so has to come before the release.
    EXPECT_EQ(toluafix_drop_object(L, node->_luaID), 0);
    node->release();
}

TEST_F(RegistryTest, AnObjectIsPushedUnderItsRecordedDynamicType) {
    TestNode* sprite = new TestSprite;
    push_object(L, "cc.Node", sprite);
    EXPECT_EQ(metatable_name(-1), "cc.Sprite");
    push_object(L, "cc.Node", sprite);
    EXPECT_EQ(metatable_name(-1), "cc.Sprite");

    auto* glNode = new TestGLNode;  // not recorded: the caller's name is used
    push_object(L, "cc.GLNode", glNode);
    EXPECT_EQ(metatable_name(-1), "cc.GLNode");

    // A null object yields null and not the fallback name, while an unrecorded class yields the
    // very pointer that was passed in.
    EXPECT_EQ(lua_type_name_of<TestNode>(nullptr, "cc.Node"), nullptr);
    const char* fallback = "cc.Node";
    EXPECT_EQ(lua_type_name_of<TestNode>(glNode, fallback), fallback);

    // The casts give both list elements one type; without them the braced list has no common type
    // to deduce.
    for (engine::Ref* object : {static_cast<engine::Ref*>(sprite), static_cast<engine::Ref*>(glNode)}) {
        toluafix_drop_object(L, object->_luaID);
        object->release();
    }
}

TEST_F(RegistryTest, RootedPushKeepsTheMoreDerivedClass) {
    TestSprite sprite;
    tolua_push_usertype_rooted(L, &sprite, "cc.Node", 0);
    // The second push names the more derived class and relabels the existing user datum, so slot 1
    // now also reads as cc.Sprite.
    tolua_push_usertype_rooted(L, &sprite, "cc.Sprite", 1);
    EXPECT_TRUE(lua_rawequal(L, 1, 2));
    EXPECT_EQ(metatable_name(1), "cc.Sprite");
    EXPECT_EQ(registry_count("tolua_value_root"), 1);

    // The user datum stays alive through its stack slots after the root entry is gone, so the next
    // push can find it again with its derived class.
    tolua_value_root_remove(L, &sprite);
    tolua_push_usertype_rooted(L, &sprite, "cc.Node", 1);
    EXPECT_EQ(metatable_name(-1), "cc.Sprite");
    EXPECT_EQ(registry_count("tolua_value_root"), 0) << "a push as a base class leaves the root alone";

    const int top = lua_gettop(L);
    tolua_push_usertype_rooted(L, &sprite, "cc.Undeclared", 1);
    EXPECT_EQ(lua_gettop(L), top) << "an undeclared type pushes nothing";
}

TEST_F(RegistryTest, DroppedObjectReadsAsNullAndItsAddressCanBeReused) {
    // Placing both nodes in one buffer guarantees that the second has the address of the first,
    // which separate heap allocations would not.
    alignas(TestNode) unsigned char storage[sizeof(TestNode)];
    auto* first = new (storage) TestNode;
    push_object(L, "cc.Node", first);
    EXPECT_EQ(toluafix_drop_object(L, first->_luaID), 0);
    EXPECT_EQ(registry_count("tolua_value_root"), 0);
    EXPECT_EQ(registry_count("toluafix_refid_ptr_mapping"), 0);
    EXPECT_EQ(registry_count("toluafix_refid_type_mapping"), 0);
    // Starting from a non-null pointer proves that the read writes null, and it reports success
    // while doing so.
    TestNode* read = first;
    EXPECT_TRUE(read_object(L, 1, "cc.Node", &read));
    EXPECT_EQ(read, nullptr);
    first->~TestNode();

    auto* second = new (storage) TestNode;
    push_object(L, "cc.Node", second);
    // Slot 1 still holds the stale user datum for this address. The new object must get its own,
    // or old Lua references would come back to life.
    EXPECT_FALSE(lua_rawequal(L, 1, 2));
    EXPECT_TRUE(read_object(L, 2, "cc.Node", &read));
    EXPECT_EQ(read, second);
    EXPECT_EQ(toluafix_drop_object(L, second->_luaID), 0);
    second->~TestNode();
}

TEST_F(RegistryTest, DropResultsForIdsWithoutRecords) {
    // The codes tell the cases apart: -1 for id 0, -2 for an id without a record, and -3 below for
    // a recorded object that has no user datum.
    EXPECT_EQ(toluafix_drop_object(L, 0), -1);
    EXPECT_EQ(toluafix_drop_object(L, 987654), -2);
    EXPECT_EQ(lua_gettop(L), 0);

    auto* node = new TestGLNode;  // a push under an undeclared name records the object but boxes nothing
    push_object(L, "cc.Undeclared", node);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(toluafix_drop_object(L, node->_luaID), -3);
    EXPECT_EQ(lua_gettop(L), 0);
    node->release();
}

TEST_F(RegistryTest, NullObjectPushesOneNil) {
    // The template argument is spelled out because T cannot be deduced from nullptr.
    push_object<TestNode>(L, "cc.Node", nullptr);
    ASSERT_EQ(lua_gettop(L), 1);
    EXPECT_TRUE(lua_isnil(L, 1));
    int luaId = 0;
    // The call reports -1 yet still pushes a nil, which brings the stack to two values.
    EXPECT_EQ(toluafix_push_object(L, 1, &luaId, nullptr, "cc.Node"), -1);
    EXPECT_EQ(lua_gettop(L), 2);
}

TEST_F(RegistryTest, HandlerIdsCountUpAndAreNeverReused) {
    luaL_dostring(L, "return function() return 7 end");
    lua_pushnumber(L, 3);
    const int first = toluafix_store_function(L, 1, 0);
    const int second = toluafix_store_function(L, 1, 0);
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(toluafix_store_function(L, 2, 0), 0) << "a number stores nothing";
    toluafix_drop_function(L, first);
    // Index -2 is the function again, below the number. With first = n and second = n + 1, the new
    // id is n + 2 although n has been dropped.
    EXPECT_EQ(toluafix_store_function(L, -2, 0), second + 1);

    toluafix_push_function(L, first);
    EXPECT_TRUE(lua_isnil(L, -1));
    toluafix_push_function(L, second);
    lua_call(L, 0, 1);
    EXPECT_EQ(lua_tointeger(L, -1), 7);
    // The four values are the original function, the number, the nil for the dropped id and the
    // call result 7.
    EXPECT_EQ(lua_gettop(L), 4);
}

TEST_F(RegistryTest, FunctionCheckFillsTheErrorRecord) {
    tolua_Error err{};
    lua_pushnumber(L, 1);
    // Index 2 is absent at this point; the function pushed below then fills it and the same check
    // passes.
    EXPECT_EQ(toluafix_check_function(L, 2, "", 0, &err), 0);
    EXPECT_EQ(err.index, 2);
    EXPECT_STREQ(err.type, "[not function]");
    lua_pushcfunction(L, [](lua_State*) { return 0; });
    EXPECT_EQ(toluafix_check_function(L, 2, "", 0, &err), 1);
}

// Object reads: what passes for which declared type, and that a failure leaves the output.
TEST_F(RegistryTest, ObjectReadTable) {
    auto* node = new TestNode;
    auto* sprite = new TestSprite;
    TestNode sentinel_storage_dummy;
    // An address no case pushes, so an output still equal to it shows that a failed read wrote
    // nothing.
    TestNode* const sentinel = &sentinel_storage_dummy;

    struct Case {
        const char* what;
        // Runs on an empty stack, so the value it pushes is at index 1.
        std::function<void()> push;
        const char* type;
        bool ok;
        TestNode* expected;  // what the output holds afterwards
    };
    const Case cases[] = {
        {"nil", [&] { lua_pushnil(L); }, "cc.Node", true, nullptr},
        {"a number", [&] { lua_pushnumber(L, 5); }, "cc.Node", false, sentinel},
        {"a string", [&] { lua_pushstring(L, "node"); }, "cc.Node", false, sentinel},
        {"base for derived", [&] { push_object(L, "cc.Node", node); }, "cc.Sprite", false, sentinel},
        {"derived for base", [&] { push_object(L, "cc.Node", sprite); }, "cc.Node", true, sprite},
        {"derived for root", [&] { push_object(L, "cc.Node", sprite); }, "cc.Ref", true, sprite},
        {"undeclared type, object", [&] { push_object(L, "cc.Node", node); }, "std::vector<std::string>*", false,
         sentinel},
        {"undeclared type, nil", [&] { lua_pushnil(L); }, "std::vector<std::string>*", true, nullptr},
    };
    for (const Case& c : cases) {
        lua_settop(L, 0);
        c.push();
        TestNode* out = sentinel;
        EXPECT_EQ(read_object(L, 1, c.type, &out), c.ok) << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
        EXPECT_EQ(lua_gettop(L), 1) << c.what;
    }

    lua_settop(L, 0);
    TestNode* out = sentinel;
    EXPECT_FALSE(read_object(L, 1, "cc.Node", &out)) << "one past the top";
    EXPECT_EQ(out, sentinel);

    // Index 1 now holds nil and index 2 is past the top. The last argument decides only whether an
    // absent value passes; an explicit nil is accepted even with 0.
    lua_pushnil(L);
    EXPECT_TRUE(is_usertype_arg(L, 2, "cc.Node", 1)) << "absent allowed";
    EXPECT_FALSE(is_usertype_arg(L, 2, "cc.Node", 0)) << "absent not allowed";
    EXPECT_TRUE(is_usertype_arg(L, 1, "cc.Node", 0)) << "nil";

    for (engine::Ref* object : {static_cast<engine::Ref*>(node), static_cast<engine::Ref*>(sprite)}) {
        toluafix_drop_object(L, object->_luaID);
        object->release();
    }
}

TEST_F(RegistryTest, ValueRootHoldsWhatIsOnTop) {
    int anchor = 0;
    lua_pushstring(L, "kept");
    tolua_value_root_add(L, &anchor);
    // Adding takes the value off the stack.
    EXPECT_EQ(lua_gettop(L), 0);
    lua_getfield(L, LUA_REGISTRYINDEX, "tolua_value_root");
    // The entry is keyed by the address as light userdata, so the lookup needs the same pointer
    // and not a name.
    lua_pushlightuserdata(L, &anchor);
    lua_rawget(L, -2);
    EXPECT_STREQ(lua_tostring(L, -1), "kept");
}

}  // namespace
