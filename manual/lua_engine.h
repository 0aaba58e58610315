#pragma once

#include <string>

#include "engine/base/ScriptEventRecords.h"
#include "engine/base/ScriptSupport.h"
#include "manual/lua_stack.h"

namespace engine {

// The engine's script engine: forwards script work to the one LuaStack and
// dispatches engine events to Lua handlers. One per process, made on first use.
class LuaEngine : public ScriptEngineProtocol {
public:
    // The first call creates the facade and with it the Lua state and its bindings.
    static LuaEngine* getInstance();

    LuaEngine();
    // Releases the stack and forgets the instance (and uninstalls itself when it
    // is the engine's script engine), so a later getInstance starts afresh.
    ~LuaEngine() override;

    bool initStack();
    LuaStack* getStack() const { return stack; }

    int scriptLanguage() override;
    void dropScriptObject(Ref* object) override;
    void dropHandler(int handler) override;
    int copyHandler(int handler) override;
    int runString(const char* source) override;
    int runScriptFile(const char* filename) override;
    int callGlobalFunction(const char* name) override;
    int dispatchScriptEvent(ScriptEventRecord* event) override;
    bool reportScriptAssert(const char* message) override;
    bool sendConfigToScript(int type, const std::string& text) override;
    void addScriptSearchPath(const char* path) override;
    void addScriptLoader(lua_CFunction loader) override;
    int reloadModule(const char* name) override;
    int legacyNodeEvent(Node* node, int action) override;
    int legacyMenuItemEvent(Ref* item) override;
    int runNotificationHandler(__NotificationCenter* center, const char* name) override;
    int legacyCallFuncEvent(Ref* action, Node* target) override;
    int runScheduleHandler(int handler, float elapsed, Ref* target) override;
    int legacyLayerTouchesEvent(Ref* layer, int phase, void* touches) override;
    int legacyLayerTouchEvent(Ref* layer, int phase, void* touch) override;
    int legacyLayerKeypadEvent(Ref* layer, int key) override;
    int legacyAccelerometerEvent(Ref* layer, void* acceleration) override;
    int runHandlerWithEvent(int handler, const char* name, Ref* source, const char* luaClassName) override;
    int dispatchHandlerQuery(int handlerType, void* data, int resultCount, const ScriptResultReader& reader) override;
    int dispatchHandlerEvent(int handlerType, void* data) override;

private:
    // Script events by kind (dispatchScriptEvent); each takes its data record.
    int onNodeEvent(void* data);
    int onMenuItemClicked(void* data);
    int onCallFuncAction(void* data);
    int onSchedule(void* data);
    int onLayerTouch(void* data);
    int onLayerTouches(void* data);
    int onKeypad(void* data);
    int onAccelerometer(void* data);
    int onControlEvent(void* data);
    int onCommonEvent(void* data);

    // Handler-kind events (dispatchHandlerEvent, dispatchHandlerQuery).
    int onTableViewEvent(int kind, HandlerEventRecord* record);
    int onAssetsManagerEvent(int kind, HandlerEventRecord* record);
    int onArmatureEvent(HandlerEventRecord* record);
    int onAccelerationListener(HandlerEventRecord* record);
    int onCustomEvent(HandlerEventRecord* record);
    int onKeyboardListener(int kind, HandlerEventRecord* record);
    int onTouchListener(int kind, HandlerEventRecord* record);
    int onTouchesListener(int kind, HandlerEventRecord* record);
    int onMouseListener(int kind, HandlerEventRecord* record);
    int onTableViewQuery(int kind, HandlerEventRecord* record, int resultCount, const ScriptResultReader& reader);

    // The one way an event reaches its Lua handler: the handler's function is
    // pushed, then `pushArguments` pushes the event's values and answers how
    // many; the first result comes back as an integer (0 after an error or
    // without a function) and the Lua stack is left at the top it had.
    template <class PushArguments>
    int callHandler(int handler, PushArguments pushArguments) {
        return callHandler(handler, nullptr, pushArguments);
    }
    // The same with a fixed string as the first argument, which crosses to the
    // state together with the function.
    template <class PushArguments>
    int callHandler(int handler, const FixedText* first, PushArguments pushOthers) {
        const LuaStack::HandlerCall call = stack->beginHandlerCall(handler, first);
        if (!call.ready) return 0;
        return stack->finishHandlerCall(call, pushOthers());
    }

    LuaStack* stack;
};

}  // namespace engine
