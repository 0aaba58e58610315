/*
 * Exposes the GL view's design resolution, visible size and resolution policy to scripts, for
 * reading only.
 */
#include "engine/platform/GLView.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

namespace {

// Scripts read the policy as its number.
int GLView_getResolutionPolicy(GLView* self) { return static_cast<int>(self->getResolutionPolicy()); }

}  // namespace

// getResolutionPolicy is bound to the free function above, so scripts receive an int and not the
// enum.
const Class gl_view_class = declare<GLView>("cc.GLView", "cc.Ref", {
    method<&GLView::getDesignResolutionSize>("getDesignResolutionSize"),
    method<&GLView_getResolutionPolicy>("getResolutionPolicy"),
    method<&GLView::getVisibleSize>("getVisibleSize"),
});

}  // namespace bindings::core
