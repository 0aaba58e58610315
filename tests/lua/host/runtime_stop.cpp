#include "runtime_stop.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "manual/lua_engine.h"

void stop_script_runtime(engine::LuaEngine* engine) {
    // Sounds and objects die first, while the state that knows them is still open.
    engine::experimental::AudioEngine::end();
    engine::Director::resetInstance();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    delete engine;
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}
