#pragma once

#include <string>
#include <vector>

#include "engine/base/BlendProtocol.h"
#include "engine/core/Node.h"

namespace engine {

class Sprite;
class Texture2D;

// Sprites of one texture drawn together; its sprites are its children.
class SpriteBatchNode : public Node, public BlendProtocol {
public:
    // Null when the file cannot be read as a texture.
    static SpriteBatchNode* create(const std::string& fileImage, ssize_t capacity = 29);
    ~SpriteBatchNode() override;
    bool initWithFile(const std::string& fileImage, ssize_t capacity);

    Texture2D* getTexture() const { return _texture; }
    // The sprites below the node, depth first in child order.
    std::vector<Sprite*> getDescendants() const;

    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

private:
    Texture2D* _texture = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
