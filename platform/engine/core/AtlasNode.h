#pragma once

#include <string>

#include "engine/base/BlendProtocol.h"
#include "engine/core/Node.h"

namespace engine {

class Texture2D;

// Draws tiles of equal size cut from one texture.
class AtlasNode : public Node, public BlendProtocol {
public:
    // Null when the tile file cannot be read.
    static AtlasNode* create(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender);
    ~AtlasNode() override;

    Texture2D* getTexture() const { return _texture; }
    int getItemsToRender() const { return _itemsToRender; }

    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

private:
    Texture2D* _texture = nullptr;
    int _tileWidth = 0;
    int _tileHeight = 0;
    int _itemsToRender = 0;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
