#include "engine/core/EventListenerFocus.h"
#include "platform/bindings/ui/ui_classes.h"

namespace bindings::ui {

// Scripts make it through the hand-written create, which gives it a Lua handler.
const Class event_listener_focus_class =
    declare<engine::EventListenerFocus>("cc.EventListenerFocus", "cc.EventListener", {});

}  // namespace bindings::ui
