#pragma once

namespace engine {
class Ref;
namespace ui {
class RadioButton;
}
}  // namespace engine

// What the widget callbacks run: the handler id they hold, with the values
// the engine passed, on the script engine's stack. The Lua result is unused.

// (sender, event type).
void dispatch_widget_event(int handler, engine::Ref* sender, int eventType);
// (sender).
void dispatch_widget_click(int handler, engine::Ref* sender);
// (button, event type).
void dispatch_radio_button_event(int handler, engine::ui::RadioButton* button, int eventType);
// (button, index in the group, event type).
void dispatch_radio_group_event(int handler, engine::ui::RadioButton* button, int index, int eventType);
