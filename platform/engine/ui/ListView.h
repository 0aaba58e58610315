#pragma once

#include <functional>

#include "engine/base/Vector.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {

// A scroll view of items stacked from its top. A touch that begins on an
// item selects it (START) and, unless it drags, ends the selection (END).
// Its own listener is a second slot beside the scroll view's.
class ListView : public ScrollView {
public:
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using Callback = std::function<void(Ref*, EventType)>;

    static ListView* create();
    void addEventListener(const Callback& callback) { _listCallback = callback; }
    using ScrollView::addEventListener;

    void pushBackCustomItem(Widget* item);
    void removeAllItems();
    const Vector<Widget*>& getItems() const { return _items; }
    ssize_t getIndex(Widget* item) const;
    ssize_t getCurSelectedIndex() const { return _selectedIndex; }

protected:
    void handleTap(Widget* sender, TouchEventType type, Touch* touch) override;

private:
    void layoutItems();
    ssize_t itemIndexAt(Widget* sender, Touch* touch) const;
    void sendListEvent(EventType type);

    Vector<Widget*> _items;
    Callback _listCallback;
    ssize_t _selectedIndex = -1;
};

}  // namespace ui
}  // namespace engine
