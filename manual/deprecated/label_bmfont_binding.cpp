/*
 * Declares the class LabelBMFont in the Lua module cc and passes its calls on to the engine's
 * label. A method gets self and then its argument count through Checks; the count leaves self out,
 * so argument n stands at position n + 1. The read_* conversions come next, and the engine is
 * called once they have succeeded. An argument that cannot be read ends the call with no effect
 * and no result, except in create and setBlendFunc, which report it through Checks.
 */
#include "manual/deprecated/deprecated_registrations.h"

#include <string>
#include <typeinfo>

#include "engine/core/LabelBMFont.h"
#include "engine/core/Sprite.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"

using binding::Checks;
using engine::LabelBMFont;

namespace {

constexpr char kType[] = "cc.LabelBMFont";
constexpr char kCreateText[] = "%s has wrong number of arguments: %d, was expecting %d";
constexpr const char* kCountText = binding::kCountTextBlankBeforeNewline;

// Self of `name`, then exactly `expected` arguments.
LabelBMFont* self(Checks& check, const char* name, int expected) {
    // The type is tested before the count, so a call on a wrong object is reported as such even if
    // its count is wrong too. Functions with optional arguments call check.self directly, because
    // this helper accepts one exact count.
    auto* label = check.self<LabelBMFont>(kType, name);
    check.count(name, expected, kCountText);
    return label;
}

// The arguments of initWithString from position 2: text, font file, then optionally width, alignment, offset.
struct StringArguments {
    std::string text;
    std::string fntFile;
    // These defaults stand in for optional arguments that were not passed; the reader leaves them
    // untouched then.
    double width = 0;
    int alignment = 0;
    engine::Vec2 imageOffset = engine::Vec2::ZERO;
};

// The caller must have made sure of at least two arguments. With count 3, the text, font file and
// width are read from positions 2 to 4, and the last line returns true at 3 < 5 without looking at
// the offset.
bool read_string_arguments(lua_State* L, int count, StringArguments* out) {
    if (!read_std_string(L, 2, &out->text) || !read_std_string(L, 3, &out->fntFile)) return false;
    if (count >= 3 && !read_number(L, 4, &out->width)) return false;
    if (count >= 4 && !read_int32(L, 5, &out->alignment)) return false;
    return count < 5 || read_vec2(L, 6, &out->imageOffset);
}

int new_label(lua_State* L, Checks& check) {
    check.count("cc.LabelBMFont:new", 0, kCountText);
    auto* label = new LabelBMFont();
    // Hands the reference from new to the engine's autorelease pool, so nothing here has to
    // release it. The label is merely constructed; its text and font come from a later
    // initWithString.
    label->autorelease();
    push_object(L, kType, label);
    return 1;
}

int create(lua_State* L, Checks& check) {
    // A single argument is refused, because a text without its font file fits neither form; the
    // lone 2 is the count the message gives as expected.
    const int count = check.count_of("cc.LabelBMFont:create", {0, 2, 3, 4, 5}, 2, kCreateText);
    if (count == 0) {
        push_object(L, kType, LabelBMFont::create());
        return 1;
    }
    StringArguments args;
    // Values that cannot be read are reported as a wrong count. No return follows, so this relies
    // on wrong_count not coming back.
    if (!read_string_arguments(L, count, &args)) check.wrong_count("cc.LabelBMFont:create", 2, kCreateText);
    push_object(L, kType,
                LabelBMFont::create(args.text, args.fntFile, static_cast<float>(args.width),
                                    static_cast<engine::TextHAlignment>(args.alignment), args.imageOffset));
    return 1;
}

int initWithString(lua_State* L, Checks& check) {
    auto* label = check.self<LabelBMFont>(kType, "cc.LabelBMFont:initWithString");
    const int count = check.count_between("cc.LabelBMFont:initWithString", 2, 5, 2, kCountText);
    StringArguments args;
    // A failed read gives the script no value, which it sees as nil; true or false is the answer
    // of the engine's initWithString.
    if (!read_string_arguments(L, count, &args)) return 0;
    lua_pushboolean(L, label->initWithString(args.text, args.fntFile, static_cast<float>(args.width),
                                             static_cast<engine::TextHAlignment>(args.alignment), args.imageOffset));
    return 1;
}

int setLineBreakWithoutSpace(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelBMFont:setLineBreakWithoutSpace", 1);
    bool flag;
    // flag has no value until read_boolean succeeds, so the setter has to stay under this
    // condition.
    if (read_boolean(L, 2, &flag)) label->setLineBreakWithoutSpace(flag);
    return 0;
}

int getBlendFunc(lua_State* L, Checks& check) {
    push_blend_func(L, self(check, "cc.LabelBMFont:getBlendFunc", 0)->getBlendFunc());
    return 1;
}

int isOpacityModifyRGB(lua_State* L, Checks& check) {
    lua_pushboolean(L, self(check, "cc.LabelBMFont:isOpacityModifyRGB", 0)->isOpacityModifyRGB());
    return 1;
}

int getLetter(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelBMFont:getLetter", 1);
    int index;
    if (!read_int32(L, 2, &index)) return 0;
    push_object(L, "cc.Sprite", label->getLetter(index));
    return 1;
}

int getString(lua_State* L, Checks& check) {
    lua_pushstring(L, self(check, "cc.LabelBMFont:getString", 0)->getString().c_str());
    return 1;
}

int setBlendFunc(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelBMFont:setBlendFunc", 1);
    engine::BlendFunc blend;
    // The other setters do nothing on an unreadable argument, but this one reports an error and
    // relies on fail not returning, as blend was not filled.
    if (!read_blend_func(L, 2, &blend)) check.fail("invalid arguments in function 'lua_engine_LabelBMFont_setBlendFunc'");
    label->setBlendFunc(blend);
    return 0;
}

int setString(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelBMFont:setString", 1);
    std::string text;
    if (read_std_string(L, 2, &text)) label->setString(text);
    return 0;
}

int setOpacityModifyRGB(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelBMFont:setOpacityModifyRGB", 1);
    bool flag;
    if (read_boolean(L, 2, &flag)) label->setOpacityModifyRGB(flag);
    return 0;
}

int getFntFile(lua_State* L, Checks& check) {
    lua_pushstring(L, self(check, "cc.LabelBMFont:getFntFile", 0)->getFntFile().c_str());
    return 1;
}

int setFntFile(lua_State* L, Checks& check) {
    auto* label = check.self<LabelBMFont>(kType, "cc.LabelBMFont:setFntFile");
    const int count = check.count_of("cc.LabelBMFont:setFntFile", {1, 2}, 1, kCountText);
    std::string fntFile;
    engine::Vec2 offset = engine::Vec2::ZERO;
    // Both values are read before the label changes, so a bad offset leaves the font file as it
    // was. Without an offset argument zero is passed, not the label's current offset.
    if (!read_std_string(L, 2, &fntFile) || (count == 2 && !read_vec2(L, 3, &offset))) return 0;
    label->setFntFile(fntFile, offset);
    return 0;
}

int setAlignment(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelBMFont:setAlignment", 1);
    int alignment;
    if (read_int32(L, 2, &alignment)) label->setAlignment(static_cast<engine::TextHAlignment>(alignment));
    return 0;
}

int setWidth(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelBMFont:setWidth", 1);
    double width;
    if (read_number(L, 2, &width)) label->setWidth(static_cast<float>(width));
    return 0;
}

}  // namespace

void register_label_bmfont_type(lua_State* L) {
    using binding::bound;
    // Opens cc inside the table on top of the stack. tolua_module reuses an existing cc, so both
    // label types can be declared into it.
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    binding::declare_class(L, {"LabelBMFont", kType, "cc.Node", typeid(LabelBMFont).name(), true},
                           {
                               {"new", bound<new_label>},
                               {"setLineBreakWithoutSpace", bound<setLineBreakWithoutSpace>},
                               {"getBlendFunc", bound<getBlendFunc>},
                               {"isOpacityModifyRGB", bound<isOpacityModifyRGB>},
                               {"getLetter", bound<getLetter>},
                               {"getString", bound<getString>},
                               {"setBlendFunc", bound<setBlendFunc>},
                               {"setString", bound<setString>},
                               {"initWithString", bound<initWithString>},
                               {"setOpacityModifyRGB", bound<setOpacityModifyRGB>},
                               {"getFntFile", bound<getFntFile>},
                               {"setFntFile", bound<setFntFile>},
                               {"setAlignment", bound<setAlignment>},
                               {"setWidth", bound<setWidth>},
                               {"create", bound<create>},
                           });
    // Pops cc, which leaves the caller's table on top for the next registration.
    tolua_endmodule(L);
}
