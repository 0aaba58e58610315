/*
 * Carries a contact between two shapes to listeners as a custom event and collects their answers.
 * beginStage prepares the event for a stage, the listener registered under the shared event name
 * receives it, and onContact picks the callback by event code. A false answer from a begin or
 * pre-solve callback is stored in the contact, where getResult reports it.
 */
#include "engine/physics/PhysicsContact.h"

#include "engine/base/Create.h"
#include "engine/physics/PhysicsShape.h"

namespace engine {

const char PHYSICSCONTACT_EVENT_NAME[] = "PhysicsContactEvent";

PhysicsContact::PhysicsContact(PhysicsShape* a, PhysicsShape* b)
    : EventCustom(PHYSICSCONTACT_EVENT_NAME), _shapeA(a), _shapeB(b) {
    // The contact holds both shapes, so they stay valid for listeners until it is destroyed.
    _shapeA->retain();
    _shapeB->retain();
}

PhysicsContact::~PhysicsContact() {
    _shapeA->release();
    _shapeB->release();
}

void PhysicsContact::beginStage(EventCode code, void* solve) {
    _eventCode = code;
    _solve = solve;
    // Each stage starts out agreed, so a refusal at begin does not carry over into a later stage's
    // result.
    _result = true;
}

EventListenerPhysicsContact* EventListenerPhysicsContact::create() {
    return createAutoreleased<EventListenerPhysicsContact>();
}

bool EventListenerPhysicsContact::init() {
    // The cast is unchecked: an event sent under this name has to be a PhysicsContact.
    return EventListenerCustom::init(PHYSICSCONTACT_EVENT_NAME,
                                     [this](EventCustom* event) { onContact(*static_cast<PhysicsContact*>(event)); });
}

bool EventListenerPhysicsContact::checkAvailable() {
    return onContactBegin || onContactPreSolve || onContactPostSolve || onContactSeparate;
}

EventListenerPhysicsContact* EventListenerPhysicsContact::clone() {
    // The copy gets its own handler from init, bound to itself; copying the original's handler
    // would call the original's callbacks.
    EventListenerPhysicsContact* copy = create();
    copy->onContactBegin = onContactBegin;
    copy->onContactPreSolve = onContactPreSolve;
    copy->onContactPostSolve = onContactPostSolve;
    copy->onContactSeparate = onContactSeparate;
    return copy;
}

void EventListenerPhysicsContact::onContact(PhysicsContact& contact) {
    using Code = PhysicsContact::EventCode;
    switch (contact.getEventCode()) {
        case Code::BEGIN:
            // An answer of true changes nothing, so one listener's refusal stands whatever later
            // listeners say.
            if (onContactBegin && !onContactBegin(contact)) contact.refuse();
            break;
        case Code::PRESOLVE:
            if (onContactPreSolve && !onContactPreSolve(contact, *static_cast<PhysicsContactPreSolve*>(contact.getSolve())))
                contact.refuse();
            break;
        case Code::POSTSOLVE:
            if (onContactPostSolve)
                onContactPostSolve(contact, *static_cast<const PhysicsContactPostSolve*>(contact.getSolve()));
            break;
        case Code::SEPARATE:
            if (onContactSeparate) onContactSeparate(contact);
            break;
        case Code::NONE:
            break;
    }
}

}  // namespace engine
