/*
 * Makes plain components, handed out autoreleased through the shared creation helper.
 */
#include "engine/core/Component.h"

#include "engine/base/Create.h"

namespace engine {

Component* Component::create() { return createAutoreleased<Component>(); }

}  // namespace engine
