#include "engine/physics3d/Physics3DWorld.h"

#include "engine/base/Create.h"

namespace engine {

Physics3DWorld* Physics3DWorld::create() { return createAutoreleased<Physics3DWorld>(); }

}  // namespace engine
