/*
 * Exposes reference counting to scripts; tables that name cc.Ref as parent get these calls too.
 */
#include "engine/base/Ref.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class ref_class = declare<Ref>("cc.Ref", "", {
    method<&Ref::retain>("retain"),
    method<&Ref::release>("release"),
    method<&Ref::getReferenceCount>("getReferenceCount"),
});

}  // namespace bindings::core
