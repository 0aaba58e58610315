#pragma once

#include <string>

#include "engine/base/BlendProtocol.h"
#include "engine/core/Node.h"

namespace engine {

class Texture2D;

// A fading ribbon behind a moving node.
class MotionStreak : public Node, public BlendProtocol {
public:
    // The texture is optional: a file that cannot be read leaves the streak untextured.
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color, const std::string& path);
    ~MotionStreak() override;

    float getStroke() const { return _stroke; }
    Texture2D* getTexture() const { return _texture; }

    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

private:
    float _fade = 0;
    float _minSeg = 0;
    float _stroke = 0;
    Color3B _color;
    Texture2D* _texture = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
