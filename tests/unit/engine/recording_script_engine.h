/*
 * Stands in for a real script engine in tests by noting calls instead of running scripts. Creating
 * one installs it as the global engine and destroying it uninstalls it, so a local variable covers
 * just the scope of a test. Code under test then reports dropped objects, dropped handlers,
 * notifications and events to it, and the test reads the public vectors afterwards. Events also go
 * to an optional callback, which can look into the record while it is still valid.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/ScriptSupport.h"

// A script engine that records what the engine tells it.
class RecordingScriptEngine : public engine::ScriptEngineProtocol {
public:
    RecordingScriptEngine() { engine::ScriptEngineManager::getInstance()->setScriptEngine(this); }
    // Leaves no engine installed rather than bringing back an earlier one, so instances should not
    // overlap.
    ~RecordingScriptEngine() override { engine::ScriptEngineManager::getInstance()->setScriptEngine(nullptr); }

    // These objects are being destroyed when they are noted, so the pointers are good for
    // comparing but must not be dereferenced later.
    std::vector<engine::Ref*> dropped;
    std::vector<int> droppedHandlers;
    std::vector<engine::ScriptEventKind> eventKinds;
    std::vector<std::string> notifications;
    // What dispatchScriptEvent answers; tests set it to read the records.
    std::function<int(engine::ScriptEventRecord*)> onEvent;

    void dropScriptObject(engine::Ref* object) override { dropped.push_back(object); }
    void dropHandler(int handler) override { droppedHandlers.push_back(handler); }
    // Like the other overrides that return a constant, this one records nothing; a test that needs
    // to observe such a call has to extend it first.
    int copyHandler(int) override { return 0; }
    int runString(const char*) override { return 0; }
    int runScriptFile(const char*) override { return 0; }
    int callGlobalFunction(const char*) override { return 0; }
    int dispatchScriptEvent(engine::ScriptEventRecord* event) override {
        eventKinds.push_back(event->kind);
        // The kind is stored before this call, so it is noted even when no callback is set and the
        // answer is 0.
        return onEvent ? onEvent(event) : 0;
    }
    bool reportScriptAssert(const char*) override { return true; }
    bool sendConfigToScript(int, const std::string&) override { return false; }
    void addScriptSearchPath(const char*) override {}
    void addScriptLoader(lua_CFunction) override {}
    int reloadModule(const char*) override { return 0; }
    int legacyNodeEvent(engine::Node*, int) override { return 0; }
    int legacyMenuItemEvent(engine::Ref*) override { return 0; }
    int runNotificationHandler(engine::__NotificationCenter*, const char* name) override {
        notifications.push_back(name);
        return 0;
    }
    int legacyCallFuncEvent(engine::Ref*, engine::Node*) override { return 0; }
    int runScheduleHandler(int, float, engine::Ref*) override { return 0; }
    int legacyLayerTouchesEvent(engine::Ref*, int, void*) override { return 0; }
    int legacyLayerTouchEvent(engine::Ref*, int, void*) override { return 0; }
    int legacyLayerKeypadEvent(engine::Ref*, int) override { return 0; }
    int legacyAccelerometerEvent(engine::Ref*, void*) override { return 0; }
    int runHandlerWithEvent(int, const char*, engine::Ref*, const char*) override { return 0; }
    int dispatchHandlerQuery(int, void*, int, const engine::ScriptResultReader&) override { return 0; }
    int dispatchHandlerEvent(int, void*) override { return 0; }
};
