/*
 * Keeps the CCPoint, CCRect and CCSize constructors working in Lua by building engine values from
 * plain numbers. A call enters the form that takes numbers, and when its arguments do not fit, it
 * drops to the form without arguments, whose type check decides between a default value and an
 * error.
 */
#include "manual/deprecated/deprecated_registrations.h"

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "manual/binding_kit.h"
#include "manual/record_conversions.h"

using binding::Checks;
using binding::is_class;
using binding::is_number;

namespace {

float float_at(lua_State* L, int index) { return static_cast<float>(tolua_tonumber(L, index, 0)); }

// The no-argument forms raise; the numbers forms that replaced them hand them
// every call they do not take.
int new_point(lua_State* L, Checks& check) {
    check.types("new", {is_class("CCPoint")});
    push_vec2(L, engine::Vec2());
    return 1;
}

int new_point_of(lua_State* L, Checks& check) {
    // CCPoint(3, 4) is accepted and reads 3 and 4 from positions 2 and 3, because the class itself
    // is at position 1. CCPoint() and CCPoint(3) both fall through.
    if (!check.accepts({is_class("CCPoint"), is_number(), is_number()})) return new_point(L, check);
    push_vec2(L, engine::Vec2(float_at(L, 2), float_at(L, 3)));
    return 1;
}

int new_rect(lua_State* L, Checks& check) {
    check.types("new", {is_class("CCRect")});
    push_rect(L, engine::Rect());
    return 1;
}

int new_rect_of(lua_State* L, Checks& check) {
    if (!check.accepts({is_class("CCRect"), is_number(), is_number(), is_number(), is_number()}))
        return new_rect(L, check);
    push_rect(L, engine::Rect(float_at(L, 2), float_at(L, 3), float_at(L, 4), float_at(L, 5)));
    return 1;
}

int new_size(lua_State* L, Checks& check) {
    check.types("new", {is_class("CCSize")});
    push_size(L, engine::Size());
    return 1;
}

int new_size_of(lua_State* L, Checks& check) {
    if (!check.accepts({is_class("CCSize"), is_number(), is_number()})) return new_size(L, check);
    push_size(L, engine::Size(float_at(L, 2), float_at(L, 3)));
    return 1;
}

// Frees the Vec2 behind a collected userdata. An absent argument gives null, and deleting null
// does nothing.
int collect_point(lua_State* L) {
    delete static_cast<engine::Vec2*>(tolua_tousertype(L, 1, nullptr));
    return 0;
}

// One constructor serves all three spellings, so Class:new(), Class:new_local() and Class() behave
// alike.
void declare_value_class(lua_State* L, const char* name, lua_CFunction constructor,
                         lua_CFunction collector = nullptr) {
    binding::declare_class(L, {name, name, "", "", false, collector},
                           {{"new", constructor}, {"new_local", constructor}, {".call", constructor}});
}

}  // namespace

void register_ccpoint_type(lua_State* L) {
    declare_value_class(L, "CCPoint", binding::bound<new_point_of>, collect_point);
}

void register_ccrect_type(lua_State* L) { declare_value_class(L, "CCRect", binding::bound<new_rect_of>); }

void register_ccsize_type(lua_State* L) { declare_value_class(L, "CCSize", binding::bound<new_size_of>); }
