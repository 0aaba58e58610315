#pragma once

#include "engine/base/Types.h"
#include "engine/core/Node.h"

namespace engine {

class Texture2D;

// A textured quad; create() gives an empty sprite with no texture.
class Sprite : public Node {
public:
    static Sprite* create();
    // Content size: the texture's pixels. Null for a null texture.
    static Sprite* createWithTexture(Texture2D* texture);
    ~Sprite() override;
    bool init() override;
    Texture2D* getTexture() const { return _texture; }

    virtual void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    virtual const BlendFunc& getBlendFunc() const { return _blendFunc; }

private:
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    Texture2D* _texture = nullptr;
};

}  // namespace engine
