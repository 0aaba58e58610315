// ccexp.AudioEngine:setFinishCallback: a Lua function run once when a sound
// plays to its end, with the sound's id and the path it was played from.
#include <memory>
#include <string>
#include <utility>

#include <lua.hpp>

#include "engine/audio/AudioEngine.h"
#include "engine/base/ScriptSupport.h"
#include "manual/audio/audio_extensions.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/lua_engine.h"

using binding::bound;
using binding::Checks;
using engine::experimental::AudioEngine;

namespace {

// The handler id of one sound's function. The engine keeps the callback until
// the sound ends, is stopped or gets another one; the id goes with it, so a
// function that never runs is released all the same.
class FinishHandler {
public:
    explicit FinishHandler(int handler) : handler_(handler) {}
    FinishHandler(const FinishHandler&) = delete;
    FinishHandler& operator=(const FinishHandler&) = delete;
    ~FinishHandler() { release(); }

    void run(int audioID, const std::string& filePath) {
        if (!handler_) return;
        engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
        stack->pushIntValue(audioID);
        stack->pushStringValue(filePath.c_str());
        stack->callHandler(handler_, 2);
        release();
    }

private:
    // Once the script engine is gone, so is every function it kept.
    void release() {
        const int handler = std::exchange(handler_, 0);
        if (!handler) return;
        if (engine::ScriptEngineProtocol* scripts = engine::ScriptEngineManager::getInstance()->getScriptEngine())
            scripts->dropHandler(handler);
    }

    int handler_;
};

int setFinishCallback(lua_State* L, Checks& check) {
    check.count("ccexp.AudioEngine:setFinishCallback", 2, binding::kCountTextBlankAfterNewline);
    int audioID = 0;
    if (!read_int32(L, 2, &audioID)) return 0;
    auto handler = std::make_shared<FinishHandler>(toluafix_store_function(L, 3, 0));
    AudioEngine::setFinishCallback(
        audioID, [handler](int id, const std::string& filePath) { handler->run(id, filePath); });
    return 0;
}

}  // namespace

void register_audio_engine_extensions(lua_State* L) {
    binding::extend_class(L, "ccexp.AudioEngine", {{"setFinishCallback", bound<setFinishCallback>}});
}
