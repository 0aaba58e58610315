#pragma once

#include <functional>
#include <string>

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

namespace engine {

class Ref;
class Node;
class __NotificationCenter;

enum ScriptType { kScriptTypeNone = 0, kScriptTypeLua = 1, kScriptTypeJavascript = 2 };

// A signed 32-bit kind: senders may hand any value, which dispatch must reject.
enum ScriptEventKind : int {
    NODE_EVENT = 0,
    MENU_CLICK_EVENT = 1,
    CALL_FUNC_EVENT = 2,
    SCHEDULE_EVENT = 3,
    LAYER_TOUCH_EVENT = 4,
    LAYER_TOUCHES_EVENT = 5,
    KEYPAD_EVENT = 6,
    ACCELEROMETER_EVENT = 7,
    CONTROL_EVENT = 8,
    COMMON_EVENT = 9,
};

// What the engine and the bindings hand to the script engine: a kind and the
// kind's data record, both living on the sender's stack for the call only.
struct ScriptEventRecord {
    ScriptEventKind kind;
    void* data;
};

// Reads (and pops) `count` results a handler query left on the Lua stack.
using ScriptResultReader = std::function<void(lua_State* L, int count)>;

// The engine's interface to the script language. The slots that the engine
// implements itself have bodies here; a script engine overrides the rest.
class ScriptEngineProtocol {
public:
    ScriptEngineProtocol() = default;
    virtual ~ScriptEngineProtocol() = default;

    virtual int scriptLanguage() { return kScriptTypeNone; }
    virtual void retainScriptObject(Ref* /*owner*/, Ref* /*target*/) {}
    virtual void rootScriptObject(Ref* /*target*/) {}
    virtual void releaseScriptObject(Ref* /*owner*/, Ref* /*target*/) {}
    virtual void unrootScriptObject(Ref* /*target*/) {}
    virtual void releaseAllChildrenRecursive(Node* /*node*/) {}
    virtual void releaseAllNativeRefs(Ref* /*owner*/) {}
    virtual void dropScriptObject(Ref* object) = 0;
    virtual void dropHandler(int handler) = 0;
    virtual int copyHandler(int handler) = 0;
    virtual int runString(const char* source) = 0;
    virtual int runScriptFile(const char* filename) = 0;
    virtual int callGlobalFunction(const char* name) = 0;
    virtual int dispatchScriptEvent(ScriptEventRecord* event) = 0;
    virtual bool reportScriptAssert(const char* message) = 0;
    virtual void setCalledFromScript(bool called) { _calledFromScript = called; }
    virtual bool isCalledFromScript() { return _calledFromScript; }
    virtual bool sendConfigToScript(int type, const std::string& text) = 0;
    virtual void rootObject(Ref* /*object*/) {}
    virtual void unrootObject(Ref* /*object*/) {}
    virtual void removeObjectProxy(Ref* /*object*/) {}
    virtual void garbageCollect() {}
    virtual void addScriptSearchPath(const char* path) = 0;
    virtual void addScriptLoader(lua_CFunction loader) = 0;
    virtual int reloadModule(const char* name) = 0;
    virtual int legacyNodeEvent(Node* node, int action) = 0;
    virtual int legacyMenuItemEvent(Ref* item) = 0;
    virtual int runNotificationHandler(__NotificationCenter* center, const char* name) = 0;
    virtual int legacyCallFuncEvent(Ref* action, Node* target) = 0;
    virtual int runScheduleHandler(int handler, float elapsed, Ref* target) = 0;
    virtual int legacyLayerTouchesEvent(Ref* layer, int phase, void* touches) = 0;
    virtual int legacyLayerTouchEvent(Ref* layer, int phase, void* touch) = 0;
    virtual int legacyLayerKeypadEvent(Ref* layer, int key) = 0;
    virtual int legacyAccelerometerEvent(Ref* layer, void* acceleration) = 0;
    virtual int runHandlerWithEvent(int handler, const char* name, Ref* source,
                                    const char* luaClassName) = 0;
    virtual int dispatchHandlerQuery(int handlerType, void* data, int resultCount,
                                     const ScriptResultReader& reader) = 0;
    virtual int dispatchHandlerEvent(int handlerType, void* data) = 0;

private:
    bool _calledFromScript = false;
};

// Holds the one installed script engine; the engine asks it at every script event.
class ScriptEngineManager {
public:
    static ScriptEngineManager* getInstance();
    ScriptEngineProtocol* getScriptEngine() const { return _engine; }
    void setScriptEngine(ScriptEngineProtocol* engine) { _engine = engine; }
    // Sends the event to the installed engine; 0 when none is installed.
    static int sendEvent(ScriptEventRecord* event);

private:
    ScriptEngineProtocol* _engine = nullptr;
};

}  // namespace engine
