/*
 * Builds the script tables for the scrolling containers. The list view builds on the scroll view
 * and so has the inner container and jump methods in its ancestry, while the page view derives
 * straight from the layout.
 */
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "platform/bindings/ui/ui_classes.h"

namespace bindings::ui {

using namespace engine::ui;

const Class scroll_view_class = declare<ScrollView>("ccui.ScrollView", "ccui.Layout", {
    function<&ScrollView::create>("create"),
    method<&ScrollView::setInnerContainerSize>("setInnerContainerSize"),
    method<&ScrollView::getInnerContainerSize>("getInnerContainerSize"),
    method<&ScrollView::getInnerContainerPosition>("getInnerContainerPosition"),
    method<&ScrollView::getInnerContainer>("getInnerContainer"),
    method<&ScrollView::jumpToTop>("jumpToTop"),
    method<&ScrollView::jumpToBottom>("jumpToBottom"),
});

// The base string must match the name given to the scroll view table above, which also has to be
// registered before this one.
const Class list_view_class = declare<ListView>("ccui.ListView", "ccui.ScrollView", {
    function<&ListView::create>("create"),
    method<&ListView::pushBackCustomItem>("pushBackCustomItem"),
    method<&ListView::removeAllItems>("removeAllItems"),
    method<&ListView::getIndex>("getIndex"),
    method<&ListView::getCurSelectedIndex>("getCurSelectedIndex"),
});

// With ccui.Layout as its base, this class gets no jumpToTop or jumpToBottom from the tables;
// scripts move it with scrollToPage.
const Class page_view_class = declare<PageView>("ccui.PageView", "ccui.Layout", {
    function<&PageView::create>("create"),
    method<&PageView::addPage>("addPage"),
    method<&PageView::getPageCount>("getPageCount"),
    method<&PageView::scrollToPage>("scrollToPage"),
    method<&PageView::getCurrentPageIndex>("getCurrentPageIndex"),
});

}  // namespace bindings::ui
