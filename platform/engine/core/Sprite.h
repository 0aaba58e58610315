#pragma once

#include <string>

#include "engine/base/BlendProtocol.h"
#include "engine/core/Node.h"
#include "engine/core/PolygonInfo.h"
#include "engine/renderer/QuadCommand.h"

namespace engine {

class Texture2D;

// A textured quad, or the triangles of a polygon over its texture. create()
// gives an empty sprite with no texture.
class Sprite : public Node, public BlendProtocol {
public:
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const PolygonInfo& info);
    static Sprite* create(const std::string& filename, const Rect& rect);
    // The whole texture, its pixels as content size. Null for a null texture.
    static Sprite* createWithTexture(Texture2D* texture);
    ~Sprite() override;

    bool init() override;
    // The file's texture and its whole image, or the rectangle of it.
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    // The polygon's file as texture and its rectangle as content size.
    virtual bool initWithPolygon(const PolygonInfo& info);

    virtual void setPolygonInfo(const PolygonInfo& info) { _polygon = info; }
    virtual const PolygonInfo& getPolygonInfo() const { return _polygon; }

    virtual Texture2D* getTexture() const { return _texture; }
    virtual void setTexture(Texture2D* texture);
    virtual const Rect& getTextureRect() const { return _rect; }
    virtual void setTextureRect(const Rect& rect);

    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    // The texture rectangle over the content size, white at the node's opacity.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    Texture2D* _texture = nullptr;
    Rect _rect;
    PolygonInfo _polygon;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    V3F_C4B_T2F_Quad _quad;
    QuadCommand _quadCommand;
};

}  // namespace engine
