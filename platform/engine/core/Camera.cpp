#include "engine/core/Camera.h"

namespace engine {

Camera* Camera::create() { return createAutoreleased<Camera>(); }

}  // namespace engine
