// The hand-written functions of cc.Scheduler: script entries that call a Lua
// function every interval. The scheduler owns the handler id of each entry.
#include "engine/core/Scheduler.h"
#include "manual/binding_kit.h"
#include "manual/engine/core_class_extensions.h"
#include "manual/scalar_conversions.h"
#include "manual/tolua_fix.h"

using binding::bound;
using binding::Checks;
using engine::Scheduler;

namespace {

// Takes the function, the interval and the paused flag at indexes 2 to 4, and returns the number
// of the new entry. A script must keep that number, as it is what unscheduleScriptEntry asks for.
int scheduleScriptFunc(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Scheduler:scheduleScriptFunc";
    auto* scheduler = check.self<Scheduler>("cc.Scheduler", name);
    check.count(name, 3);
    // The scheduler cannot hold a Lua function itself, so the function is stored under an integer
    // id and only the id is passed on.
    const int handler = toluafix_store_function(L, 2, 0);
    const auto interval = static_cast<float>(tolua_tonumber(L, 3, 0));
    const bool paused = tolua_toboolean(L, 4, 0) != 0;
    const unsigned int entry = scheduler->scheduleScriptFunc(static_cast<unsigned int>(handler), interval, paused);
    lua_pushnumber(L, entry);
    return 1;
}

int unscheduleScriptEntry(lua_State* L, Checks& check) {
    static constexpr char name[] = "cc.Scheduler:unscheduleScriptEntry";
    auto* scheduler = check.self<Scheduler>("cc.Scheduler", name);
    check.count(name, 1);
    // Lua numbers are doubles here, so the entry number is turned back into an unsigned integer:
    // entry 7 was pushed as 7.0 and comes back as 7.
    scheduler->unscheduleScriptEntry(truncate_to_uint32(tolua_tonumber(L, 2, 0)));
    return 0;
}

}  // namespace

void register_scheduler_extensions(lua_State* L) {
    binding::extend_class(L, "cc.Scheduler", {
        {"scheduleScriptFunc", bound<scheduleScriptFunc>},
        {"unscheduleScriptEntry", bound<unscheduleScriptEntry>},
    });
}
