/*
 * Builds Bullet collision shapes and wraps them in reference-counted objects that also own the
 * memory Bullet's shape points into. The creators hand back autoreleased shapes, so a caller who
 * keeps one must retain it. Backing data has to be in its final place before Bullet gets its
 * address, and must stay there until the destructor has deleted the Bullet shape.
 */
#include "engine/physics3d/Physics3DShape.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/physics3d/bullet_math.h"

namespace engine {

namespace {
Physics3DShape* autoreleased(Physics3DShape* shape) {
    shape->autorelease();
    return shape;
}
}  // namespace

Physics3DShape::Physics3DShape(ShapeType type, btCollisionShape* shape) : _type(type), _shape(shape) {}

Physics3DShape::~Physics3DShape() {
    // The shape goes before the mesh it refers to; the samples and children are members, so they
    // go after this body.
    delete _shape;
    delete _mesh;
}

Physics3DShape* Physics3DShape::createBox(const Vec3& extent) {
    // Bullet takes half extents: a size of (2, 4, 6) becomes (1, 2, 3).
    return autoreleased(new Physics3DShape(ShapeType::BOX, new btBoxShape(bullet::to_bt(extent * 0.5f))));
}

Physics3DShape* Physics3DShape::createSphere(float radius) {
    return autoreleased(new Physics3DShape(ShapeType::SPHERE, new btSphereShape(radius)));
}

Physics3DShape* Physics3DShape::createMesh(const Vec3* triangles, int numTriangles) {
    if (!triangles || numTriangles <= 0) return nullptr;
    auto* mesh = new btTriangleMesh();
    for (int i = 0; i < numTriangles; ++i) {
        // Triangle i starts at vertex 3 * i, so i = 2 reads vertices 6, 7 and 8.
        const Vec3* t = triangles + 3 * i;
        mesh->addTriangle(bullet::to_bt(t[0]), bullet::to_bt(t[1]), bullet::to_bt(t[2]));
    }
    auto* shape = new Physics3DShape(ShapeType::MESH, new btBvhTriangleMeshShape(mesh, true));
    shape->_mesh = mesh;
    return autoreleased(shape);
}

Physics3DShape* Physics3DShape::createHeightfield(int heightStickWidth, int heightStickLength,
                                                  const float* heightfieldData, float heightScale, float minHeight,
                                                  float maxHeight, bool, bool flipQuadEdges,
                                                  bool useDiamondSubdivision) {
    if (!heightfieldData || heightStickWidth < 2 || heightStickLength < 2) return nullptr;
    // Starts without a Bullet shape so that _heights can be filled first: the heightfield keeps
    // the pointer it is given, not a copy.
    auto* shape = new Physics3DShape(ShapeType::HEIGHT_FIELD, nullptr);
    shape->_heights.assign(heightfieldData, heightfieldData + heightStickWidth * heightStickLength);
    auto* field = new btHeightfieldTerrainShape(heightStickWidth, heightStickLength, shape->_heights.data(),
                                                heightScale, minHeight, maxHeight, 1, PHY_FLOAT, flipQuadEdges);
    field->setUseDiamondSubdivision(useDiamondSubdivision);
    shape->_shape = field;
    return autoreleased(shape);
}

Physics3DShape* Physics3DShape::createCompoundShape(const std::vector<std::pair<Physics3DShape*, Mat4>>& shapes) {
    auto* compound = new btCompoundShape();
    auto* shape = new Physics3DShape(ShapeType::COMPOUND, compound);
    for (const auto& [child, transform] : shapes) {
        if (!child) continue;
        compound->addChildShape(bullet::to_bt(transform), child->getbtShape());
        // btCompoundShape keeps bare pointers to its children's shapes, so the wrapper holds the
        // child.
        shape->_children.pushBack(child);
    }
    return autoreleased(shape);
}

}  // namespace engine
