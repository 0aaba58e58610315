#pragma once

#include "engine/core/LayerColor.h"

namespace engine {

// A layer filled with a colour that fades from its start to its end colour
// along its vector.
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create();
    // From the bottom up.
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    const Color4B& getStartColor() const { return _startColor; }
    const Color4B& getEndColor() const { return _endColor; }
    const Vec2& getVector() const { return _vector; }

private:
    Color4B _startColor;
    Color4B _endColor;
    Vec2 _vector{0, -1};
};

}  // namespace engine
