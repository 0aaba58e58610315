#pragma once

#include "engine/core/Action.h"
#include "engine/math/Vec3.h"

namespace engine {

// Moves the eye of its target's camera: eye, centre and up vector.
class ActionCamera : public ActionInterval {
public:
    static ActionCamera* create();

    void setEye(const Vec3& eye) { _eye = eye; }
    void setCenter(const Vec3& center) { _center = center; }
    const Vec3& getEye() const { return _eye; }
    const Vec3& getCenter() const { return _center; }
    const Vec3& getUp() const { return _up; }

    ActionCamera* clone() const override;
    // A ReverseTime over a copy: it is no camera action itself.
    ActionInterval* reverse() const override;

private:
    Vec3 _eye{0, 0, 0};
    Vec3 _center{0, 0, 0};
    Vec3 _up{0, 1, 0};
};

}  // namespace engine
