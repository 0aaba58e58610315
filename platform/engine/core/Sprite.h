#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/core/Node.h"

namespace engine {

// A textured quad; create() gives an empty sprite with no texture.
class Sprite : public Node {
public:
    static Sprite* create();
    // A sprite the size of the PNG image in `filename` (found through the
    // search paths); null when there is no such image.
    static Sprite* create(const std::string& filename);
    bool init() override;
    bool initWithFile(const std::string& filename);

    virtual void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    virtual const BlendFunc& getBlendFunc() const { return _blendFunc; }

private:
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
