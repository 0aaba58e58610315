/*
 * Converts between byte and float colours and defines the shared colour and blend constants. Bytes
 * become floats by division by 255; the way back goes through toByte, which clamps and truncates.
 */
#include "engine/base/Types.h"

namespace engine {

namespace {
uint8_t toByte(float component) {
    // Written as a negated test so that NaN, which fails every comparison, also gives 0. Casting
    // NaN or an out-of-range value to a byte would be undefined.
    if (!(component > 0.0f)) return 0;
    if (component >= 1.0f) return 255;
    // Cuts the fraction instead of rounding: 0.999 gives 254.7 and so 254.
    return static_cast<uint8_t>(component * 255.0f);
}

// These equal the GL constants of the same names and are written out, so no GL header is included
// here.
constexpr unsigned int kGlZero = 0;
constexpr unsigned int kGlOne = 1;
constexpr unsigned int kGlSrcAlpha = 0x0302;
constexpr unsigned int kGlOneMinusSrcAlpha = 0x0303;
}  // namespace

Color3B::Color3B(const Color4B& color) : r(color.r), g(color.g), b(color.b) {}
Color3B::Color3B(const Color4F& color) : r(toByte(color.r)), g(toByte(color.g)), b(toByte(color.b)) {}
Color4B::Color4B(const Color4F& color)
    : r(toByte(color.r)), g(toByte(color.g)), b(toByte(color.b)), a(toByte(color.a)) {}
Color4F::Color4F(const Color3B& color, float alpha)
    : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(alpha) {}
Color4F::Color4F(const Color4B& color)
    : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(color.a / 255.0f) {}

// Static initialisers in other source files should not read these constants, because the order of
// initialisation between files is not fixed.
const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::MAGENTA(255, 0, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::ORANGE(255, 127, 0);
const Color3B Color3B::GRAY(166, 166, 166);

const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::YELLOW(255, 255, 0, 255);
const Color4B Color4B::BLUE(0, 0, 255, 255);
const Color4B Color4B::GREEN(0, 255, 0, 255);
const Color4B Color4B::RED(255, 0, 0, 255);
const Color4B Color4B::MAGENTA(255, 0, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4B Color4B::ORANGE(255, 127, 0, 255);
const Color4B Color4B::GRAY(166, 166, 166, 255);

const Color4F Color4F::WHITE(1, 1, 1, 1);
const Color4F Color4F::YELLOW(1, 1, 0, 1);
const Color4F Color4F::BLUE(0, 0, 1, 1);
const Color4F Color4F::GREEN(0, 1, 0, 1);
const Color4F Color4F::RED(1, 0, 0, 1);
const Color4F Color4F::MAGENTA(1, 0, 1, 1);
const Color4F Color4F::BLACK(0, 0, 0, 1);
// Converts to the byte ORANGE: 0.5 * 255 is 127.5, cut to 127.
const Color4F Color4F::ORANGE(1, 0.5f, 0, 1);
const Color4F Color4F::GRAY(0.65f, 0.65f, 0.65f, 1);

const BlendFunc BlendFunc::DISABLE = {kGlOne, kGlZero};
// For colours already multiplied by their alpha: the source is added whole, and the destination is
// scaled by one minus the source alpha.
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED = {kGlOne, kGlOneMinusSrcAlpha};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED = {kGlSrcAlpha, kGlOneMinusSrcAlpha};
// The destination keeps its full weight, so drawing can only brighten it.
const BlendFunc BlendFunc::ADDITIVE = {kGlSrcAlpha, kGlOne};

}  // namespace engine
