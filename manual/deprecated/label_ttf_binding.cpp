/*
 * Declares the class LabelTTF in the Lua module cc, so that scripts can build text labels and set
 * their font, alignment, shadow and stroke. A method takes self and its argument count from
 * Checks, reads the arguments into locals and calls the engine after the reads have succeeded.
 * Scripts get a label either bare from new, to be filled by a later init call, or from create and
 * createWithFontDefinition, which can pass text and font at once. An unreadable argument ends a
 * call with no effect and no result, apart from create and setBlendFunc, which report it through
 * Checks.
 */
#include "manual/deprecated/deprecated_registrations.h"

#include <string>
#include <typeinfo>

#include "engine/core/LabelTTF.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"

using binding::Checks;
using engine::LabelTTF;

namespace {

constexpr char kType[] = "cc.LabelTTF";
constexpr char kCreateText[] = "%s has wrong number of arguments: %d, was expecting %d";
// Three wordings of the count error are in use: create has kCreateText, createWithFontDefinition
// the one with the blank after the newline, and the rest this one.
constexpr const char* kCountText = binding::kCountTextBlankBeforeNewline;

// Self of `name`, then exactly `expected` arguments.
LabelTTF* self(Checks& check, const char* name, int expected) {
    // This suits methods with a fixed number of arguments; those with optional ones take
    // check.self and then count_of or count_between.
    auto* label = check.self<LabelTTF>(kType, name);
    check.count(name, expected, kCountText);
    return label;
}

// The arguments of initWithString from position 2: text, font name, font
// size, then optionally dimensions and the two alignments.
struct StringArguments {
    std::string text;
    std::string fontName;
    double fontSize = 0;
    engine::Size dimensions = engine::Size::ZERO;
    // create and initWithString both overwrite this before reading, as they differ in the
    // alignment used when none is given.
    int hAlignment = 0;
    int vAlignment = 0;
};

bool read_string_arguments(lua_State* L, int count, StringArguments* out) {
    // These three are read whatever the count, so callers must have made sure of at least 3
    // arguments; create deals with its empty form before coming here.
    if (!read_std_string(L, 2, &out->text) || !read_std_string(L, 3, &out->fontName) ||
        !read_number(L, 4, &out->fontSize))
        return false;
    // Argument n is at position n + 1. With count 5, the dimensions come from position 5 and the
    // horizontal alignment from position 6, while the vertical alignment keeps its default of 0.
    if (count >= 4 && !read_size(L, 5, &out->dimensions)) return false;
    if (count >= 5 && !read_int32(L, 6, &out->hAlignment)) return false;
    return count < 6 || read_int32(L, 7, &out->vAlignment);
}

int new_label(lua_State* L, Checks& check) {
    check.count("cc.LabelTTF:new", 0, kCountText);
    auto* label = new LabelTTF();
    // Passes the reference from new to the autorelease pool; without this, nothing here would
    // release it.
    label->autorelease();
    push_object(L, kType, label);
    return 1;
}

int create(lua_State* L, Checks& check) {
    // Counts 1 and 2 are refused, since text, font name and size belong together; the lone 3 is
    // the count the message gives as expected.
    const int count = check.count_of("cc.LabelTTF:create", {0, 3, 4, 5, 6}, 3, kCreateText);
    if (count == 0) {
        push_object(L, kType, LabelTTF::create());
        return 1;
    }
    StringArguments args;
    // Set before the read, which replaces it when a fifth argument is present. Three arguments
    // therefore give CENTER here, but LEFT in initWithString.
    args.hAlignment = static_cast<int>(engine::TextHAlignment::CENTER);
    // With no return after it, this relies on wrong_count not coming back; otherwise a label would
    // be made from half-read arguments.
    if (!read_string_arguments(L, count, &args)) check.wrong_count("cc.LabelTTF:create", 3, kCreateText);
    push_object(L, kType,
                LabelTTF::create(args.text, args.fontName, static_cast<float>(args.fontSize), args.dimensions,
                                 static_cast<engine::TextHAlignment>(args.hAlignment),
                                 static_cast<engine::TextVAlignment>(args.vAlignment)));
    return 1;
}

int createWithFontDefinition(lua_State* L, Checks& check) {
    // There is no self to fetch: position 1 belongs to the class, so the two counted arguments are
    // at positions 2 and 3.
    check.count("cc.LabelTTF:createWithFontDefinition", 2, binding::kCountTextBlankAfterNewline);
    std::string text;
    engine::FontDefinition definition;
    if (!read_std_string(L, 2, &text) || !read_font_definition(L, 3, &definition)) return 0;
    push_object(L, kType, LabelTTF::createWithFontDefinition(text, definition));
    return 1;
}

int initWithString(lua_State* L, Checks& check) {
    auto* label = check.self<LabelTTF>(kType, "cc.LabelTTF:initWithString");
    const int count = check.count_between("cc.LabelTTF:initWithString", 3, 6, 3, kCountText);
    StringArguments args;
    args.hAlignment = static_cast<int>(engine::TextHAlignment::LEFT);
    // Unreadable arguments return nothing, which the script sees as nil, so it can tell them from
    // a false given by the engine's initWithString.
    if (!read_string_arguments(L, count, &args)) return 0;
    lua_pushboolean(L, label->initWithString(args.text, args.fontName, static_cast<float>(args.fontSize),
                                             args.dimensions, static_cast<engine::TextHAlignment>(args.hAlignment),
                                             static_cast<engine::TextVAlignment>(args.vAlignment)));
    return 1;
}

int initWithStringAndTextDefinition(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelTTF:initWithStringAndTextDefinition", 2);
    std::string text;
    engine::FontDefinition definition;
    if (!read_std_string(L, 2, &text) || !read_font_definition(L, 3, &definition)) return 0;
    lua_pushboolean(L, label->initWithStringAndTextDefinition(text, definition));
    return 1;
}

// An optional trailing flag: true when absent.
bool read_optional_flag(lua_State* L, int count, int last, bool* out) {
    *out = true;
    // last is a stack position while count leaves out self, so the flag is present once count
    // reaches last - 1. enableShadow passes 5: count 3 gives 3 < 4 and keeps true, count 4 reads
    // position 5. A flag that is passed but cannot be read makes the caller give up the whole
    // call.
    return count < last - 1 || read_boolean(L, last, out);
}

int enableShadow(lua_State* L, Checks& check) {
    auto* label = check.self<LabelTTF>(kType, "cc.LabelTTF:enableShadow");
    const int count = check.count_of("cc.LabelTTF:enableShadow", {3, 4}, 3, kCountText);
    engine::Size offset;
    double opacity;
    double blur;
    bool update;
    // The reads stop at the first failure, so later locals may still be unset; returning here
    // keeps them from reaching the label.
    if (!read_size(L, 2, &offset) || !read_number(L, 3, &opacity) || !read_number(L, 4, &blur) ||
        !read_optional_flag(L, count, 5, &update))
        return 0;
    label->enableShadow(offset, static_cast<float>(opacity), static_cast<float>(blur), update);
    return 0;
}

int setDimensions(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelTTF:setDimensions", 1);
    engine::Size dimensions;
    if (read_size(L, 2, &dimensions)) label->setDimensions(dimensions);
    return 0;
}

int getFontSize(lua_State* L, Checks& check) {
    lua_pushnumber(L, self(check, "cc.LabelTTF:getFontSize", 0)->getFontSize());
    return 1;
}

int getString(lua_State* L, Checks& check) {
    // lua_pushstring makes its own copy within this statement, so the characters need not outlive
    // it, even if getString returns a temporary.
    lua_pushstring(L, self(check, "cc.LabelTTF:getString", 0)->getString().c_str());
    return 1;
}

int setFlippedY(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelTTF:setFlippedY", 1);
    bool flag;
    if (read_boolean(L, 2, &flag)) label->setFlippedY(flag);
    return 0;
}

int setFlippedX(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelTTF:setFlippedX", 1);
    bool flag;
    if (read_boolean(L, 2, &flag)) label->setFlippedX(flag);
    return 0;
}

int setTextDefinition(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelTTF:setTextDefinition", 1);
    engine::FontDefinition definition;
    if (read_font_definition(L, 2, &definition)) label->setTextDefinition(definition);
    return 0;
}

int setFontName(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelTTF:setFontName", 1);
    std::string name;
    if (read_std_string(L, 2, &name)) label->setFontName(name);
    return 0;
}

int getHorizontalAlignment(lua_State* L, Checks& check) {
    // The enum is pushed as an integer, the form setHorizontalAlignment reads, so a script can
    // hand the value straight back.
    lua_pushnumber(L, static_cast<int>(self(check, "cc.LabelTTF:getHorizontalAlignment", 0)->getHorizontalAlignment()));
    return 1;
}

int setString(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelTTF:setString", 1);
    std::string text;
    if (read_std_string(L, 2, &text)) label->setString(text);
    return 0;
}

int setFontFillColor(lua_State* L, Checks& check) {
    auto* label = check.self<LabelTTF>(kType, "cc.LabelTTF:setFontFillColor");
    const int count = check.count_of("cc.LabelTTF:setFontFillColor", {1, 2}, 1, kCountText);
    engine::Color3B color;
    bool update;
    // A color alone has count 1, and 1 < 2 leaves update at true; with count 2 the flag is read
    // from position 3.
    if (!read_color3b(L, 2, &color) || !read_optional_flag(L, count, 3, &update)) return 0;
    label->setFontFillColor(color, update);
    return 0;
}

int getBlendFunc(lua_State* L, Checks& check) {
    push_blend_func(L, self(check, "cc.LabelTTF:getBlendFunc", 0)->getBlendFunc());
    return 1;
}

int enableStroke(lua_State* L, Checks& check) {
    auto* label = check.self<LabelTTF>(kType, "cc.LabelTTF:enableStroke");
    const int count = check.count_of("cc.LabelTTF:enableStroke", {2, 3}, 2, kCountText);
    engine::Color3B color;
    double size;
    bool update;
    // Color and size fill positions 2 and 3, which puts the flag at 4. A new argument before it
    // would have to move this number and the accepted counts together.
    if (!read_color3b(L, 2, &color) || !read_number(L, 3, &size) || !read_optional_flag(L, count, 4, &update))
        return 0;
    label->enableStroke(color, static_cast<float>(size), update);
    return 0;
}

int getDimensions(lua_State* L, Checks& check) {
    push_size(L, self(check, "cc.LabelTTF:getDimensions", 0)->getDimensions());
    return 1;
}

int setVerticalAlignment(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelTTF:setVerticalAlignment", 1);
    int alignment;
    if (read_int32(L, 2, &alignment)) label->setVerticalAlignment(static_cast<engine::TextVAlignment>(alignment));
    return 0;
}

int setFontSize(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelTTF:setFontSize", 1);
    double size;
    if (read_number(L, 2, &size)) label->setFontSize(static_cast<float>(size));
    return 0;
}

int getVerticalAlignment(lua_State* L, Checks& check) {
    lua_pushnumber(L, static_cast<int>(self(check, "cc.LabelTTF:getVerticalAlignment", 0)->getVerticalAlignment()));
    return 1;
}

int getTextDefinition(lua_State* L, Checks& check) {
    push_font_definition(L, self(check, "cc.LabelTTF:getTextDefinition", 0)->getTextDefinition());
    return 1;
}

int setBlendFunc(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelTTF:setBlendFunc", 1);
    engine::BlendFunc blend;
    // This reports an error where the other setters quietly do nothing, and it relies on fail not
    // returning, because blend was not filled.
    if (!read_blend_func(L, 2, &blend)) check.fail("invalid arguments in function 'lua_engine_LabelTTF_setBlendFunc'");
    label->setBlendFunc(blend);
    return 0;
}

int getFontName(lua_State* L, Checks& check) {
    lua_pushstring(L, self(check, "cc.LabelTTF:getFontName", 0)->getFontName().c_str());
    return 1;
}

int setHorizontalAlignment(lua_State* L, Checks& check) {
    auto* label = self(check, "cc.LabelTTF:setHorizontalAlignment", 1);
    int alignment;
    if (read_int32(L, 2, &alignment)) label->setHorizontalAlignment(static_cast<engine::TextHAlignment>(alignment));
    return 0;
}

int disableShadow(lua_State* L, Checks& check) {
    auto* label = check.self<LabelTTF>(kType, "cc.LabelTTF:disableShadow");
    const int count = check.count_of("cc.LabelTTF:disableShadow", {0, 1}, 0, kCountText);
    bool update;
    // The flag is the sole argument, so a call without it has count 0, and 0 < 1 gives true with
    // no read; disableShadow(false) reads position 2.
    if (read_optional_flag(L, count, 2, &update)) label->disableShadow(update);
    return 0;
}

int disableStroke(lua_State* L, Checks& check) {
    auto* label = check.self<LabelTTF>(kType, "cc.LabelTTF:disableStroke");
    const int count = check.count_of("cc.LabelTTF:disableStroke", {0, 1}, 0, kCountText);
    bool update;
    if (read_optional_flag(L, count, 2, &update)) label->disableStroke(update);
    return 0;
}

}  // namespace

void register_label_ttf_type(lua_State* L) {
    using binding::bound;
    // The caller's table must be on top; cc is created in it or, if already there, opened again,
    // so the order of the two label types does not matter.
    tolua_module(L, "cc", 0);
    tolua_beginmodule(L, "cc");
    // The text of typeid(LabelTTF).name() differs between compilers, so the name for the C++ class
    // is asked for here and not written out as a literal.
    binding::declare_class(L, {"LabelTTF", kType, "cc.Node", typeid(LabelTTF).name(), true},
                           {
                               {"new", bound<new_label>},
                               {"enableShadow", bound<enableShadow>},
                               {"setDimensions", bound<setDimensions>},
                               {"getFontSize", bound<getFontSize>},
                               {"getString", bound<getString>},
                               {"setFlippedY", bound<setFlippedY>},
                               {"setFlippedX", bound<setFlippedX>},
                               {"setTextDefinition", bound<setTextDefinition>},
                               {"setFontName", bound<setFontName>},
                               {"getHorizontalAlignment", bound<getHorizontalAlignment>},
                               {"initWithStringAndTextDefinition", bound<initWithStringAndTextDefinition>},
                               {"setString", bound<setString>},
                               {"initWithString", bound<initWithString>},
                               {"setFontFillColor", bound<setFontFillColor>},
                               {"getBlendFunc", bound<getBlendFunc>},
                               {"enableStroke", bound<enableStroke>},
                               {"getDimensions", bound<getDimensions>},
                               {"setVerticalAlignment", bound<setVerticalAlignment>},
                               {"setFontSize", bound<setFontSize>},
                               {"getVerticalAlignment", bound<getVerticalAlignment>},
                               {"getTextDefinition", bound<getTextDefinition>},
                               {"setBlendFunc", bound<setBlendFunc>},
                               {"getFontName", bound<getFontName>},
                               {"setHorizontalAlignment", bound<setHorizontalAlignment>},
                               {"disableShadow", bound<disableShadow>},
                               {"disableStroke", bound<disableStroke>},
                               {"create", bound<create>},
                               {"createWithFontDefinition", bound<createWithFontDefinition>},
                           });
    // Balances tolua_beginmodule; without this pop, cc would stay on top and the matrix functions
    // registered next would land inside it.
    tolua_endmodule(L);
}
