// Armature movement and frame events and the progress of asynchronous
// armature data loads, each heard through a LuaArmatureWrapper that holds the
// Lua handler under kind ARMATURE_CALLBACK.
#include <string>

#include "engine/base/ScriptEventRecords.h"
#include "engine/base/Vector.h"
#include "engine/studio/Armature.h"
#include "engine/studio/ArmatureAnimation.h"
#include "engine/studio/ArmatureDataManager.h"
#include "manual/conversions.h"
#include "manual/engine/script_handler_mgr.h"
#include "manual/lua_engine.h"
#include "manual/studio/LuaArmatureWrapper.h"
#include "manual/studio/studio_script_functions.h"

using binding::Checks;
using engine::ScriptHandlerMgr;
using engine::studio::Armature;
using engine::studio::ArmatureAnimation;
using engine::studio::ArmatureDataManager;
using engine::studio::Bone;
using engine::studio::MovementEventType;

namespace {

// wrap_handler stores under this kind and dispatch_armature_event sends under it, so the two must
// agree.
constexpr auto kArmatureKind = ScriptHandlerMgr::HandlerType::ARMATURE_CALLBACK;
constexpr char kAnimationCountText[] =
    "'%s' function of ArmatureAnimation has wrong number of arguments: %d, was expecting %d\n";
constexpr char kDataManagerCountText[] =
    "'%s' function of ArmatureDataManager has wrong number of arguments: %d, was expecting %d\n";

// Nests two records: the inner one tells which armature event happened and carries its data, the
// outer one names the wrapper whose handler is to run. The callers pass the address of a local as
// data, so it must not be kept after the dispatch.
void dispatch_armature_event(engine::Ref* wrapper, int kind, void* data) {
    engine::ArmatureEventRecord event{kind, data};
    engine::HandlerEventRecord record{wrapper, &event};
    engine::LuaEngine::getInstance()->dispatchHandlerEvent(static_cast<int>(kArmatureKind), &record);
}

// The vector keeps the wrapper, and with it the handler, as long as the
// animation keeps this callback.
struct armature_movement_event_callback {
    // Kept only to tell whether there is a function to call; the dispatch itself goes by the
    // wrapper.
    int handler;
    engine::Vector<engine::Ref*> wrapper;
    void operator()(Armature* armature, MovementEventType type, const std::string& movementID) const {
        // The id is 0 when the script passed something other than a function, so nil gives a
        // callback that does nothing.
        if (!handler) return;
        engine::ArmatureMovementRecord movement{armature, static_cast<int>(type), movementID};
        // animation_callback puts one wrapper into the vector before it builds the callback, so
        // element 0 exists.
        dispatch_armature_event(wrapper.at(0), engine::ARMATURE_MOVEMENT_EVENT, &movement);
    }
};

// Works as the movement callback does, with the same hold on its wrapper, but reports a bone, the
// event's name and the original and current frame indices.
struct armature_frame_event_callback {
    int handler;
    engine::Vector<engine::Ref*> wrapper;
    void operator()(Bone* bone, const std::string& event, int originFrameIndex, int currentFrameIndex) const {
        if (!handler) return;
        engine::ArmatureFrameRecord frame{bone, event, originFrameIndex, currentFrameIndex};
        dispatch_armature_event(wrapper.at(0), engine::ARMATURE_FRAME_EVENT, &frame);
    }
};

// A new wrapper holding the function at `index`; the handler id comes back in `handler`.
LuaArmatureWrapper* wrap_handler(lua_State* L, int index, int* handler) {
    *handler = toluafix_store_function(L, index, 0);
    // The autorelease pool will give up this reference, so whoever needs the wrapper longer must
    // hold it: animation_callback does so with a vector, and addArmatureFileInfoAsync hands it to
    // the manager.
    auto* wrapper = new LuaArmatureWrapper();
    wrapper->autorelease();
    // From here on the handler is found by wrapper and kind, which is how forwardAsyncLoadProgress
    // looks for it.
    ScriptHandlerMgr::getInstance()->setObjectHandler(wrapper, *handler, kArmatureKind);
    return wrapper;
}

// An animation callback of the handler at position 2, holding its wrapper.
template <class Callback>
Callback animation_callback(lua_State* L) {
    int handler;
    LuaArmatureWrapper* wrapper = wrap_handler(L, 2, &handler);
    engine::Vector<engine::Ref*> held;
    // This takes hold of the wrapper before the pool lets go of it, and the callback's copy of the
    // vector carries the hold on.
    held.pushBack(wrapper);
    return Callback{handler, held};
}

}  // namespace

namespace studio_script {

// Both checks come before animation_callback, which stores the function, so a call they turn away
// leaves no handler behind.
int setMovementEventCallFunc(lua_State* L, Checks& check) {
    auto* animation =
        check.self<ArmatureAnimation>("ccs.ArmatureAnimation", "ccs.ArmatureAnimation:setMovementEventCallFunc");
    check.count("setMovementEventCallFunc", 1, kAnimationCountText);
    animation->setMovementEventCallFunc(animation_callback<armature_movement_event_callback>(L));
    return 0;
}

// Follows the steps of setMovementEventCallFunc; only the callback type and the setter differ.
int setFrameEventCallFunc(lua_State* L, Checks& check) {
    auto* animation =
        check.self<ArmatureAnimation>("ccs.ArmatureAnimation", "ccs.ArmatureAnimation:setFrameEventCallFunc");
    check.count("setFrameEventCallFunc", 1, kAnimationCountText);
    animation->setFrameEventCallFunc(animation_callback<armature_frame_event_callback>(L));
    return 0;
}

int addArmatureFileInfoAsync(lua_State* L, Checks& check) {
    auto* manager = check.self<ArmatureDataManager>("ccs.ArmatureDataManager",
                                                    "ccs.ArmatureDataManager:addArmatureFileInfoAsync");
    // The count leaves out self. With 2 the arguments are config and function, with 4 they are
    // image, plist, config and function, so the function sits at position 3 or 5.
    const int argc = check.count_of("addArmatureFileInfoAsync", {2, 4}, 2, kDataManagerCountText);
    // The cast hides the class the method belongs to, so the target passed along with it must be a
    // LuaArmatureWrapper, as the result of wrap_handler is.
    const auto progress = static_cast<engine::SEL_SCHEDULE>(&LuaArmatureWrapper::forwardAsyncLoadProgress);
    // Needed only as wrap_handler's output; the progress method does not use the id.
    int handler;
    if (argc == 2) {
        const std::string config = read_text_or_empty(L, 2, "");
        // The manager holds the wrapper until its last progress call.
        manager->addArmatureFileInfoAsync(config, wrap_handler(L, 3, &handler), progress);
    } else {
        const std::string image = read_text_or_empty(L, 2, "");
        const std::string plist = read_text_or_empty(L, 3, "");
        const std::string config = read_text_or_empty(L, 4, "");
        manager->addArmatureFileInfoAsync(image, plist, config, wrap_handler(L, 5, &handler), progress);
    }
    return 0;
}

}  // namespace studio_script
