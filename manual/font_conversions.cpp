/*
 * Converts font settings between Lua tables and the engine's two font structures. The readers
 * fetch one field at a time onto the stack, convert it and pop it again, so the stack is level
 * between fields. A table that lacks a key is still accepted, with a preset or the earlier value
 * standing in; only a null argument or a value that is no table makes a reader return false, with
 * the output untouched. The pushers write the same keys that the readers look up.
 */
#include "manual/font_conversions.h"

#include <tolua++.h>

#include "manual/record_conversions.h"
#include "manual/record_fields.h"
#include "manual/scalar_conversions.h"

namespace {

// The registry slot that keeps the last custom glyph text alive.
char g_customGlyphsAnchor;

// lua_tointeger of a number (or numeric string), else `otherwise`.
lua_Integer integer_or(lua_State* L, lua_Integer otherwise) {
    return lua_isnumber(L, -1) ? lua_tointeger(L, -1) : otherwise;
}

}  // namespace

bool read_ttf_config(lua_State* L, int index, engine::TTFConfig* out, const char*) {
    tolua_Error err;
    if (!L || !out || !tolua_istable(L, index, 0, &err)) return false;

    push_field(L, index, "fontFilePath");
    // lua_isstring also accepts numbers, so a path given as 12 is stored as the text "12". Any
    // other type clears what the caller had.
    if (lua_isstring(L, -1))
        out->fontFilePath = lua_tostring(L, -1);
    else
        out->fontFilePath.clear();
    lua_pop(L, 1);

    push_field(L, index, "fontSize");
    out->fontSize = static_cast<float>(integer_or(L, 0));
    lua_pop(L, 1);

    push_field(L, index, "glyphs");
    // A missing or non-numeric value gives 1; a number is cast to the enum with no range test.
    out->glyphs = static_cast<engine::GlyphCollection>(integer_or(L, 1));
    lua_pop(L, 1);

    // The text is anchored in the registry: a number converted to text, or a
    // string that __index produced, is held by no table once popped.
    push_field(L, index, "customGlyphs");
    if (lua_isstring(L, -1)) {
        // lua_tostring turns a number into a string in its stack slot, so the value anchored next
        // is the very string this pointer refers to.
        out->customGlyphs = lua_tostring(L, -1);
        lua_pushlightuserdata(L, &g_customGlyphsAnchor);
        // The key goes below the text, as lua_rawset wants key then value. It pops both, which is
        // why only the other branch pops by hand. The previous text loses its anchor here.
        lua_insert(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    } else {
        out->customGlyphs = "";
        lua_pop(L, 1);
    }

    push_field(L, index, "distanceFieldEnabled");
    // Only a real boolean true switches it on: 1 or the string "true" gives false.
    out->distanceFieldEnabled = lua_isboolean(L, -1) && lua_toboolean(L, -1);
    lua_pop(L, 1);

    push_field(L, index, "outlineSize");
    out->outlineSize = static_cast<int>(integer_or(L, 0));
    lua_pop(L, 1);
    return true;
}

void push_ttf_config(lua_State* L, const engine::TTFConfig& value) {
    if (!L) return;
    lua_createtable(L, 0, 0);
    set_text(L, "fontFilePath", value.fontFilePath.c_str());
    set_number(L, "fontSize", value.fontSize);
    set_number(L, "glyphs", static_cast<int>(value.glyphs));
    // A null pointer is written as an empty text, so the key is present either way.
    set_text(L, "customGlyphs", value.customGlyphs ? value.customGlyphs : "");
    set_boolean(L, "distanceFieldEnabled", value.distanceFieldEnabled);
    set_number(L, "outlineSize", value.outlineSize);
}

bool read_font_definition(lua_State* L, int index, engine::FontDefinition* out, const char*) {
    tolua_Error err;
    if (!L || !out || !tolua_istable(L, index, 0, &err)) return false;

    // These presets go in before any key is read, so a reused structure does not carry its old
    // values into keys that the table leaves out.
    out->_fontSize = 32;
    out->_alignment = engine::TextHAlignment::LEFT;
    out->_vertAlignment = engine::TextVAlignment::TOP;
    out->_shadow._shadowEnabled = false;
    out->_stroke._strokeEnabled = false;
    out->_fontFillColor = engine::Color3B::WHITE;

    push_field(L, index, "fontName");
    out->_fontName = lua_isnil(L, -1) ? "Arial" : read_text_or_empty(L, lua_gettop(L), "Arial");
    lua_pop(L, 1);

    push_field(L, index, "fontSize");
    // Only nil keeps the preset: 18.9 gives 18, and text that is no number reads as 0.
    if (!lua_isnil(L, -1)) out->_fontSize = truncate_to_int32(lua_tonumber(L, -1));
    lua_pop(L, 1);

    push_field(L, index, "fontAlignmentH");
    if (!lua_isnil(L, -1)) out->_alignment = static_cast<engine::TextHAlignment>(truncate_to_int32(lua_tonumber(L, -1)));
    lua_pop(L, 1);

    push_field(L, index, "fontAlignmentV");
    if (!lua_isnil(L, -1))
        out->_vertAlignment = static_cast<engine::TextVAlignment>(truncate_to_int32(lua_tonumber(L, -1)));
    lua_pop(L, 1);

    push_field(L, index, "fontFillColor");
    if (!lua_isnil(L, -1)) read_color3b(L, lua_gettop(L), &out->_fontFillColor);
    lua_pop(L, 1);

    push_field(L, index, "fontDimensions");
    if (!lua_isnil(L, -1)) read_size(L, lua_gettop(L), &out->_dimensions);
    lua_pop(L, 1);

    push_field(L, index, "shadowEnabled");
    // Remembered because the value is popped before the detail keys are read.
    const bool shadowGiven = !lua_isnil(L, -1);
    if (shadowGiven) read_boolean(L, -1, &out->_shadow._shadowEnabled);
    lua_pop(L, 1);
    // These defaults are set before the detail keys, so a key that is given overrides its default.
    if (out->_shadow._shadowEnabled) {
        out->_shadow._shadowOffset = engine::Size(5, 5);
        out->_shadow._shadowBlur = 1;
        out->_shadow._shadowOpacity = 1;
    }
    // The detail keys count whenever shadowEnabled is present, even as false: shadowEnabled =
    // false with shadowBlur = 3 stores a blur of 3 and leaves the shadow off. Without
    // shadowEnabled they are not looked at.
    if (shadowGiven) {
        push_field(L, index, "shadowOffset");
        if (!lua_isnil(L, -1)) read_size(L, lua_gettop(L), &out->_shadow._shadowOffset);
        lua_pop(L, 1);
        push_field(L, index, "shadowBlur");
        if (!lua_isnil(L, -1)) out->_shadow._shadowBlur = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        push_field(L, index, "shadowOpacity");
        if (!lua_isnil(L, -1)) out->_shadow._shadowOpacity = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }

    push_field(L, index, "strokeEnabled");
    if (!lua_isnil(L, -1)) read_boolean(L, -1, &out->_stroke._strokeEnabled);
    lua_pop(L, 1);
    // Unlike the shadow's, these keys are read only while the stroke is on. strokeEnabled = true
    // with strokeSize = 3 gives a blue stroke of size 3.
    if (out->_stroke._strokeEnabled) {
        out->_stroke._strokeSize = 1;
        out->_stroke._strokeColor = engine::Color3B::BLUE;
        push_field(L, index, "strokeColor");
        if (!lua_isnil(L, -1)) read_color3b(L, lua_gettop(L), &out->_stroke._strokeColor);
        lua_pop(L, 1);
        push_field(L, index, "strokeSize");
        if (!lua_isnil(L, -1)) out->_stroke._strokeSize = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    return true;
}

void push_font_definition(lua_State* L, const engine::FontDefinition& value) {
    if (!L) return;
    lua_createtable(L, 0, 0);
    set_text(L, "fontName", value._fontName.c_str());
    set_number(L, "fontSize", value._fontSize);
    set_number(L, "fontAlignmentH", static_cast<int>(value._alignment));
    set_number(L, "fontAlignmentV", static_cast<int>(value._vertAlignment));
    set_record(L, "fontFillColor", push_color3b, value._fontFillColor);
    set_record(L, "fontDimensions", push_size, value._dimensions);
    // Shadow and stroke details are written even when their flags are off.
    set_boolean(L, "shadowEnabled", value._shadow._shadowEnabled);
    set_record(L, "shadowOffset", push_size, value._shadow._shadowOffset);
    set_number(L, "shadowBlur", value._shadow._shadowBlur);
    set_number(L, "shadowOpacity", value._shadow._shadowOpacity);
    set_boolean(L, "strokeEnabled", value._stroke._strokeEnabled);
    set_record(L, "strokeColor", push_color3b, value._stroke._strokeColor);
    set_number(L, "strokeSize", value._stroke._strokeSize);
}
