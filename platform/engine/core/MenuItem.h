#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace engine {

// A tappable item of a menu. Activating an enabled item calls its callback
// and sends MENU_CLICK_EVENT to the script engine.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);
    bool init() override { return initWithCallback(nullptr); }
    bool initWithCallback(const Callback& callback);

    virtual void activate();
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    virtual bool isSelected() const { return _selected; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    virtual bool isEnabled() const { return _enabled; }
    void setCallback(const Callback& callback) { _callback = callback; }
    // The item's rectangle in its parent's coordinates.
    Rect rect() const;

protected:
    Callback _callback;
    bool _selected = false;
    bool _enabled = true;
};

}  // namespace engine
