#include "engine/platform/Application.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

namespace {

// Scripts read the platform as its number.
int Application_getTargetPlatform(Application* self) { return static_cast<int>(self->getTargetPlatform()); }

}  // namespace

const Class application_class = declare<Application>("cc.Application", "", {
    function<&Application::getInstance>("getInstance"),
    method<&Application_getTargetPlatform>("getTargetPlatform"),
});

}  // namespace bindings::core
