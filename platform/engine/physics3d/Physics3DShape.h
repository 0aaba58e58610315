#pragma once

#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

class btCollisionShape;
class btStridingMeshInterface;

namespace engine {

// A collision shape over Bullet's. Bodies and compounds hold a reference on
// the shapes they use, so a shape outlives everything built on it.
class Physics3DShape : public Ref {
public:
    enum class ShapeType { UNKNOWN, BOX, SPHERE, MESH, HEIGHT_FIELD, COMPOUND };

    // A box of the given full size, centred on its origin.
    static Physics3DShape* createBox(const Vec3& extent);
    static Physics3DShape* createSphere(float radius);
    // `numTriangles` triangles of three consecutive vertices each; the
    // vertices are copied, so the caller may free them afterwards.
    static Physics3DShape* createMesh(const Vec3* triangles, int numTriangles);
    // A grid of `width` x `length` height samples, y up, centred on its origin;
    // the samples are copied. Samples are read as floats whatever the flag says,
    // and `heightScale` applies only to integer samples, so it has no effect here.
    static Physics3DShape* createHeightfield(int heightStickWidth, int heightStickLength, const float* heightfieldData,
                                             float heightScale, float minHeight, float maxHeight,
                                             bool useFloatDatas, bool flipQuadEdges,
                                             bool useDiamondSubdivision = false);
    // Each child placed by its transform; null entries are skipped.
    static Physics3DShape* createCompoundShape(const std::vector<std::pair<Physics3DShape*, Mat4>>& shapes);

    ~Physics3DShape() override;

    ShapeType getShapeType() const { return _type; }
    btCollisionShape* getbtShape() const { return _shape; }

private:
    Physics3DShape(ShapeType type, btCollisionShape* shape);

    ShapeType _type;
    btCollisionShape* _shape;
    // What Bullet's shape points into: mesh triangles, height samples.
    btStridingMeshInterface* _mesh = nullptr;
    std::vector<float> _heights;
    Vector<Physics3DShape*> _children;
};

}  // namespace engine
