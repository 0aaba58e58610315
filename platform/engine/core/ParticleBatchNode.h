#pragma once

#include <string>

#include "engine/base/BlendProtocol.h"
#include "engine/core/Node.h"

namespace engine {

class Texture2D;

// Particle systems of one texture drawn together.
class ParticleBatchNode : public Node, public BlendProtocol {
public:
    // Null when the file cannot be read.
    static ParticleBatchNode* create(const std::string& fileImage, int capacity = 500);
    ~ParticleBatchNode() override;

    Texture2D* getTexture() const { return _texture; }

    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

private:
    Texture2D* _texture = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
