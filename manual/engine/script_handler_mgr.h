#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Which Lua handler (a handler id) an engine object has for which kind of
// event. The manager owns the ids it holds: removing an entry releases its id.
class ScriptHandlerMgr {
public:
    // Scripts pass these as plain numbers: every value is fixed.
    enum class HandlerType : int {
        NODE_LIFECYCLE = 0,
        MENU_ITEM_TAP = 1,
        CALL_FUNC_ACTION = 2,
        LAYER_TOUCHES = 4,
        LAYER_KEYPAD = 5,
        LAYER_ACCELEROMETER = 6,
        CONTROL_EVENT_0 = 7,
        CONTROL_EVENT_1,
        CONTROL_EVENT_2,
        CONTROL_EVENT_3,
        CONTROL_EVENT_4,
        CONTROL_EVENT_5,
        CONTROL_EVENT_6,
        CONTROL_EVENT_7,
        CONTROL_EVENT_8 = 15,
        WEB_SOCKET_OPENED = 16,
        WEB_SOCKET_MESSAGE,
        WEB_SOCKET_CLOSED,
        WEB_SOCKET_ERROR = 19,
        GL_NODE_RENDER = 20,
        SCROLL_VIEW_SCROLLED = 21,
        SCROLL_VIEW_ZOOMED,
        TABLE_VIEW_CELL_TOUCHED = 23,
        TABLE_VIEW_CELL_HIGHLIGHTED,
        TABLE_VIEW_CELL_UNHIGHLIGHTED,
        TABLE_VIEW_CELL_RECYCLED = 26,
        TABLE_VIEW_CELL_SIZE = 27,
        TABLE_VIEW_CELL_AT_INDEX,
        TABLE_VIEW_CELL_COUNT = 29,
        HTTP_REQUEST_STATE_CHANGED = 30,
        ASSETS_UPDATE_PROGRESS = 31,
        ASSETS_UPDATE_SUCCESS,
        ASSETS_UPDATE_ERROR = 33,
        ARMATURE_CALLBACK = 35,
        EVENT_ACCELERATION = 36,
        EVENT_CUSTOM_LISTENER = 37,
        EVENT_KEY_PRESSED = 38,
        EVENT_KEY_RELEASED = 39,
        EVENT_TOUCH_BEGIN = 40,
        EVENT_TOUCH_MOVE,
        EVENT_TOUCH_END,
        EVENT_TOUCH_CANCEL = 43,
        EVENT_MULTI_TOUCH_BEGIN = 44,
        EVENT_MULTI_TOUCH_MOVE,
        EVENT_MULTI_TOUCH_END,
        EVENT_MULTI_TOUCH_CANCEL = 47,
        EVENT_MOUSE_PRESS = 48,
        EVENT_MOUSE_RELEASE,
        EVENT_MOUSE_MOTION,
        EVENT_MOUSE_WHEEL = 51,
        EVENT_CONTACT_BEGIN = 53,
        EVENT_CONTACT_PRESOLVE,
        EVENT_CONTACT_POSTSOLVE,
        EVENT_CONTACT_SEPARATE = 56,
        EVENT_FOCUS_CHANGED = 57,
        SPINE_ANIMATION_START = 64,
        SPINE_ANIMATION_INTERRUPT,
        SPINE_ANIMATION_END,
        SPINE_ANIMATION_DISPOSE,
        SPINE_ANIMATION_COMPLETE,
        SPINE_ANIMATION_EVENT = 69,
        CUSTOM_HANDLER_FIRST = 10000,
        EVENT_CUSTOM_ENDED = 11000,
    };

    using HandlerPair = std::pair<HandlerType, int>;
    using HandlerList = std::vector<HandlerPair>;

    static ScriptHandlerMgr* getInstance();
    static void destroyInstance();

    virtual ~ScriptHandlerMgr() = default;

    void init();
    void setObjectHandler(void* object, int handler, HandlerType kind);
    void clearObjectHandler(void* object, HandlerType kind);
    int findObjectHandler(void* object, HandlerType kind) const;
    void clearObjectHandlers(void* object);
    HandlerType appendCustomHandler(void* object, int handler);

private:
    ScriptHandlerMgr() = default;

    // Forgets the last lookup; every change of the map calls it first.
    void changing() const {
        _lastObject = nullptr;
        _lastList = nullptr;
    }

    // Looked up on every event; nothing walks it in order, so a hash map keeps
    // the lookup flat however many objects carry handlers.
    std::unordered_map<void*, HandlerList> _handlers;
    // The object looked up last (null for none) and its list (null when it has
    // none): events come in runs for one object, a touch's moves say, and a
    // repeat skips the hash.
    mutable void* _lastObject = nullptr;
    mutable const HandlerList* _lastList = nullptr;
};

}  // namespace engine

struct lua_State;

// The Lua class "ScriptHandlerMgr".
int register_script_handler_mgr_binding(lua_State* L);
