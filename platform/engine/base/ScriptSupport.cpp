#include "engine/base/ScriptSupport.h"

namespace engine {

ScriptEngineManager* ScriptEngineManager::getInstance() {
    static ScriptEngineManager manager;
    return &manager;
}

int ScriptEngineManager::sendEvent(ScriptEventRecord* event) {
    ScriptEngineProtocol* engine = getInstance()->getScriptEngine();
    return engine ? engine->dispatchScriptEvent(event) : 0;
}

}  // namespace engine
