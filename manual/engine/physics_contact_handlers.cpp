// Lua handlers of a contact listener, by handler kind 53 to 56. The listener's
// callback of that kind runs the handler with the contact (and the solve
// record for pre- and post-solve, valid only during that call).
#include <lua.hpp>

#include "engine/physics/PhysicsContact.h"
#include "manual/conversions.h"
#include "manual/engine/physics_handler_call.h"
#include "manual/engine/physics_script_functions.h"
#include "manual/engine/script_handler_mgr.h"

using binding::Checks;
using engine::EventListenerPhysicsContact;
using engine::PhysicsContact;
using engine::PhysicsContactPostSolve;
using engine::PhysicsContactPreSolve;
using engine::ScriptHandlerMgr;
using Kind = ScriptHandlerMgr::HandlerType;

namespace {

// Pushes the address of the engine's own contact, so what the script does to it acts on the
// contact being handled.
void push_contact(lua_State* L, PhysicsContact& contact) { push_object(L, "cc.PhysicsContact", &contact); }

// Holds only the handler's id, so copying it into the listener copies no Lua function. A nonzero
// result becomes true; a failed handler or an id without a function gives 0 and so answers false.
struct physics_contact_begin_callback {
    int handler;
    bool operator()(PhysicsContact& contact) const {
        return call_physics_handler(handler, [&](lua_State* L) {
                   push_contact(L, contact);
                   return 1;
               }) != 0;
    }
};

// The handler gets the contact first and the solve record second, and its result is turned into a
// bool as for begin.
struct physics_contact_pre_solve_callback {
    int handler;
    bool operator()(PhysicsContact& contact, PhysicsContactPreSolve& solve) const {
        return call_physics_handler(handler, [&](lua_State* L) {
                   push_contact(L, contact);
                   // Only the address is pushed, not a copy, so changes made by the script reach
                   // the record the engine passed in.
                   tolua_pushusertype(L, &solve, "cc.PhysicsContactPreSolve");
                   return 2;
               }) != 0;
    }
};

// The engine expects no answer here, so the handler's result is dropped.
struct physics_contact_post_solve_callback {
    int handler;
    void operator()(PhysicsContact& contact, const PhysicsContactPostSolve& solve) const {
        call_physics_handler(handler, [&](lua_State* L) {
            push_contact(L, contact);
            // The push takes a pointer to non-const, and Lua does not learn that the record is
            // const on the native side.
            tolua_pushusertype(L, const_cast<PhysicsContactPostSolve*>(&solve), "cc.PhysicsContactPostSolve");
            return 2;
        });
    }
};

struct physics_contact_separate_callback {
    int handler;
    void operator()(PhysicsContact& contact) const {
        call_physics_handler(handler, [&](lua_State* L) {
            push_contact(L, contact);
            return 1;
        });
    }
};

}  // namespace

namespace physics_script {

// Arguments are the function, then the kind. Registering the same kind again replaces the
// listener's earlier callback.
int registerScriptHandler(lua_State* L, Checks& check) {
    auto* listener = check.self<EventListenerPhysicsContact>("cc.EventListenerPhysicsContact",
                                                             "cc.EventListenerPhysicsContact:registerScriptHandler");
    check.count("registerScriptHandler", 2, "'%s' has wrong number of arguments: %d, was expecting %d\n");
    // Stays 0 when the third argument is not a number, and 0 is outside the accepted range.
    double number = 0;
    read_number(L, 3, &number);
    const auto kind = static_cast<Kind>(truncate_to_int32(number));
    // Tested before the function is stored, so a refused kind such as 52 or 57 leaves no stored
    // function behind. The test relies on the four kinds being consecutive, from begin at 53 to
    // separate at 56.
    if (kind < Kind::EVENT_CONTACT_BEGIN || kind > Kind::EVENT_CONTACT_SEPARATE) return 0;
    const int handler = toluafix_store_function(L, 2, 0);
    ScriptHandlerMgr::getInstance()->setObjectHandler(listener, handler, kind);
    switch (kind) {
        case Kind::EVENT_CONTACT_BEGIN:
            listener->onContactBegin = physics_contact_begin_callback{handler};
            break;
        case Kind::EVENT_CONTACT_PRESOLVE:
            listener->onContactPreSolve = physics_contact_pre_solve_callback{handler};
            break;
        case Kind::EVENT_CONTACT_POSTSOLVE:
            listener->onContactPostSolve = physics_contact_post_solve_callback{handler};
            break;
        // Only separate can arrive here, because the range test has ruled out all other kinds.
        default:
            listener->onContactSeparate = physics_contact_separate_callback{handler};
            break;
    }
    return 0;
}

}  // namespace physics_script
