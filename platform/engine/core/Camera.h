#pragma once

#include "engine/core/Node.h"
#include "engine/math/Mat4.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// A point of view: a perspective projection and a view matrix.
class Camera : public Node {
public:
    // The default camera of the director's design size: a 60 degree
    // perspective looking down -z at the design centre, from the distance at
    // which the plane z = 0 shows one unit per design pixel.
    static Camera* create();

    bool init() override;

    const Mat4& getProjectionMatrix() const { return _projection; }
    const Mat4& getViewMatrix() const { return _view; }
    Mat4 getViewProjectionMatrix() const { return _projection * _view; }
    const Vec3& getEye() const { return _eye; }

    // A world point on the screen of the design size: origin top left, in
    // design pixels.
    Vec2 project(const Vec3& src) const;
    // A screen point (x, y from the top left, z the depth from the near plane
    // at 0 to the far plane at 1) back in the world, over the design size.
    Vec3 unproject(const Vec3& src) const;
    // The same over a viewport of `size`.
    void unproject(const Size& size, const Vec3* src, Vec3* dst) const;

private:
    Size _designSize;
    Vec3 _eye;
    Mat4 _projection;
    Mat4 _view;
};

}  // namespace engine
