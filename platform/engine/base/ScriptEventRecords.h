#pragma once

#include <string>
#include <vector>

namespace engine {

namespace studio {
class Armature;
class Bone;
}  // namespace studio

class Event;
class EventCustom;
class Node;
class Ref;
class Touch;
struct Acceleration;

// Data records of the script events (ScriptEventRecord::data). Each is built
// on the sender's stack and read only during the send.

// NODE_EVENT. Action codes of the node's life cycle:
enum NodeEventAction {
    kNodeOnEnter = 0,
    kNodeOnExit = 1,
    kNodeOnEnterTransitionDidFinish = 2,
    kNodeOnExitTransitionDidStart = 3,
    kNodeOnCleanup = 4,
};
struct NodeEventRecord {
    Node* node;
    int* action;
};

// MENU_CLICK_EVENT.
struct MenuClickEventRecord {
    Node* menuItem;
};

// CALL_FUNC_EVENT.
struct CallFuncEventRecord {
    Ref* action;
    Node* target;
};

// SCHEDULE_EVENT: a schedule entry's (or a node update's) handler fired.
struct ScheduleEventRecord {
    int handler;
    float elapsed;
    Ref* target;
};

// Phases of the layer touch events.
enum TouchPhase { kTouchBegan = 0, kTouchMoved = 1, kTouchEnded = 2, kTouchCancelled = 3 };

// LAYER_TOUCH_EVENT.
struct LayerTouchEventRecord {
    int phase;
    Node* layer;
    Touch* touch;
    Event* event;
};

// LAYER_TOUCHES_EVENT.
struct LayerTouchesEventRecord {
    int phase;
    Node* layer;
    const std::vector<Touch*>* touches;
    Event* event;
};

// KEYPAD_EVENT.
struct LayerKeypadEventRecord {
    int keyCode;
    Node* layer;
};

// ACCELEROMETER_EVENT.
struct LayerAccelerometerEventRecord {
    Node* layer;
    Acceleration* acceleration;
};

// CONTROL_EVENT.
struct ControlEventRecord {
    Ref* control;
    int* mask;
};

// COMMON_EVENT. Both texts are cut to 63 bytes and always zero-terminated.
struct CommonEventRecord {
    static constexpr int kTextSize = 64;

    CommonEventRecord(int handlerId, const char* name, Ref* source, const char* className);

    int handler;
    char eventName[kTextSize];
    Ref* eventSource;
    char eventSourceClassName[kTextSize];
};

// Records of the handler-kind events (ScriptEngineProtocol::dispatchHandlerEvent).

// The object that owns the handler, and the kind's payload.
struct HandlerEventRecord {
    void* object;
    void* value;
};

// SCROLL_VIEW_SCROLLED to TABLE_VIEW_CELL_COUNT: one word, by kind the cell
// (the cell notifications), the address of the cell index (the cell-size and
// cell-at-index questions), or unread.
struct TableViewEventRecord {
    void* value;
};

// ASSETS_UPDATE_PROGRESS, ASSETS_UPDATE_ERROR: the percentage or the error
// code; unread for ASSETS_UPDATE_SUCCESS.
struct AssetsManagerEventRecord {
    int value;
};

// EVENT_ACCELERATION.
struct AccelerationEventRecord {
    Acceleration* acceleration;
    Event* event;
};

// EVENT_KEY_PRESSED, EVENT_KEY_RELEASED.
struct KeyboardEventRecord {
    int keyCode;
    Event* event;
};

// EVENT_TOUCH_BEGIN to EVENT_TOUCH_CANCEL.
struct TouchEventRecord {
    Touch* touch;
    Event* event;
};

// EVENT_MULTI_TOUCH_BEGIN to EVENT_MULTI_TOUCH_CANCEL.
struct TouchesEventRecord {
    std::vector<Touch*> touches;
    Event* event;
};

// EVENT_MOUSE_PRESS to EVENT_MOUSE_WHEEL.
struct MouseEventRecord {
    Event* event;
};

// ARMATURE_CALLBACK: a kind and the address of that kind's record (a float
// percentage for ARMATURE_ASYNC_LOAD_EVENT).
enum ArmatureWrapperEventKind {
    ARMATURE_MOVEMENT_EVENT = 0,
    ARMATURE_FRAME_EVENT = 1,
    ARMATURE_ASYNC_LOAD_EVENT = 2,
};
struct ArmatureEventRecord {
    int kind;
    void* data;
};
struct ArmatureMovementRecord {
    studio::Armature* armature;
    int movementType;
    std::string movementID;
};
struct ArmatureFrameRecord {
    studio::Bone* bone;
    std::string frameEventName;
    int originFrameIndex;
    int currentFrameIndex;
};

}  // namespace engine
