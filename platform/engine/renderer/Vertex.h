#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/base/Types.h"
#include "engine/base/V3F_C4B_T2F.h"

namespace engine {

inline V3F_C4B_T2F make_vertex(float x, float y, const Color4B& color, float u = 0.0f, float v = 0.0f) {
    return V3F_C4B_T2F{Vec3(x, y, 0.0f), color, Tex2F(u, v)};
}

inline uint8_t to_byte(float fraction) {
    return static_cast<uint8_t>(std::clamp(fraction, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A colour for the premultiplied blend: each component times alpha and the node's opacity.
inline Color4B premultiplied(const Color4F& color, uint8_t opacity) {
    const float alpha = std::clamp(color.a, 0.0f, 1.0f) * static_cast<float>(opacity) / 255.0f;
    return Color4B(to_byte(color.r * alpha), to_byte(color.g * alpha), to_byte(color.b * alpha), to_byte(alpha));
}

}  // namespace engine
