/*
 * Keeps the single script engine pointer and forwards events to it, and fills the fixed-size texts
 * of common event records.
 */
#include "engine/base/ScriptSupport.h"

#include <cstring>

#include "engine/base/ScriptEventRecords.h"

namespace engine {

ScriptEngineManager* ScriptEngineManager::getInstance() {
    static ScriptEngineManager manager;
    return &manager;
}

int ScriptEngineManager::sendEvent(ScriptEventRecord* event) {
    ScriptEngineProtocol* engine = getInstance()->getScriptEngine();
    return engine ? engine->dispatchScriptEvent(event) : 0;
}

namespace {
void copyText(char* target, const char* text) {
    // strncpy writes no terminator when the text has 63 bytes or more, so the last byte is set
    // separately. A null text becomes an empty one.
    std::strncpy(target, text ? text : "", CommonEventRecord::kTextSize - 1);
    target[CommonEventRecord::kTextSize - 1] = '\0';
}
}  // namespace

CommonEventRecord::CommonEventRecord(int handlerId, const char* name, Ref* source, const char* className)
    : handler(handlerId), eventSource(source) {
    copyText(eventName, name);
    copyText(eventSourceClassName, className);
}

}  // namespace engine
