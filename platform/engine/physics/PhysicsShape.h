#pragma once

#include "engine/base/Ref.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

// A collision shape of a physics body; here its material.
class PhysicsShape : public Ref {
public:
    const PhysicsMaterial& getMaterial() const { return _material; }
    void setMaterial(const PhysicsMaterial& material) { _material = material; }

protected:
    PhysicsMaterial _material = PHYSICSSHAPE_MATERIAL_DEFAULT;
};

}  // namespace engine
