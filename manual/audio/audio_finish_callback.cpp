// ccexp.AudioEngine:setFinishCallback: a Lua function run once when a sound
// plays to its end, with the sound's id and the path it was played from.
#include <memory>
#include <string>

#include <lua.hpp>

#include "engine/audio/AudioEngine.h"
#include "manual/audio/audio_extensions.h"
#include "manual/binding_kit.h"
#include "manual/conversions.h"
#include "manual/lua_engine.h"
#include "manual/one_shot_handler.h"

using binding::bound;
using binding::Checks;
using engine::experimental::AudioEngine;

namespace {

int setFinishCallback(lua_State* L, Checks& check) {
    check.count("ccexp.AudioEngine:setFinishCallback", 2, binding::kCountTextBlankAfterNewline);
    int audioID = 0;
    if (!read_int32(L, 2, &audioID)) return 0;
    // The engine keeps the callback until the sound ends, is stopped or gets
    // another one; the function is released with it.
    auto handler = std::make_shared<OneShotHandler>(toluafix_store_function(L, 3, 0));
    AudioEngine::setFinishCallback(audioID, [handler](int id, const std::string& filePath) {
        engine::LuaStack* stack = engine::LuaEngine::getInstance()->getStack();
        stack->pushIntValue(id);
        stack->pushStringValue(filePath.c_str());
        handler->run(2);
    });
    return 0;
}

}  // namespace

void register_audio_engine_extensions(lua_State* L) {
    binding::extend_class(L, "ccexp.AudioEngine", {{"setFinishCallback", bound<setFinishCallback>}});
}
