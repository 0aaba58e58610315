/*
 * Calls small bound functions from Lua chunks and checks what the binding kit's argument checks
 * let through and which error texts they raise. `binding::bound` turns a body taking a `Checks`
 * into a Lua function; SetUp stores these in the global table `t`, next to the objects `node` and
 * `box`. `run` executes a chunk and hands back its error text and first result. The later tests
 * extend or declare classes in the same state and look at the effect through `run` as well.
 */
#include "manual/binding_kit.h"

#include <string>

#include "manual/bound_call.h"
#include "registry_fixture.h"

namespace {

using binding::Checks;

struct KitNode : TestNode {};

// Counts both `Guard` destructors and calls of `collect_box`; a test that reads it sets it to 0
// first.
int destroyed = 0;
struct Guard {
    ~Guard() { ++destroyed; }
};

// The count leaves out the first stack slot, which a colon call fills with `t`. So `t:exact(1)`
// counts 1, `t:exact()` counts 0 and `t.exact()`, with an empty stack, counts -1.
int exact(lua_State* L, Checks& check) {
    check.count("t.exact", 1);
    lua_pushstring(L, "ok");
    return 1;
}

// Counts 0 and 2 pass and are returned. The separate 2 is the number named in the error: one
// argument gives "1, was expecting 2", with a blank before the newline.
int one_of(lua_State* L, Checks& check) {
    lua_pushinteger(L, check.count_of("t.one_of", {0, 2}, 2, binding::kCountTextBlankBeforeNewline));
    return 1;
}

// Three arguments pass and come back as 3; four raise the caller's own format, filled in as
// "t.between takes 4, not 1".
int between(lua_State* L, Checks& check) {
    lua_pushinteger(L, check.count_between("t.between", 1, 3, 1, "%s takes %d, not %d"));
    return 1;
}

// No name is passed here: the format carries it and takes just the two counts.
int in_text(lua_State* L, Checks& check) {
    check.count_in_text("'in_text' function of T has %d, not %d\n", 1);
    return 0;
}

// wrong_count raises and does not come back, which is why no return follows it.
int overloads(lua_State* L, Checks& check) {
    if (check.argc() == 2) return 0;
    check.wrong_count("t.overloads", 2);
}

// The first argument must be an object of the named class. Nil, a missing argument, an object of
// another class and a userdata foreign to the bindings such as `io.stdout` raise the same "invalid
// 'self'" text.
int node_tag(lua_State* L, Checks& check) {
    lua_pushboolean(L, check.self<TestNode>("cc.Node", "t.node_tag") != nullptr);
    return 1;
}

// The list describes the arguments from slot 1 on and also ends them: a sixth argument is refused
// with "'[no object]' expected".
int typed(lua_State* L, Checks& check) {
    check.types("typed", {binding::is_object("cc.Node"), binding::is_number(), binding::is_string(),
                          binding::is_table(), binding::is_function()});
    return 0;
}

int tested_self(lua_State* L, Checks& check) {
    lua_pushboolean(L, check.tested_self<TestNode>("setShaderProgram") != nullptr);
    return 1;
}

// Raising a Lua error by a long jump straight from the check would skip the destructors of `guard`
// and `held`. The error must therefore wait until this body has unwound.
int unwinds(lua_State* L, Checks& check) {
    Guard guard;
    const std::string held(64, 'x');
    check.fail("fixed text");
}

// A recorded assert does not interrupt the body, which runs on to its return; the error is raised
// afterwards, with the recorded text in it.
int asserts(lua_State* L, Checks& check) {
    Guard guard;
    engine::bound_call_record_assert("inside");
    return 0;
}

int box_size(lua_State* L) {
    lua_pushnumber(L, static_cast<TestBox*>(tolua_tousertype(L, 1, nullptr))->size);
    return 1;
}

int set_box_size(lua_State* L) {
    static_cast<TestBox*>(tolua_tousertype(L, 1, nullptr))->size = static_cast<float>(lua_tonumber(L, 2));
    return 0;
}

// Deletes the box, so it may run only for boxes that Lua owns, never for the fixture's `box`
// member.
int collect_box(lua_State* L) {
    delete static_cast<TestBox*>(tolua_tousertype(L, 1, nullptr));
    ++destroyed;
    return 0;
}

class BindingKitTest : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        const binding::Function rows[] = {
            {"exact", binding::bound<exact>},     {"one_of", binding::bound<one_of>},
            {"between", binding::bound<between>}, {"overloads", binding::bound<overloads>},
            {"in_text", binding::bound<in_text>},
            {"node_tag", binding::bound<node_tag>}, {"typed", binding::bound<typed>},
            {"tested_self", binding::bound<tested_self>}, {"unwinds", binding::bound<unwinds>},
            {"asserts", binding::bound<asserts>},
        };
        lua_newtable(L);
        for (const binding::Function& row : rows) {
            lua_pushcfunction(L, row.function);
            lua_setfield(L, -2, row.name);
        }
        lua_setglobal(L, "t");
        node = new TestNode;
        push_object(L, "cc.Node", node);
        lua_setglobal(L, "node");
        push_object(L, "cc.AABB", &box);
        lua_setglobal(L, "box");
    }
    void TearDown() override {
        // The drop comes first because it needs the id stored in the node, and Lua must let go of
        // the object before the release may destroy it.
        toluafix_drop_object(L, node->_luaID);
        node->release();
        RegistryTest::TearDown();
    }

    // The error text of a chunk, or "" when it runs through; the first result
    // as text in `result`.
    std::string run(const std::string& chunk, std::string* result = nullptr) {
        // The added "return " makes the chunk an expression whose value can be fetched; a call
        // without results yields nil. Nil and booleans are spelled out because lua_tostring gives
        // a null pointer for them. The texts are copied before the stack is cleared, since Lua may
        // free its strings afterwards.
        std::string error;
        if (luaL_loadstring(L, ("return " + chunk).c_str()) || lua_pcall(L, 0, 1, 0))
            error = lua_tostring(L, -1);
        else if (result)
            *result = lua_isnil(L, -1) ? "nil" : lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false")
                                                                       : lua_tostring(L, -1);
        lua_settop(L, 0);
        return error;
    }

    TestNode* node = nullptr;
    TestBox box;
};

// One of `result` and `error` is null in each row, and a non-null `error` decides that the call
// must raise.
struct CallCase {
    const char* chunk;
    const char* result;  // the first result, when the call runs through
    const char* error;   // the end of the error text, when it raises
};

TEST_F(BindingKitTest, ChecksPassOrRaiseTheirTexts) {
    const CallCase cases[] = {
        {"t:exact(1)", "ok", nullptr},
        {"t:exact()", nullptr, "t.exact has wrong number of arguments: 0, was expecting 1\n"},
        {"t.exact()", nullptr, "t.exact has wrong number of arguments: -1, was expecting 1\n"},
        {"t:one_of()", "0", nullptr},
        {"t:one_of(1, 2)", "2", nullptr},
        {"t:one_of(1)", nullptr, "t.one_of has wrong number of arguments: 1, was expecting 2 \n"},
        {"t:between(1, 2, 3)", "3", nullptr},
        {"t:between(1, 2, 3, 4)", nullptr, "t.between takes 4, not 1"},
        {"t:in_text(1)", "nil", nullptr},
        {"t:in_text()", nullptr, "'in_text' function of T has 0, not 1\n"},
        {"t:overloads(1, 2)", "nil", nullptr},
        {"t:overloads(1)", nullptr, "t.overloads has wrong number of arguments: 1, was expecting 2\n"},
        {"t.node_tag(node)", "true", nullptr},
        {"t.node_tag(nil)", nullptr, "invalid 'self' in function 't.node_tag'"},
        {"t.node_tag(box)", nullptr, "invalid 'self' in function 't.node_tag'"},
        {"t.node_tag(io.stdout)", nullptr, "invalid 'self' in function 't.node_tag'"},
        {"t.node_tag()", nullptr, "invalid 'self' in function 't.node_tag'"},
        {"t.typed(node, 1, 's', {}, print)", "nil", nullptr},
        {"t.typed(node, 1, 's', {}, 2)", nullptr,
         "error in function 'typed'.\n     argument #5 is 'number'; '[not function]' expected.\n"},
        {"t.typed(io.stdout, 1, 's', {}, print)", nullptr,
         "error in function 'typed'.\n     argument #1 is '[undefined]'; 'cc.Node' expected.\n"},
        {"t.typed(node, 1, 's', {}, print, 0)", nullptr,
         "error in function 'typed'.\n     argument #6 is 'number'; '[no object]' expected.\n"},
        {"t.tested_self(node)", "true", nullptr},
        {"t.tested_self(nil)", nullptr, "invalid 'self' in function 'setShaderProgram'"},
        {"t.asserts()", nullptr, "ASSERT FAILED ON LUA EXECUTE: inside"},
    };
    for (const CallCase& c : cases) {
        std::string result;
        const std::string error = run(c.chunk, &result);
        if (c.error) {
            const std::string expected = c.error;
            // Must stop a too short text here: the subtraction below would wrap around and substr
            // would throw. Only the end is compared, so a position in front of the text does not
            // matter.
            ASSERT_GE(error.size(), expected.size()) << c.chunk << ": " << error;
            EXPECT_EQ(expected, error.substr(error.size() - expected.size())) << c.chunk;
        } else {
            EXPECT_EQ("", error) << c.chunk;
            EXPECT_EQ(c.result, result) << c.chunk;
        }
        // A raised error must leave the nesting depth at 0 just as a normal return does.
        EXPECT_EQ(0, engine::bound_call_detail::level.depth) << c.chunk << ": every entry left its bound call";
    }
}

TEST_F(BindingKitTest, AFailedCheckRaisesOnceTheBodyHasUnwound) {
    destroyed = 0;
    const std::string error = run("t.unwinds()");
    EXPECT_NE(std::string::npos, error.find("fixed text")) << error;
    EXPECT_EQ(1, destroyed);
    EXPECT_EQ(0, engine::bound_call_detail::level.depth);
    EXPECT_EQ(0, binding::bound<exact>(nullptr)) << "a null state gives no results";
}

TEST_F(BindingKitTest, ExtensionRowsReplaceByRawSetAndAMissingClassGetsNothing) {
    // `node` was pushed in SetUp, before these rows existed, and still finds them through its
    // class.
    binding::extend_class(L, "cc.Node", {{"exact", binding::bound<exact>}, {"tag", binding::bound<node_tag>}});
    binding::extend_class(L, "cc.Missing", {{"exact", binding::bound<exact>}});
    // Both calls leave the stack as it was, the one for the undeclared class too.
    EXPECT_EQ(0, lua_gettop(L));
    std::string result;
    EXPECT_EQ("", run("node:tag()", &result));
    EXPECT_EQ("true", result);
    EXPECT_EQ("", run("node:exact(1)", &result));
    EXPECT_EQ("ok", result);
    EXPECT_EQ("", run("tostring(cc.Missing)", &result));
    EXPECT_EQ("nil", result);
}

TEST_F(BindingKitTest, ADeclaredClassHasItsFunctionsAndItsTypeNames) {
    // The class is declared into the table on top of the stack, here the globals, and that table
    // is left for the caller to pop.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    binding::declare_class(L, {"Kit", "Kit", "cc.Node", typeid(KitNode).name(), true},
                           {{"exact", binding::bound<exact>}});
    lua_pop(L, 1);
    std::string result;
    EXPECT_EQ("", run("Kit:exact(1)", &result));
    EXPECT_EQ("ok", result);
    const std::string* recorded = lua_type_by_cpp_type.lookup(typeid(KitNode));
    // A type without a record gives a null pointer, so this must hold before the name is read.
    ASSERT_NE(nullptr, recorded);
    EXPECT_EQ("Kit", *recorded);
}

TEST_F(BindingKitTest, APropertyReadsAndAssignsAsAFieldAndACollectorDestroysOnce) {
    binding::extend_class_properties(L, "cc.AABB", {{"size", box_size, set_box_size}});
    binding::set_class_collector(L, "cc.AABB", collect_box);
    binding::set_class_collector(L, "cc.Missing", collect_box);
    EXPECT_EQ(0, lua_gettop(L));
    std::string result;
    // An assignment is a statement and cannot follow the "return " that `run` adds, hence the
    // function called on the spot.
    EXPECT_EQ("", run("(function() box.size = 3; return box.size end)()", &result));
    EXPECT_EQ("3", result);
    EXPECT_EQ(3.0f, box.size);

    destroyed = 0;
    // This box is on the heap and registered for collection, so Lua becomes its owner. Once the
    // stack is cleared nothing refers to it; the second collection shows that the collector does
    // not run for it again.
    tolua_pushusertype(L, new TestBox, "cc.AABB");
    tolua_register_gc(L, lua_gettop(L));
    lua_settop(L, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_EQ(1, destroyed);
}

}  // namespace
