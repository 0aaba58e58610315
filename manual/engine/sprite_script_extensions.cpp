/*
 * Adds hand-written Lua functions to cc.Sprite and cc.SpriteBatchNode. Arguments start at stack
 * index 2, because index 1 holds self or, for create, whatever the function was called on. The
 * member functions check self, then the argument count, and only then read values and call the
 * engine. create has no self to check and instead picks an engine overload from the count and the
 * argument types.
 */
#include <string>

#include "engine/core/PolygonInfo.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteBatchNode.h"
#include "manual/binding_kit.h"
#include "manual/engine/blend_func_extensions.h"
#include "manual/engine/core_extras_registrations.h"
#include "manual/record_conversions.h"
#include "manual/scalar_conversions.h"

using namespace engine;
using binding::Checks;
using binding::kCountTextBlankBeforeNewline;

namespace {

// The polygon at `index`; a value that is no polygon, nil included, raises `failure`.
const PolygonInfo& polygon_argument(lua_State* L, Checks& check, int index, const char* failure) {
    PolygonInfo* info = nullptr;
    if (!read_object(L, index, "cc.PolygonInfo", &info) || !info) check.fail(failure);
    return *info;
}

int init_with_polygon(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Sprite:initWithPolygon";
    Sprite* sprite = check.self<Sprite>("cc.Sprite", name);
    check.count(name, 1, kCountTextBlankBeforeNewline);
    const PolygonInfo& info =
        polygon_argument(L, check, 2, "invalid arguments in function 'lua_engine_Sprite_initWithPolygon'");
    lua_pushboolean(L, sprite->initWithPolygon(info));
    return 1;
}

int set_polygon_info(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Sprite:setPolygonInfo";
    Sprite* sprite = check.self<Sprite>("cc.Sprite", name);
    check.count(name, 1, kCountTextBlankBeforeNewline);
    sprite->setPolygonInfo(
        polygon_argument(L, check, 2, "invalid arguments in function 'lua_engine_Sprite_setPolygonInfo'"));
    // Cutting the stack down to index 1 makes self the result, so a script can chain further calls
    // on the sprite.
    lua_settop(L, 1);
    return 1;
}

// The forms in order: a file name, nothing, a polygon, a file name and a rectangle.
Sprite* create_sprite(lua_State* L, Checks& check) {
    const int argc = check.argc();
    std::string file;
    // A single argument is tried as a file name first. If that read fails, control passes the
    // empty form and reaches the polygon test below.
    if (argc == 1 && read_std_string(L, 2, &file)) return Sprite::create(file);
    if (argc == 0) return Sprite::create();
    PolygonInfo* info = nullptr;
    if (argc == 1 && read_object(L, 2, "cc.PolygonInfo", &info) && info) return Sprite::create(*info);
    Rect rect;
    if (argc == 2 && read_std_string(L, 2, &file) && read_rect(L, 3, &rect)) return Sprite::create(file, rect);
    // Reached for a count of three or more, and also for one or two arguments whose types fit no
    // form.
    check.wrong_count("cc.Sprite:create", 2, "%s has wrong number of arguments: %d, was expecting %d");
}

int create(lua_State* L, Checks& check) {
    Sprite* sprite = create_sprite(L, check);
    push_object(L, "cc.Sprite", sprite);
    return 1;
}

int get_descendants(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.SpriteBatchNode:getDescendants";
    SpriteBatchNode* batch = check.self<SpriteBatchNode>("cc.SpriteBatchNode", name);
    check.count(name, 0, kCountTextBlankBeforeNewline);
    lua_newtable(L);
    int next = 0;
    for (Sprite* sprite : batch->getDescendants()) {
        // A null entry is skipped without advancing next, so the table has no holes: sprites A,
        // null, B become indices 1 and 2.
        if (!sprite) continue;
        push_object(L, "cc.Sprite", sprite);
        lua_rawseti(L, -2, ++next);
    }
    return 1;
}

}  // namespace

// The functions defined here go through bound, which supplies their Checks argument. setBlendFunc
// is entered directly.
void register_sprite_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Sprite", {
        {"setBlendFunc", sprite_set_blend_func},
        {"initWithPolygon", binding::bound<init_with_polygon>},
        {"setPolygonInfo", binding::bound<set_polygon_info>},
        {"create", binding::bound<create>},
    });
}

void register_sprite_batch_node_extensions(lua_State* L) {
    binding::extend_class(L, "cc.SpriteBatchNode", {
        {"getDescendants", binding::bound<get_descendants>},
        {"setBlendFunc", sprite_batch_node_set_blend_func},
    });
}
