/*
 * Gives cc.Label its two ways to create a TrueType label under one Lua name. with_font_file is the
 * entry: it asks is_text_form whether the arguments fit the text form, and otherwise hands the
 * call on to with_configuration, which checks the count itself and reads a TTFConfig.
 */
#include <string>

#include "engine/core/Label.h"
#include "manual/binding_kit.h"
#include "manual/engine/core_extras_registrations.h"
#include "manual/font_conversions.h"
#include "manual/record_conversions.h"
#include "manual/scalar_conversions.h"

using namespace engine;
using binding::Checks;

namespace {

// createWithTTF(configuration, text[, alignment[, maxLineWidth]]).
int with_configuration(lua_State* L, Checks& check) {
    const int argc = check.count_between("cc.Label:createWithTTF", 2, 4, 2, binding::kCountTextBlankAfterNewline);
    TTFConfig config;
    if (!read_ttf_config(L, 2, &config)) return 0;
    std::string text;
    if (!read_std_string(L, 3, &text)) return 0;
    // Position 4 is the third argument, hence the test against 3. A left-out alignment becomes 1
    // and a left-out width 0.
    const auto alignment = argc >= 3 ? truncate_to_int32(tolua_tonumber(L, 4, 0)) : 1;
    const int maxLineWidth = argc >= 4 ? truncate_to_int32(tolua_tonumber(L, 5, 0)) : 0;
    push_object(L, "cc.Label",
                Label::createWithTTF(config, text, static_cast<TextHAlignment>(alignment), maxLineWidth));
    return 1;
}

// Answers without raising, so that a mismatch can still turn out to be the other form. Text, font
// file and size must be there; the flag 1 marks the three that may be absent. A configuration
// table at position 2 is no string, which settles it.
bool is_text_form(lua_State* L, int argc) {
    tolua_Error err;
    const int top = lua_gettop(L);
    const bool fits = tolua_isusertable(L, 1, "cc.Label", 0, &err) && argc >= 3 && argc <= 6 &&
                      tolua_isstring(L, 2, 0, &err) && tolua_isstring(L, 3, 0, &err) &&
                      tolua_isnumber(L, 4, 0, &err) && tolua_istable(L, 5, 1, &err) &&
                      tolua_isnumber(L, 6, 1, &err) && tolua_isnumber(L, 7, 1, &err);
    lua_settop(L, top);
    return fits;
}

// A nil becomes an empty string, since std::string cannot be built from a null pointer. Passing
// the length keeps zero bytes inside the text.
std::string text_or_empty(lua_State* L, int index) {
    std::size_t length = 0;
    const char* text = lua_isnil(L, index) ? nullptr : lua_tolstring(L, index, &length);
    return text ? std::string(text, length) : std::string();
}

// createWithTTF(text, fontFile, fontSize[, dimensions[, hAlignment[, vAlignment]]]);
// any other call is the configuration form.
int with_font_file(lua_State* L, Checks& check) {
    const int argc = check.argc();
    if (!is_text_form(L, argc)) return with_configuration(L, check);
    const std::string text = text_or_empty(L, 2);
    const std::string font = text_or_empty(L, 3);
    const auto size = static_cast<float>(tolua_tonumber(L, 4, 0));
    Size dimensions = Size::ZERO;
    // Without a table the dimensions stay at Size::ZERO, and absent alignments read as 0 below.
    if (lua_istable(L, 5)) read_size(L, 5, &dimensions);
    const auto horizontal = static_cast<TextHAlignment>(truncate_to_int32(tolua_tonumber(L, 6, 0)));
    const auto vertical = static_cast<TextVAlignment>(truncate_to_int32(tolua_tonumber(L, 7, 0)));
    push_object(L, "cc.Label", Label::createWithTTF(text, font, size, dimensions, horizontal, vertical));
    return 1;
}

}  // namespace

// Both forms are set under the one name; the second, which falls back to the first, stays.
void register_label_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Label", {
        {"createWithTTF", binding::bound<with_configuration>},
        {"createWithTTF", binding::bound<with_font_file>},
    });
}
