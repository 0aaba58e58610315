/*
 * Moves a layout parameter's margin between C++ and a Lua table with the fields left, top, right
 * and bottom. Setting reads the fields inside a protected call and converts them afterwards;
 * getting builds a new table, so changing that table does not change the margin.
 */
#include <cstring>

#include "engine/ui/LayoutParameter.h"
#include "manual/binding_kit.h"
#include "manual/ui/ui_bindings.h"

namespace {

using engine::ui::LayoutParameter;
using engine::ui::Margin;

// This order is shared: read_sides returns its results in it, setMargin picks them by position,
// and getMargin lines its values up with it.
constexpr const char* kSides[] = {"left", "top", "right", "bottom"};

// Reads the four sides of the table at 1 with Lua's table read, so metamethods
// apply; run as its own protected call, since they may raise.
int read_sides(lua_State* L) {
    for (const char* side : kSides) lua_getfield(L, 1, side);
    return 4;
}

int setMargin(lua_State* L, binding::Checks& check) {
    check.count_in_text("'setMargin' function of LayoutParameter has wrong number of arguments: %d, was expecting %d\n",
                        1);
    auto* parameter = check.self<LayoutParameter>("ccui.LayoutParameter", "ccui.LayoutParameter:setMargin");
    // The margin at 2 is the call's only argument, so read_sides finds it at 1.
    lua_pushcfunction(L, read_sides);
    lua_pushvalue(L, 2);
    // Success leaves four values and failure one message. The reads below need all four, so the
    // failing branch must not fall through to them.
    if (lua_pcall(L, 1, 4, 0) != 0) {
        char text[160];
        const char* message = lua_tostring(L, -1);
        // Copies at most 159 bytes and adds no terminator to a longer message, hence the zero set
        // in the last byte.
        std::strncpy(text, message ? message : "setMargin: the margin is unreadable", sizeof text - 1);
        text[sizeof text - 1] = '\0';
        check.fail(text);
    }
    // A missing side, or one that is no number, is 0.
    const Margin margin(static_cast<float>(lua_tonumber(L, -4)), static_cast<float>(lua_tonumber(L, -3)),
                        static_cast<float>(lua_tonumber(L, -2)), static_cast<float>(lua_tonumber(L, -1)));
    lua_pop(L, 4);
    parameter->setMargin(margin);
    return 0;
}

int getMargin(lua_State* L, binding::Checks& check) {
    check.count_in_text("'getMargin' function of LayoutParameter has wrong number of arguments: %d, was expecting %d\n",
                        0);
    auto* parameter = check.self<LayoutParameter>("ccui.LayoutParameter", "ccui.LayoutParameter:getMargin");
    const Margin margin = parameter->getMargin();
    const float values[] = {margin.left, margin.top, margin.right, margin.bottom};
    lua_createtable(L, 0, 4);
    for (int i = 0; i < 4; ++i) {
        lua_pushnumber(L, values[i]);
        lua_setfield(L, -2, kSides[i]);
    }
    return 1;
}

}  // namespace

int layout_parameter_setMargin(lua_State* L) { return binding::bound<setMargin>(L); }
int layout_parameter_getMargin(lua_State* L) { return binding::bound<getMargin>(L); }
