/*
 * Checks that font definitions and TTF configs pass correctly from a Lua table into the engine
 * struct and back. The two readers treat missing keys differently: a font definition gets presets
 * in some fields and keeps the caller's values in others, while a TTF config is overwritten in
 * full. The case lists start from structs filled with unusual values, so that the expected text
 * tells a preset, a kept value and a read value apart.
 */
#include <string>

#include "manual/font_conversions.h"
#include "tests/unit/conversions/lua_fixture.h"

namespace {

using FontTest = LuaTest;

// A definition whose every field differs from the presets, to see which ones a read sets.
engine::FontDefinition caller_definition() {
    engine::FontDefinition d;
    d._fontName = "Caller";
    d._fontSize = 7;
    d._alignment = engine::TextHAlignment::RIGHT;
    d._vertAlignment = engine::TextVAlignment::BOTTOM;
    d._dimensions = engine::Size(11, 12);
    d._fontFillColor = engine::Color3B(1, 2, 3);
    // The 8s differ from the offset 5 and the blur and opacity 1 that an enabled shadow gets by
    // default, as the stroke size 9 below differs from its default 1.
    d._shadow = {true, engine::Size(8, 8), 8, 8};
    d._stroke._strokeEnabled = true;
    d._stroke._strokeColor = engine::Color3B(4, 5, 6);
    d._stroke._strokeSize = 9;
    return d;
}

// The result of reading an empty table over caller_definition: name, size, alignments, fill colour
// and the two enabled flags are preset, while dimensions, shadow details and stroke details remain
// the caller's.
const char* const kPresets =
    "{fontAlignmentH=0,fontAlignmentV=0,fontDimensions={height=12,width=11},fontFillColor={b=255,g=255,r=255},"
    "fontName='Arial',fontSize=32,shadowBlur=8,shadowEnabled=false,shadowOffset={height=8,width=8},"
    "shadowOpacity=8,strokeColor={b=6,g=5,r=4},strokeEnabled=false,strokeSize=9}";

// Shadow details are read even when the shadow is off: shadowBlur = 4 counts beside false. Stroke
// details need strokeEnabled = true, so strokeSize = 3 beside false leaves 9. Enabling either
// without details fills in its defaults. The number 1 is no boolean, so shadowEnabled = 1 reads as
// false.
TEST_F(FontTest, FontDefinitionPresetsAndKeys) {
    // A nested table replaces the whole value, and its missing keys become 0: {width = 100} gives
    // height 0, not the caller's 12. A fontName of the wrong type gives '', while a missing one
    // gives 'Arial'.
    const ReadCase cases[] = {
        {"{}", true, kPresets},
        {"{fontName = 7, fontSize = 20.9, fontAlignmentH = 2, fontAlignmentV = 1}", true,
         "{fontAlignmentH=2,fontAlignmentV=1,fontDimensions={height=12,width=11},fontFillColor={b=255,g=255,r=255},"
         "fontName='7',fontSize=20,shadowBlur=8,shadowEnabled=false,shadowOffset={height=8,width=8},"
         "shadowOpacity=8,strokeColor={b=6,g=5,r=4},strokeEnabled=false,strokeSize=9}"},
        {"{fontName = {}, fontFillColor = 5, fontDimensions = {width = 100}}", true,
         "{fontAlignmentH=0,fontAlignmentV=0,fontDimensions={height=0,width=100},fontFillColor={b=255,g=255,r=255},"
         "fontName='',fontSize=32,shadowBlur=8,shadowEnabled=false,shadowOffset={height=8,width=8},"
         "shadowOpacity=8,strokeColor={b=6,g=5,r=4},strokeEnabled=false,strokeSize=9}"},
        {"{shadowEnabled = true}", true,
         "{fontAlignmentH=0,fontAlignmentV=0,fontDimensions={height=12,width=11},fontFillColor={b=255,g=255,r=255},"
         "fontName='Arial',fontSize=32,shadowBlur=1,shadowEnabled=true,shadowOffset={height=5,width=5},"
         "shadowOpacity=1,strokeColor={b=6,g=5,r=4},strokeEnabled=false,strokeSize=9}"},
        {"{shadowEnabled = false, shadowBlur = 4}", true,
         "{fontAlignmentH=0,fontAlignmentV=0,fontDimensions={height=12,width=11},fontFillColor={b=255,g=255,r=255},"
         "fontName='Arial',fontSize=32,shadowBlur=4,shadowEnabled=false,shadowOffset={height=8,width=8},"
         "shadowOpacity=8,strokeColor={b=6,g=5,r=4},strokeEnabled=false,strokeSize=9}"},
        {"{shadowEnabled = 1, shadowOffset = {width = 2}, shadowOpacity = 0.5}", true,
         "{fontAlignmentH=0,fontAlignmentV=0,fontDimensions={height=12,width=11},fontFillColor={b=255,g=255,r=255},"
         "fontName='Arial',fontSize=32,shadowBlur=8,shadowEnabled=false,shadowOffset={height=0,width=2},"
         "shadowOpacity=0.5,strokeColor={b=6,g=5,r=4},strokeEnabled=false,strokeSize=9}"},
        {"{strokeEnabled = false, strokeSize = 3}", true, kPresets},
        {"{strokeEnabled = true}", true,
         "{fontAlignmentH=0,fontAlignmentV=0,fontDimensions={height=12,width=11},fontFillColor={b=255,g=255,r=255},"
         "fontName='Arial',fontSize=32,shadowBlur=8,shadowEnabled=false,shadowOffset={height=8,width=8},"
         "shadowOpacity=8,strokeColor={b=255,g=0,r=0},strokeEnabled=true,strokeSize=1}"},
        {"{strokeEnabled = true, strokeColor = {g = 9}, strokeSize = 2.5}", true,
         "{fontAlignmentH=0,fontAlignmentV=0,fontDimensions={height=12,width=11},fontFillColor={b=255,g=255,r=255},"
         "fontName='Arial',fontSize=32,shadowBlur=8,shadowEnabled=false,shadowOffset={height=8,width=8},"
         "shadowOpacity=8,strokeColor={b=0,g=9,r=0},strokeEnabled=true,strokeSize=2.5}"},
    };
    check_reads(read_font_definition, push_font_definition, caller_definition(), cases);
}

TEST_F(FontTest, FontDefinitionOfANonTableIsUntouched) {
    for (const char* source : {"5", "nil", "'Arial'"}) {
        lua_settop(L, 0);
        const int index = push_lua(source);
        engine::FontDefinition d = caller_definition();
        // The type has to be checked before the presets are written, or a failed read would
        // already have replaced the caller's name and size.
        EXPECT_FALSE(read_font_definition(L, index, &d)) << source;
        EXPECT_EQ(d._fontName, "Caller");
        EXPECT_EQ(d._fontSize, 7);
        EXPECT_EQ(lua_gettop(L), index);
    }
    EXPECT_FALSE(read_font_definition(L, 1, nullptr));
}

TEST_F(FontTest, FontDefinitionRoundTrips) {
    engine::FontDefinition d;
    d._fontName = "Marker Felt";
    d._fontSize = 24;
    d._alignment = engine::TextHAlignment::RIGHT;
    d._vertAlignment = engine::TextVAlignment::CENTER;
    d._dimensions = engine::Size(200, 50);
    d._fontFillColor = engine::Color3B(10, 20, 30);
    // Width, height, blur and opacity all differ, so keys crossed in just one direction would show
    // as unequal fields.
    d._shadow = {true, engine::Size(2, -3), 0.5f, 0.75f};
    // Needed for the round trip, since the reader takes the stroke's colour and size only when
    // this is true.
    d._stroke._strokeEnabled = true;
    d._stroke._strokeColor = engine::Color3B(40, 50, 60);
    d._stroke._strokeSize = 1.5f;
    push_font_definition(L, d);
    ASSERT_EQ(lua_gettop(L), 1);
    engine::FontDefinition back;
    ASSERT_TRUE(read_font_definition(L, 1, &back));
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(back._fontName, d._fontName);
    EXPECT_EQ(back._fontSize, d._fontSize);
    EXPECT_EQ(back._alignment, d._alignment);
    EXPECT_EQ(back._vertAlignment, d._vertAlignment);
    EXPECT_EQ(back._dimensions, d._dimensions);
    EXPECT_EQ(back._fontFillColor, d._fontFillColor);
    EXPECT_TRUE(back._shadow._shadowEnabled);
    EXPECT_EQ(back._shadow._shadowOffset, d._shadow._shadowOffset);
    EXPECT_EQ(back._shadow._shadowBlur, d._shadow._shadowBlur);
    EXPECT_EQ(back._shadow._shadowOpacity, d._shadow._shadowOpacity);
    EXPECT_TRUE(back._stroke._strokeEnabled);
    EXPECT_EQ(back._stroke._strokeColor, d._stroke._strokeColor);
    EXPECT_EQ(back._stroke._strokeSize, d._stroke._strokeSize);
}

// An empty table resets all six fields. glyphs falls back to 1 rather than 0, also for a text such
// as 'x', while the numeric text '12' is accepted as a font size.
TEST_F(FontTest, TtfConfig) {
    const ReadCase cases[] = {
        {"{}", true,
         "{customGlyphs='',distanceFieldEnabled=false,fontFilePath='',fontSize=0,glyphs=1,outlineSize=0}"},
        {"{fontFilePath = 'a.ttf', fontSize = 18, glyphs = 3, customGlyphs = 'abc', distanceFieldEnabled = true, "
         "outlineSize = 2}",
         true, "{customGlyphs='abc',distanceFieldEnabled=true,fontFilePath='a.ttf',fontSize=18,glyphs=3,outlineSize=2}"},
        {"{fontFilePath = 5, fontSize = '12', glyphs = 'x', customGlyphs = false, distanceFieldEnabled = 1}", true,
         "{customGlyphs='',distanceFieldEnabled=false,fontFilePath='5',fontSize=12,glyphs=1,outlineSize=0}"},
        {"7", false,
         "{customGlyphs='old',distanceFieldEnabled=true,fontFilePath='old.ttf',fontSize=9,glyphs=2,outlineSize=9}"},
    };
    // ASCII prints as 2, unlike the fallback 1 and the 3 of the second case.
    const engine::TTFConfig initial("old.ttf", 9, engine::GlyphCollection::ASCII, "old", true, 9);
    check_reads(read_ttf_config, push_ttf_config, initial, cases);
}

TEST_F(FontTest, CustomGlyphsOfANumberOutliveTheRead) {
    const int index = push_lua("{customGlyphs = 12345}");
    engine::TTFConfig config;
    ASSERT_TRUE(read_ttf_config(L, index, &config));
    // The table holds the number 12345, not its text, so a string that Lua makes during the
    // conversion has no owner once it leaves the stack, and a full collection may free it. The
    // config's pointer stays valid only if the reader keeps the text alive in some other way.
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_STREQ(config.customGlyphs, "12345");
    EXPECT_EQ(lua_gettop(L), index);
}

}  // namespace
