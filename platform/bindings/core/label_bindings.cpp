#include "engine/core/Label.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class label_class = declare<Label>("cc.Label", "cc.Node", {
    method<&Label::getString>("getString"),
});

}  // namespace bindings::core
