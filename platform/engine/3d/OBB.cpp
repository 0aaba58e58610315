/*
 * Implements an oriented box as a centre, three axes and half lengths. Containment and overlap
 * both work by projecting onto axes, and containment needs the stored axes to be of unit length.
 * transform normalises them again, while set stores what it is given, so its caller must pass unit
 * axes.
 */
#include "engine/3d/OBB.h"

#include <cmath>

namespace engine {

OBB::OBB() { reset(); }

OBB::OBB(const AABB& aabb) {
    reset();
    _center = aabb.getCenter();
    _extents = (aabb._max - aabb._min) * 0.5f;
}

OBB::OBB(const Vec3* verts, int num) {
    reset();
    // A null or empty list leaves the zero-size box from reset; the inverted bounds would
    // otherwise give meaningless extents.
    if (!verts || num <= 0) return;
    AABB bounds;
    bounds.updateMinMax(verts, num);
    *this = OBB(bounds);
}

bool OBB::containPoint(const Vec3& point) const {
    const Vec3 d = point - _center;
    return std::fabs(d.dot(_xAxis)) <= _extents.x && std::fabs(d.dot(_yAxis)) <= _extents.y &&
           std::fabs(d.dot(_zAxis)) <= _extents.z;
}

void OBB::set(const Vec3& center, const Vec3& xAxis, const Vec3& yAxis, const Vec3& zAxis, const Vec3& extents) {
    _center = center;
    _xAxis = xAxis;
    _yAxis = yAxis;
    _zAxis = zAxis;
    _extents = extents;
}

void OBB::reset() {
    _center = Vec3::ZERO;
    _xAxis = Vec3::UNIT_X;
    _yAxis = Vec3::UNIT_Y;
    _zAxis = Vec3::UNIT_Z;
    _extents = Vec3::ZERO;
}

void OBB::getCorners(Vec3* verts) const {
    const Vec3 x = _xAxis * _extents.x;
    const Vec3 y = _yAxis * _extents.y;
    const Vec3 z = _zAxis * _extents.z;
    verts[0] = _center - x + y + z;
    verts[1] = _center - x - y + z;
    verts[2] = _center + x - y + z;
    verts[3] = _center + x + y + z;
    verts[4] = _center + x + y - z;
    verts[5] = _center + x - y - z;
    verts[6] = _center - x - y - z;
    verts[7] = _center - x + y - z;
}

namespace {

// The half length of the box's shadow on `axis`.
float projected_radius(const OBB& box, const Vec3& axis) {
    // Absolute values make the result independent of which way an axis points. For unit axes,
    // extents (1, 1, 1) and axis (1, 1, 0), this gives 1 + 1 + 0 = 2.
    return std::fabs(box._xAxis.dot(axis)) * box._extents.x + std::fabs(box._yAxis.dot(axis)) * box._extents.y +
           std::fabs(box._zAxis.dot(axis)) * box._extents.z;
}

}  // namespace

bool OBB::intersects(const OBB& box) const {
    const Vec3 own[3] = {_xAxis, _yAxis, _zAxis};
    const Vec3 other[3] = {box._xAxis, box._yAxis, box._zAxis};
    Vec3 axes[15];
    int count = 0;
    for (const Vec3& a : own) axes[count++] = a;
    for (const Vec3& b : other) axes[count++] = b;
    // The edge cross products find gaps that no face axis shows; 3 + 3 + 9 axes fill the array of
    // 15.
    for (const Vec3& a : own)
        for (const Vec3& b : other) {
            Vec3 c;
            Vec3::cross(a, b, &c);
            axes[count++] = c;
        }
    const Vec3 between = box._center - _center;
    for (const Vec3& axis : axes) {
        // Parallel edges give no axis of their own; the face axes cover them.
        if (axis.lengthSquared() < 1e-12f) continue;
        // One axis with a gap proves the boxes apart. Boxes that just touch count as intersecting,
        // and the axis need not be of unit length because its length scales both sides alike.
        if (std::fabs(between.dot(axis)) > projected_radius(*this, axis) + projected_radius(box, axis)) return false;
    }
    return true;
}

void OBB::transform(const Mat4& mat) {
    mat.transformPoint(&_center);
    Vec3* axes[3] = {&_xAxis, &_yAxis, &_zAxis};
    float* extents[3] = {&_extents.x, &_extents.y, &_extents.z};
    for (int i = 0; i < 3; ++i) {
        mat.transformVector(axes[i]);
        // The length must be read before normalising, as it is the stretch along this axis: a
        // scale of 2 turns an extent of 3 into 6.
        const float length = axes[i]->length();
        *extents[i] *= length;
        axes[i]->normalize();
    }
}

}  // namespace engine
