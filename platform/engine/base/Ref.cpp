/*
 * Implements reference counting: an object starts at 1 and deletes itself when release brings the
 * count to 0, while autorelease hands it to the current pool.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ScriptSupport.h"

namespace engine {

namespace {
unsigned int g_nextObjectId = 0;
}

// Ids start at 1, because 0 in _luaID means not yet pushed to a script.
Ref::Ref() : _ID(++g_nextObjectId), _luaID(0), _scriptDatumKey(0), _referenceCount(1) {}

Ref::~Ref() {
    // Scripts may hold handlers keyed by this address; they must not outlive the object.
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstance()->getScriptEngine())
        engine->dropScriptObject(this);
}

void Ref::retain() {
    ENGINE_ASSERT(_referenceCount > 0, "retain of a destroyed object");
    ++_referenceCount;
}

void Ref::release() {
    ENGINE_ASSERT(_referenceCount > 0, "release of a destroyed object");
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

}  // namespace engine
