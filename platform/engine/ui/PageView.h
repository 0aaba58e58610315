#pragma once

#include <functional>

#include "engine/base/Vector.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

// Pages side by side, one the size of the view each; turning to a page
// moves them so it fills the view.
class PageView : public Layout {
public:
    enum class EventType { TURNING };
    using Callback = std::function<void(Ref*, EventType)>;

    static PageView* create();
    void addEventListener(const Callback& callback) { _callback = callback; }
    void addPage(Widget* page);
    ssize_t getPageCount() const { return _pages.size(); }
    const Vector<Widget*>& getPages() const { return _pages; }
    void scrollToPage(ssize_t index);
    ssize_t getCurrentPageIndex() const { return _currentIndex; }

private:
    void placePages();

    Vector<Widget*> _pages;
    Callback _callback;
    ssize_t _currentIndex = -1;
};

}  // namespace ui
}  // namespace engine
