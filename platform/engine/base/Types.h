/*
 * Defines small value types for colours, texture coordinates, blend factors and accelerometer
 * samples; they own nothing and can be copied freely. Conversions between the colour types are
 * explicit constructors, so one that drops alpha or precision has to be written out.
 */
#pragma once

#include <cstdint>

namespace engine {

// Color3B names both types in its constructors before they are defined. References to incomplete
// types are enough there, and the bodies that read the members are in the source file.
struct Color4B;
struct Color4F;

struct Color3B {
    Color3B() = default;
    Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    // Drops the alpha without blending it into the colour.
    explicit Color3B(const Color4B& color);
    explicit Color3B(const Color4F& color);
    bool operator==(const Color3B& other) const { return r == other.r && g == other.g && b == other.b; }
    bool operator!=(const Color3B& other) const { return !(*this == other); }

    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    static const Color3B WHITE, YELLOW, BLUE, GREEN, RED, MAGENTA, BLACK, ORANGE, GRAY;
};

struct Color4B {
    Color4B() = default;
    Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}
    // Opaque unless an alpha is given.
    explicit Color4B(const Color3B& color, uint8_t alpha = 255) : r(color.r), g(color.g), b(color.b), a(alpha) {}
    explicit Color4B(const Color4F& color);
    bool operator==(const Color4B& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Color4B& other) const { return !(*this == other); }

    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    // A default-constructed colour is therefore fully transparent, unlike BLACK, whose alpha is
    // 255.
    uint8_t a = 0;

    static const Color4B WHITE, YELLOW, BLUE, GREEN, RED, MAGENTA, BLACK, ORANGE, GRAY;
};

struct Color4F {
    Color4F() = default;
    Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    explicit Color4F(const Color3B& color, float alpha = 1.0f);
    explicit Color4F(const Color4B& color);
    // Compares exactly, so colours that differ only by a rounding error are unequal, and a NaN
    // component makes a colour unequal even to itself.
    bool operator==(const Color4F& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Color4F& other) const { return !(*this == other); }

    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static const Color4F WHITE, YELLOW, BLUE, GREEN, RED, MAGENTA, BLACK, ORANGE, GRAY;
};

struct Tex2F {
    Tex2F() = default;
    Tex2F(float uValue, float vValue) : u(uValue), v(vValue) {}
    float u = 0.0f;
    float v = 0.0f;
};

// Source and destination factors of the GL blend equation (GL enum values).
struct BlendFunc {
    // Neither factor has a default: a BlendFunc declared without an initialiser holds
    // indeterminate values. Brace initialisation takes the source factor first.
    unsigned int src;
    unsigned int dst;

    bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
    bool operator!=(const BlendFunc& other) const { return !(*this == other); }

    static const BlendFunc DISABLE;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
};

// One accelerometer sample: gravity components and the time it was taken, in seconds.
struct Acceleration {
    // A fresh sample is all zeros, including its time.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

}  // namespace engine
