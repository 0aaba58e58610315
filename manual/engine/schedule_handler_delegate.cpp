/*
 * Creates the delegate already autoreleased, so a caller that keeps it must retain it.
 */
#include "manual/engine/schedule_handler_delegate.h"

namespace engine {

ScheduleHandlerDelegate* ScheduleHandlerDelegate::create() {
    auto* delegate = new ScheduleHandlerDelegate();
    delegate->autorelease();
    return delegate;
}

}  // namespace engine
