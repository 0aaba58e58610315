#include "engine/studio/Armature.h"

#include "engine/base/Create.h"

namespace engine::studio {

Armature* Armature::create() { return createAutoreleased<Armature>(); }

Armature* Armature::create(const std::string& name) { return createAutoreleased<Armature>(name); }

bool Armature::init(const std::string& name) {
    setName(name);
    return true;
}

}  // namespace engine::studio
