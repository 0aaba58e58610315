// registerSpineEventHandler and unregisterSpineEventHandler: a Lua function
// per event type of a skeleton node, heard through the node's listeners.
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/spine/spine_event_dispatch.h"
#include "manual/spine/spine_script_functions.h"
#include "spine/SkeletonAnimation.h"

using binding::Checks;
using binding::is_function;
using binding::is_number;
using binding::is_object;
using engine::ScriptHandlerMgr;
using spine::SkeletonAnimation;
using Kind = ScriptHandlerMgr::HandlerType;

namespace {

// The native callback passes only the entry, so the listener carries the node, the handler number
// and the type number it was registered for.
struct spine_track_listener {
    SkeletonAnimation* node;
    int handler;
    int type;
    void operator()(spine::TrackEntry* entry) const { dispatch_spine_event(node, handler, type, entry, nullptr); }
};

struct spine_event_listener {
    SkeletonAnimation* node;
    int handler;
    void operator()(spine::TrackEntry* entry, spine::Event* event) const {
        // 5 is the fixed number of the "event" type, the one type whose callback also brings an
        // event.
        dispatch_spine_event(node, handler, 5, entry, event);
    }
};

using TrackListenerSetter = void (SkeletonAnimation::*)(const SkeletonAnimation::StartListener&);

// By type number; type 5 ("event") has a listener of its own shape.
struct SpineEventType {
    Kind kind;
    TrackListenerSetter setter;
};
// The position in this table is the type number that scripts pass, so reordering rows would change
// which event a script hears. It must agree with the names sent to the handler.
const SpineEventType kTypes[] = {
    {Kind::SPINE_ANIMATION_START, &SkeletonAnimation::setStartListener},
    {Kind::SPINE_ANIMATION_INTERRUPT, &SkeletonAnimation::setInterruptListener},
    {Kind::SPINE_ANIMATION_END, &SkeletonAnimation::setEndListener},
    {Kind::SPINE_ANIMATION_COMPLETE, &SkeletonAnimation::setCompleteListener},
    {Kind::SPINE_ANIMATION_DISPOSE, &SkeletonAnimation::setDisposeListener},
    {Kind::SPINE_ANIMATION_EVENT, nullptr},
};
// Derived from the table, so the range checks below follow when a row is added.
constexpr int kTypeCount = sizeof kTypes / sizeof kTypes[0];

SkeletonAnimation* node_at_self(lua_State* L) {
    return object_from_box<SkeletonAnimation>(tolua_tousertype(L, 1, nullptr));
}

}  // namespace

namespace spine_script {

int registerSpineEventHandler(lua_State* L, Checks& check) {
    check.types("registerSpineEventHandler", {is_object("sp.SkeletonAnimation"), is_function(), is_number()});
    SkeletonAnimation* node = node_at_self(L);
    if (!node) return 0;
    // Fractions are cut toward zero, so 2.9 selects type 2. NaN and huge numbers become INT32_MIN,
    // which the range check rejects.
    const int type = truncate_to_int32(tolua_tonumber(L, 3, 0));
    if (type < 0 || type >= kTypeCount) return 0;
    // Stored only after the node and the type have passed, so an early return leaves no function
    // reference behind that nothing would release.
    const int handler = toluafix_store_function(L, 2, 0);
    // A null setter marks the "event" type, whose listener takes two arguments and so cannot share
    // the setter type of the others.
    if (kTypes[type].setter)
        (node->*kTypes[type].setter)(spine_track_listener{node, handler, type});
    else
        node->setEventListener(spine_event_listener{node, handler});
    // Files the handler under the node and its kind, which is how unregistering and the node's
    // destructor find it again.
    ScriptHandlerMgr::getInstance()->setObjectHandler(node, handler, kTypes[type].kind);
    return 0;
}

// The script gives only the node and the type number, not the function: the kind from the same
// table row is enough to find what registration filed. An unknown type or a missing node is
// silently ignored.
int unregisterSpineEventHandler(lua_State* L, Checks& check) {
    check.types("unregisterSpineEventHandler", {is_object("sp.SkeletonAnimation"), is_number()});
    SkeletonAnimation* node = node_at_self(L);
    if (!node) return 0;
    const int type = truncate_to_int32(tolua_tonumber(L, 2, 0));
    if (type < 0 || type >= kTypeCount) return 0;
    ScriptHandlerMgr::getInstance()->clearObjectHandler(node, kTypes[type].kind);
    return 0;
}

}  // namespace spine_script
