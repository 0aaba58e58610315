/*
 * Checks how engine vectors and maps cross into Lua tables, and how lists of objects come back
 * from a table or from call arguments. Each test creates its nodes through make, which notes them
 * in a shared list, and teardown uses that list to undo both the Lua record and the creation
 * reference. The pushes lean on the class tree that the base fixture declares, where TestGLNode is
 * the one class whose type is not recorded.
 */
#include "engine/base/Map.h"
#include "engine/base/Vector.h"
#include "registry_fixture.h"

namespace {

class ObjectContainersTest : public RegistryTest {
protected:
    // The id is read from the object, so the drop precedes the release that may destroy it. The
    // base teardown closes L and therefore runs last.
    void TearDown() override {
        for (engine::Ref* object : made) {
            toluafix_drop_object(L, object->_luaID);
            object->release();
        }
        RegistryTest::TearDown();
    }
    template <class T>
    T* make() {
        T* object = new T;
        made.push_back(object);
        return object;
    }
    std::vector<engine::Ref*> made;
};

TEST_F(ObjectContainersTest, VectorPushLeavesOutUnrecordedElementsDensely) {
    engine::Vector<TestNode*> children;
    TestNode* sprite = make<TestSprite>();
    TestNode* node = make<TestNode>();
    children.pushBack(sprite);
    // The element without a recorded type leaves no hole: node is third in the vector but lands at
    // table index 2.
    children.pushBack(make<TestGLNode>());
    children.pushBack(node);
    push_object_vector(L, children);
    ASSERT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(lua_objlen(L, 1), 2u);
    lua_rawgeti(L, 1, 1);
    EXPECT_EQ(metatable_name(-1), "cc.Sprite");
    lua_rawgeti(L, 1, 2);
    TestNode* second = nullptr;
    // Stack index 3, because the table is at 1 and the first element fetched is at 2.
    ASSERT_TRUE(read_object(L, 3, "cc.Node", &second));
    EXPECT_EQ(second, node);

    lua_settop(L, 0);
    push_object_vector(L, engine::Vector<TestNode*>());
    EXPECT_EQ(lua_objlen(L, 1), 0u);
}

TEST_F(ObjectContainersTest, MapPushKeepsKeysOfRecordedValues) {
    engine::Map<std::string, TestNode*> bones;
    bones.insert("hand", make<TestSprite>());
    bones.insert("ghost", make<TestGLNode>());
    push_object_map(L, bones);
    lua_getfield(L, 1, "hand");
    EXPECT_EQ(metatable_name(-1), "cc.Sprite");
    lua_getfield(L, 1, "ghost");
    EXPECT_TRUE(lua_isnil(L, -1));
}

TEST_F(ObjectContainersTest, VectorReadTakesEveryEngineObjectAndRetainsIt) {
    TestNode* sprite = make<TestSprite>();
    TestNode* node = make<TestNode>();
    lua_createtable(L, 3, 0);
    push_object(L, "cc.Node", sprite);
    lua_rawseti(L, 1, 1);
    lua_pushstring(L, "skipped");
    lua_rawseti(L, 1, 2);
    push_object(L, "cc.Node", node);
    lua_rawseti(L, 1, 3);

    engine::Vector<TestNode*> out;
    EXPECT_TRUE(read_object_vector(L, 1, "cc.Node", &out));
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out.at(0), sprite);
    EXPECT_EQ(out.at(1), node);
    // One reference dates from creation and one belongs to out.
    EXPECT_EQ(sprite->getReferenceCount(), 2u);
    EXPECT_EQ(lua_gettop(L), 1);

    lua_pushnumber(L, 4);
    EXPECT_FALSE(read_object_vector(L, 2, "cc.Node", &out));
    // A table with only a string key has no list part. The read succeeds and leaves the two
    // earlier elements in out.
    lua_newtable(L);
    lua_pushstring(L, "v");
    lua_setfield(L, -2, "key");
    EXPECT_TRUE(read_object_vector(L, 3, "cc.Node", &out));
    EXPECT_EQ(out.size(), 2);
}

// Another class's user datum, a user datum of no class and a dead object are
// not objects of the list's class: they are skipped, never read as one.
TEST_F(ObjectContainersTest, ListsSkipWhatIsNoLiveObjectOfTheirClass) {
    TestNode* node = make<TestNode>();
    TestNode* dead = make<TestNode>();
    TestBox box;
    // Arguments start at stack index 2. With the nil at 1 and five values after it, the top is 6
    // and arguments is 5.
    lua_pushnil(L);  // the class table's place
    push_object(L, "cc.Node", node);
    push_object(L, "cc.AABB", &box);
    lua_getglobal(L, "io");
    lua_getfield(L, -1, "stdout");
    lua_remove(L, -2);
    push_object(L, "cc.Node", dead);
    toluafix_drop_object(L, dead->_luaID);  // as the engine drops an object it destroys
    lua_pushnumber(L, 5);
    const int arguments = lua_gettop(L) - 1;
    lua_createtable(L, arguments, 0);
    // The same five values go into the table, so both readers face identical input and must each
    // keep only node.
    for (int i = 1; i <= arguments; ++i) {
        lua_pushvalue(L, i + 1);
        lua_rawseti(L, -2, i);
    }
    const int table = lua_gettop(L);

    engine::Vector<TestNode*> fromTable;
    EXPECT_TRUE(read_object_vector(L, table, "cc.Node", &fromTable));
    engine::Vector<TestNode*> fromArguments;
    EXPECT_TRUE(read_args_as_object_vector(L, arguments, "cc.Node", &fromArguments));
    for (const auto* out : {&fromTable, &fromArguments}) {
        ASSERT_EQ(out->size(), 1);
        EXPECT_EQ(out->at(0), node);
    }
    EXPECT_EQ(lua_gettop(L), table);
    // An empty argument list is a failure, unlike the table without list elements above.
    EXPECT_FALSE(read_args_as_object_vector(L, 0, "cc.Node", &fromArguments));
}

}  // namespace
