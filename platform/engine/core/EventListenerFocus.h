#pragma once

#include <functional>
#include <string>

#include "engine/core/EventListener.h"

namespace engine {

namespace ui {
class Widget;
}

// Hears every EventFocus: the widget losing focus, then the widget getting it.
class EventListenerFocus : public EventListener {
public:
    static const std::string LISTENER_ID;
    using Callback = std::function<void(ui::Widget*, ui::Widget*)>;

    static EventListenerFocus* create();
    EventListenerFocus() = default;
    bool init();

    bool checkAvailable() override { return static_cast<bool>(onFocusChanged); }
    EventListenerFocus* clone() override;

    Callback onFocusChanged;
};

}  // namespace engine
