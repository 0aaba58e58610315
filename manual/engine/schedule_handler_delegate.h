#pragma once

#include "engine/base/Ref.h"

namespace engine {

// Known to Lua by its type name "ScheduleHandlerDelegate" only; the player
// never makes one.
class ScheduleHandlerDelegate : public Ref {
public:
    static ScheduleHandlerDelegate* create();

    ~ScheduleHandlerDelegate() override = default;

    virtual void onTick(float elapsed) {}
    void update(float elapsed) {}

protected:
    ScheduleHandlerDelegate() = default;

    bool _isUpdateSchedule = false;
};

}  // namespace engine
