/*
 * Checks what module registration adds to a state: tables under cc, preload entries for the socket
 * modules, and two maps from class names and native types to Lua type names.
 * register_script_modules must run on the state before the maps are read, and it has to return
 * with the caller's stack unchanged.
 */
#include "engine/extension/TableView.h"
#include "engine/ui/ScrollView.h"
#include "manual/builder/CCBProxy.h"
#include "manual/lua_type_names.h"
#include "manual/module_registration.h"
#include "manual/spine/LuaSkeletonAnimation.h"
#include "manual/studio/CustomGUIReader.h"
#include "stack_fixture.h"

TEST_F(StackTest, ModuleRegistrationLeavesTheStackAsItFoundIt) {
    // Two known values below the call show that registration neither removes nor reorders what the
    // caller had.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_pushstring(L, "marker");
    EXPECT_EQ(register_script_modules(L), 1);
    ASSERT_EQ(lua_gettop(L), 2);
    EXPECT_TRUE(lua_rawequal(L, 1, LUA_GLOBALSINDEX));
    EXPECT_STREQ(lua_tostring(L, 2), "marker");
    for (const char* name : {"SimpleAudioEngine", "WebSocket", "XMLHttpRequest", "Downloader"})
        run((std::string("assert(type(cc.") + name + ") == 'table', '" + name + "')").c_str());
    run("assert(type(package.preload['socket.core']) == 'function')");
    run("assert(type(package.preload['mime.core']) == 'function')");
}

TEST_F(StackTest, ModuleRegistrationSkipsAGlobalThatIsNoTable) {
    // Replaces the "_G" entry while the real global table stays in use, so scripts still run.
    // Registration finds a number there, adds nothing and still answers 1.
    run("_G._G = 42");
    EXPECT_EQ(register_script_modules(L), 1);
    EXPECT_EQ(lua_gettop(L), 0);
    run("assert(cc.SimpleAudioEngine == nil and cc.WebSocket == nil and ccui == nil)");
    run("assert(package.preload['socket.core'] == nil)");
}

TEST_F(StackTest, TypeNameMapsAfterStartUp) {
    register_script_modules(L);
    const struct {
        const char* className;
        const char* luaType;
    } byClassName[] = {
        {"ScrollView", "cc.ScrollView"},      {"TMXLayer", "ccexp.TMXLayer"},
        {"TMXTiledMap", "ccexp.TMXTiledMap"},
        {"SkeletonAnimation", "sp.SkeletonAnimation"}, {"CustomGUIReader", "ccs.CustomGUIReader"},
        {"SimpleAudioEngine", "cc.SimpleAudioEngine"}, {"Node", "cc.Node"},
    };
    for (const auto& entry : byClassName) {
        // The presence check comes first because operator[] would insert an empty entry for a
        // missing name.
        ASSERT_EQ(lua_type_by_class_name.count(entry.className), 1u) << entry.className;
        EXPECT_EQ(lua_type_by_class_name[entry.className], entry.luaType);
    }
    // These names must have no entry by class name. CCBProxy is still found by its native type
    // further down, so the two maps do not hold the same set.
    for (const char* absent : {"GLNode", "CCBProxy", "WebSocket", "XMLHttpRequest", "CCPoint", "CCString"})
        EXPECT_EQ(lua_type_by_class_name.count(absent), 0u) << absent;
    // The extension's "ScrollView" came after the ui one, which keeps its native-type entry.
    EXPECT_EQ(lua_type_by_cpp_type[typeid(engine::ui::ScrollView).name()], "ccui.ScrollView");
    EXPECT_EQ(lua_type_by_cpp_type[typeid(engine::extension::ScrollView).name()], "cc.ScrollView");
    EXPECT_EQ(lua_type_by_cpp_type[typeid(CCBProxy).name()], "cc.CCBProxy");
    // The native key is the Lua-side subclass, while the Lua type it leads to is the same one that
    // the class name "SkeletonAnimation" gives.
    EXPECT_EQ(lua_type_by_cpp_type[typeid(LuaSkeletonAnimation).name()], "sp.SkeletonAnimation");
    EXPECT_EQ(lua_type_by_cpp_type[typeid(studio::CustomGUIReader).name()], "ccs.CustomGUIReader");
}
