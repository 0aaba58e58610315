/*
 * Declares the audio profile value type and the audio engine's functions for Lua, then groups both
 * under one module.
 */
#include "engine/audio/AudioEngine.h"
#include "platform/bindings/modules.h"

namespace bindings {

namespace {

using namespace engine::experimental;

const Class audio_profile_class = declare_value<AudioProfile>("ccexp.AudioProfile", {});

// Bound with `function` and not `method`: these calls go to the class and take no object.
const Class audio_engine_class = declare<AudioEngine>("ccexp.AudioEngine", "", {
    function<&AudioEngine::play2d>("play2d", defaults(false, 1.0f, nullptr)),
    function<&AudioEngine::stop>("stop"),
    function<&AudioEngine::stopAll>("stopAll"),
    function<&AudioEngine::getDuration>("getDuration"),
    function<&AudioEngine::getState>("getState"),
});

}  // namespace

const Module audio_engine_module{"ccexp", "lua_engine_audioengine", {&audio_profile_class, &audio_engine_class}};

}  // namespace bindings
