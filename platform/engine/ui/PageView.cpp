/*
 * Turns pages by moving them all: positions follow from the current index, so placePages must run
 * after a page is added or the index changes.
 */
#include "engine/ui/PageView.h"

#include "engine/base/Create.h"

namespace engine {
namespace ui {

PageView* PageView::create() { return createAutoreleased<PageView>(); }

void PageView::addPage(Widget* page) {
    if (!page || _pages.contains(page)) return;
    _pages.pushBack(page);
    page->setContentSize(_contentSize);
    page->setAnchorPoint(Vec2::ZERO);
    addChild(page);
    // The first page becomes current without a TURNING event.
    if (_currentIndex < 0) _currentIndex = 0;
    placePages();
}

void PageView::scrollToPage(ssize_t index) {
    if (index < 0 || index >= _pages.size()) return;
    _currentIndex = index;
    placePages();
    callHeld(_callback, this, EventType::TURNING);
}

// With index 1 and a width of 320, pages 0, 1 and 2 sit at -320, 0 and 320.
void PageView::placePages() {
    for (ssize_t i = 0; i < _pages.size(); ++i)
        _pages.at(i)->setPosition(static_cast<float>(i - _currentIndex) * _contentSize.width, 0.0f);
}

}  // namespace ui
}  // namespace engine
