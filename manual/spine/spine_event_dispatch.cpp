/*
 * Turns one skeleton animation event into a Lua call. It copies the fields of the track entry and
 * the event into a value table, pushes that table on the engine's Lua stack and calls the handler
 * with it as the single argument. The script thus gets plain values and no pointer to the native
 * entry.
 */
#include "manual/spine/spine_event_dispatch.h"

#include <cmath>

#include "manual/lua_engine.h"
#include "spine/SkeletonAnimation.h"

namespace {

// Indexed by the type number, so the order must match the type table used at registration.
const char* const kTypeNames[] = {"start", "interrupt", "end", "complete", "dispose", "event"};

const char* type_name(int type) { return type >= 0 && type <= 5 ? kTypeNames[type] : ""; }

// How many passes the entry has played; 0 for an animation without length.
int loop_count(const spine::TrackEntry& entry) {
    const float end = entry.getAnimationEnd();
    // Guards the division below and also catches NaN. With an end of 2.0 and a track time of 5.0
    // the result is floor(2.5), which is 2.
    if (!(end > 0.0f)) return 0;
    return static_cast<int>(std::floor(entry.getTrackTime() / end));
}

}  // namespace

int dispatch_spine_event(spine::SkeletonAnimation* node, int handler, int type, spine::TrackEntry* entry,
                         spine::Event* event) {
    // A handler number of 0 means that no function is set.
    if (!node || !handler || !entry) return 0;
    engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
    if (!stack || !stack->getState()) return 0;

    using engine::LuaValue;
    engine::LuaValueTable table;
    table["type"] = LuaValue::fromString(type_name(type));
    table["trackIndex"] = LuaValue::fromInt(entry->getTrackIndex());
    // An entry may have no animation; its name is then empty and its loop count 0.
    table["animation"] = LuaValue::fromString(entry->getAnimation() ? entry->getAnimation()->name : std::string());
    table["loopCount"] = LuaValue::fromInt(entry->getAnimation() ? loop_count(*entry) : 0);
    if (event) {
        engine::LuaValueTable data;
        data["name"] = LuaValue::fromString(event->name);
        data["intValue"] = LuaValue::fromInt(event->intValue);
        data["floatValue"] = LuaValue::fromFloat(event->floatValue);
        data["stringValue"] = LuaValue::fromString(event->stringValue);
        table["eventData"] = LuaValue::fromTable(data);
    }
    stack->pushValueTable(table);
    return stack->callHandler(handler, 1);
}
