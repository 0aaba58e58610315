/*
 * Declares cc.SimpleAudioEngine as a class without any bound members and wraps it in a one-class
 * module.
 */
#include "engine/audio/SimpleAudioEngine.h"
#include "platform/bindings/modules.h"

namespace bindings {

namespace {

const Class simple_audio_engine_class = declare<sound::SimpleAudioEngine>("cc.SimpleAudioEngine", "", {});

}  // namespace

const Module simple_audio_module{"cc", "lua_engine_simple_audio", {&simple_audio_engine_class}};

}  // namespace bindings
