#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"

namespace engine {

class PhysicsShape;

// The name under which contacts travel through the event dispatcher.
extern const char PHYSICSCONTACT_EVENT_NAME[];

// Two shapes of two bodies touching, from the step they begin to touch to the
// step they separate. The world sends it through the event dispatcher at each
// stage; the listeners' answers decide whether the pair collides.
class PhysicsContact : public EventCustom {
public:
    enum class EventCode { NONE, BEGIN, PRESOLVE, POSTSOLVE, SEPARATE };

    PhysicsContact(PhysicsShape* a, PhysicsShape* b);
    ~PhysicsContact() override;

    PhysicsShape* getShapeA() const { return _shapeA; }
    PhysicsShape* getShapeB() const { return _shapeB; }
    EventCode getEventCode() const { return _eventCode; }

    // The world's bookkeeping for one stage: what it hands the listeners, and
    // whether every listener that answered agreed to the collision.
    void beginStage(EventCode code, void* solve);
    void* getSolve() const { return _solve; }
    bool getResult() const { return _result; }
    void refuse() { _result = false; }

private:
    PhysicsShape* _shapeA;
    PhysicsShape* _shapeB;
    EventCode _eventCode = EventCode::NONE;
    void* _solve = nullptr;
    bool _result = true;
};

// What a pre-solve or post-solve stage hands its listeners. Each lives for that
// one call only, so it offers nothing to call: a script keeps no way into it.
class PhysicsContactPreSolve {};
class PhysicsContactPostSolve {};

// Hears every contact of every world. A begin answered false lets the pair
// pass through each other until they separate; a pre-solve answered false
// skips that step's collision response.
class EventListenerPhysicsContact : public EventListenerCustom {
public:
    static EventListenerPhysicsContact* create();
    bool init();

    bool checkAvailable() override;
    EventListenerPhysicsContact* clone() override;

    std::function<bool(PhysicsContact&)> onContactBegin;
    std::function<bool(PhysicsContact&, PhysicsContactPreSolve&)> onContactPreSolve;
    std::function<void(PhysicsContact&, const PhysicsContactPostSolve&)> onContactPostSolve;
    std::function<void(PhysicsContact&)> onContactSeparate;

private:
    void onContact(PhysicsContact& contact);
};

}  // namespace engine
