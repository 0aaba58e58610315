/*
 * Delivers focus changes to a callback by wrapping it in a lambda that the base listener holds
 * under the focus type and LISTENER_ID. The wrapper reads onFocusChanged at each event, so the
 * callback may be set or replaced after init.
 */
#include "engine/core/EventListenerFocus.h"

#include "engine/base/Create.h"
#include "engine/core/EventFocus.h"

namespace engine {

const std::string EventListenerFocus::LISTENER_ID = "__engine_focus_event";

EventListenerFocus* EventListenerFocus::create() { return createAutoreleased<EventListenerFocus>(); }

bool EventListenerFocus::init() {
    return EventListener::init(Type::FOCUS, LISTENER_ID, [this](Event* event) {
        // The cast is unchecked, so events sent under LISTENER_ID must be EventFocus objects.
        auto* focus = static_cast<EventFocus*>(event);
        if (onFocusChanged) onFocusChanged(focus->getWidgetLoseFocus(), focus->getWidgetGetFocus());
    });
}

EventListenerFocus* EventListenerFocus::clone() {
    EventListenerFocus* copy = create();
    // Only the callback is copied, because the lambda made in init captures its own listener's
    // `this`.
    if (copy) copy->onFocusChanged = onFocusChanged;
    return copy;
}

}  // namespace engine
