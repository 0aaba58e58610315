/*
 * Makes bones, optionally named; the name is stored as the node's name and init always succeeds.
 */
#include "engine/studio/Bone.h"

#include "engine/base/Create.h"

namespace engine::studio {

Bone* Bone::create() { return createAutoreleased<Bone>(); }

Bone* Bone::create(const std::string& name) { return createAutoreleased<Bone>(name); }

bool Bone::init(const std::string& name) {
    setName(name);
    return true;
}

}  // namespace engine::studio
