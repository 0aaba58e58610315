// cc.Sprite3D: setBlendFunc with two factors and the creators that load a
// model in the background and hand it to a Lua function.
#include <memory>
#include <string>

#include <lua.hpp>

#include "engine/3d/Sprite3D.h"
#include "manual/3d/3d_extensions.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/lua_engine.h"
#include "manual/one_shot_handler.h"

using binding::bound;
using binding::Checks;
using engine::Sprite3D;

namespace {

constexpr char kClass[] = "cc.Sprite3D";

int setBlendFactors(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Sprite3D:setBlendFunc";
    Sprite3D* sprite = check.self<Sprite3D>(kClass, name);
    int source = 0;
    int destination = 0;
    if (!read_int32(L, 2, &source, name) || !read_int32(L, 3, &destination, name)) return 0;
    sprite->setBlendFunc({static_cast<unsigned int>(source), static_cast<unsigned int>(destination)});
    lua_settop(L, 1);
    return 1;
}

// Two factors on a sprite; every other call goes whole to the generated
// setBlendFunc (upvalue 1), which takes a table. Holds nothing that unwinds.
int setBlendFunc(lua_State* L) {
    const int argc = lua_gettop(L) - 1;
    if (argc == 2 && is_usertype_arg(L, 1, kClass, 0)) return binding::run_bound(L, setBlendFactors);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// The function at `index`, run once with the loaded sprite (nil when the
// model did not load) and released then.
Sprite3D::AsyncCallback loaded_callback(lua_State* L, int index) {
    auto handler = std::make_shared<OneShotHandler>(toluafix_store_function(L, index, 0));
    return [handler](Sprite3D* sprite, void*) {
        engine::LuaEngine::getInstance()->getStack()->pushObjectValue(sprite, kClass);
        handler->run(1);
    };
}

int createAsync(lua_State* L, Checks& check) {
    std::string model;
    std::string texture;
    if (check.argc() == 3 && read_std_string(L, 2, &model) && read_std_string(L, 3, &texture))
        Sprite3D::createAsync(model, texture, loaded_callback(L, 4), nullptr);
    else if (check.argc() == 2 && read_std_string(L, 2, &model))
        Sprite3D::createAsync(model, loaded_callback(L, 3), nullptr);
    else
        check.wrong_count("cc.Sprite3D:createAsync", 3, "%s has wrong number of arguments: %d, was expecting %d");
    lua_settop(L, 1);
    return 1;
}

}  // namespace

void register_sprite3d_extensions(lua_State* L) {
    lua_pushstring(L, kClass);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, "setBlendFunc");
        lua_pushstring(L, "setBlendFunc");
        lua_rawget(L, -3);
        lua_pushcclosure(L, setBlendFunc, 1);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
    binding::extend_class(L, kClass, {{"createAsync", bound<createAsync>}});
}
