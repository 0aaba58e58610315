#pragma once

#include "engine/base/Types.h"
#include "engine/core/Node.h"

namespace engine {

// A textured quad; create() gives an empty sprite with no texture.
class Sprite : public Node {
public:
    static Sprite* create();
    bool init() override;

    virtual void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    virtual const BlendFunc& getBlendFunc() const { return _blendFunc; }

private:
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
