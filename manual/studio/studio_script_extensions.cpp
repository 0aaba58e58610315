// The bone's ignore flag, the timeline cache and timeline frame events, and
// the registration of the hand-written functions of module "ccs".
#include "engine/studio/ActionTimeline.h"
#include "engine/studio/Bone.h"
#include "manual/conversions.h"
#include "manual/studio/script_handler_ref.h"
#include "manual/studio/studio_script_functions.h"
#include "manual/studio/studio_script_module.h"

using binding::bound;
using binding::Checks;
using engine::studio::Bone;
using engine::studio::timeline::ActionTimeline;
using engine::studio::timeline::ActionTimelineCache;
using engine::studio::timeline::Frame;

namespace {

// The placeholders take the function's name, the count given and the count expected, in that
// order.
constexpr char kBoneCountText[] = "'%s' function of Bone  has wrong number of arguments: %d, was expecting %d\n";
constexpr char kTimelineCountText[] =
    "'%s' function of ActionTimeline has wrong number of arguments: %d, was expecting %d\n";

// Copies of this callback share one stored id through the ScriptHandlerRef, so timeline events
// need no wrapper object of the kind armature events use.
struct timeline_frame_event_callback {
    ScriptHandlerRef handler;
    void operator()(Frame* frame) const { call_handler_with_object(handler.id(), frame, "ccs.Frame"); }
};

}  // namespace

namespace studio_script {

int setIgnoreMovementBoneData(lua_State* L, Checks& check) {
    auto* bone = check.self<Bone>("ccs.Bone", "ccs.Bone:setIgnoreMovementBoneData");
    check.count("setIgnoreMovementBoneData", 1, kBoneCountText);
    // Lua's own truth rule applies: nil and false clear the flag, and any other value sets it, the
    // number 0 included. The count check has already made sure that an argument is there.
    bone->setIgnoreMovementBoneData(tolua_toboolean(L, 2, 0) != 0);
    return 0;
}

// Takes no argument beyond self, hence the expected count of 0.
int getIgnoreMovementBoneData(lua_State* L, Checks& check) {
    auto* bone = check.self<Bone>("ccs.Bone", "ccs.Bone:getIgnoreMovementBoneData");
    check.count("getIgnoreMovementBoneData", 0, kBoneCountText);
    lua_pushboolean(L, bone->getIgnoreMovementBoneData());
    return 1;
}

int getTimelineCache(lua_State* L, Checks& check) {
    check.count("ccs.ActionTimelineCache:getInstance", 0, binding::kCountTextBlankAfterNewline);
    // Pushed as a plain tolua++ usertype, which gives Lua no ownership: the collector does not
    // delete the shared cache.
    tolua_pushusertype(L, ActionTimelineCache::getInstance(), "ccs.ActionTimelineCache");
    return 1;
}

// Scripts see this as setFrameEventCallFunc; the C++ name is longer because the armature function
// of that name lives in the same namespace. A value that is not a function gives an empty ref, and
// the new callback then does nothing.
int setTimelineFrameEventCallFunc(lua_State* L, Checks& check) {
    auto* timeline = check.self<ActionTimeline>("ccs.ActionTimeline", "ccs.ActionTimeline:setFrameEventCallFunc");
    check.count("setFrameEventCallFunc", 1, kTimelineCountText);
    // The callback it replaces releases its handler as it goes.
    timeline->setFrameEventCallFunc(timeline_frame_event_callback{ScriptHandlerRef::fromStack(L, 2)});
    return 0;
}

}  // namespace studio_script

int register_studio_script_extensions(lua_State* L) {
    if (!L) return 0;
    // The classes extended here must already be declared, which is why
    // register_studio_script_module runs register_studio_auto_bindings before this function.
    binding::extend_class(L, "ccs.ArmatureAnimation", {
        {"setMovementEventCallFunc", bound<studio_script::setMovementEventCallFunc>},
        {"setFrameEventCallFunc", bound<studio_script::setFrameEventCallFunc>},
    });
    binding::extend_class(L, "ccs.ArmatureDataManager", {
        {"addArmatureFileInfoAsync", bound<studio_script::addArmatureFileInfoAsync>},
    });
    binding::extend_class(L, "ccs.Bone", {
        {"setIgnoreMovementBoneData", bound<studio_script::setIgnoreMovementBoneData>},
        {"getIgnoreMovementBoneData", bound<studio_script::getIgnoreMovementBoneData>},
    });
    // Here getInstance leads to getTimelineCache, which checks no self because it is called on the
    // class.
    binding::extend_class(L, "ccs.ActionTimelineCache", {
        {"getInstance", bound<studio_script::getTimelineCache>},
    });
    // The same Lua name is also set on "ccs.ArmatureAnimation" above, with other arguments for the
    // handler: this one passes a single frame object, that one a bone, an event name and two
    // indices.
    binding::extend_class(L, "ccs.ActionTimeline", {
        {"setFrameEventCallFunc", bound<studio_script::setTimelineFrameEventCallFunc>},
    });
    return 0;
}
