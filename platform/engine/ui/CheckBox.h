#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A touch-enabled widget with a selected state.
class AbstractCheckButton : public Widget {
public:
    bool init() override;
    virtual void setSelected(bool selected) { _selected = selected; }
    bool isSelected() const { return _selected; }

protected:
    bool _selected = false;
};

// A click toggles the box and reports the new state.
class CheckBox : public AbstractCheckButton {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using Callback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    void addEventListener(const Callback& callback) { _callback = callback; }

protected:
    void releaseUpEvent() override;

private:
    Callback _callback;
};

}  // namespace ui
}  // namespace engine
