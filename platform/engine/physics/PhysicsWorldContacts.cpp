// Chipmunk's collision callbacks turned into contact events. A contact is made
// when two shapes begin to touch, lives on the Chipmunk arbiter of the pair
// and ends when they separate (or leave the space).
#include <chipmunk/chipmunk.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Null until contactBegin stores a contact, and again once contactSeparate has cleared it.
PhysicsContact* contact_of(cpArbiter* arbiter) { return static_cast<PhysicsContact*>(cpArbiterGetUserData(arbiter)); }
}  // namespace

// The callbacks are static functions, so userData carries the world to them as their data
// argument.
void PhysicsWorld::installContactHandler() {
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(_space);
    handler->beginFunc = contactBegin;
    handler->preSolveFunc = contactPreSolve;
    handler->postSolveFunc = contactPostSolve;
    handler->separateFunc = contactSeparate;
    handler->userData = this;
}

// The stage is set before the event goes out, so listeners and the result belong to this stage.
// While the world is being destroyed the dispatch is skipped.
bool PhysicsWorld::dispatchContact(PhysicsContact& contact, PhysicsContact::EventCode code, void* solve) {
    contact.beginStage(code, solve);
    if (!_destroying) Director::getInstance()->getEventDispatcher()->dispatchEvent(&contact);
    return contact.getResult();
}

cpBool PhysicsWorld::contactBegin(cpArbiter* arbiter, cpSpace*, void* data) {
    CP_ARBITER_GET_SHAPES(arbiter, a, b);
    auto* contact = new PhysicsContact(static_cast<PhysicsShape*>(cpShapeGetUserData(a)),
                                       static_cast<PhysicsShape*>(cpShapeGetUserData(b)));
    // Later stages of the same touch find this contact through the arbiter. If the dispatch
    // answers false, Chipmunk ignores the pair until the shapes part.
    cpArbiterSetUserData(arbiter, contact);
    return static_cast<PhysicsWorld*>(data)->dispatchContact(*contact, PhysicsContact::EventCode::BEGIN, nullptr);
}

cpBool PhysicsWorld::contactPreSolve(cpArbiter* arbiter, cpSpace*, void* data) {
    PhysicsContact* contact = contact_of(arbiter);
    // With no contact there is no listener to ask, so the collision goes on.
    if (!contact) return cpTrue;
    PhysicsContactPreSolve solve;
    return static_cast<PhysicsWorld*>(data)->dispatchContact(*contact, PhysicsContact::EventCode::PRESOLVE, &solve);
}

void PhysicsWorld::contactPostSolve(cpArbiter* arbiter, cpSpace*, void* data) {
    PhysicsContact* contact = contact_of(arbiter);
    if (!contact) return;
    // Lives on the stack for this one dispatch, so a listener must not keep a pointer to it.
    PhysicsContactPostSolve solve;
    static_cast<PhysicsWorld*>(data)->dispatchContact(*contact, PhysicsContact::EventCode::POSTSOLVE, &solve);
}

void PhysicsWorld::contactSeparate(cpArbiter* arbiter, cpSpace*, void* data) {
    PhysicsContact* contact = contact_of(arbiter);
    if (!contact) return;
    // Cleared first, so the arbiter no longer leads to a contact that is about to be released.
    cpArbiterSetUserData(arbiter, nullptr);
    static_cast<PhysicsWorld*>(data)->dispatchContact(*contact, PhysicsContact::EventCode::SEPARATE, nullptr);
    // Gives back the reference that came with new in contactBegin.
    contact->release();
}

}  // namespace engine
