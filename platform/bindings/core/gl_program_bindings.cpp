/*
 * Exposes shader programs to scripts. They are fetched from the cache object given by getInstance;
 * cc.GLProgram itself adds no calls to those of cc.Ref.
 */
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "platform/bindings/core/core_classes.h"

namespace bindings::core {

using namespace engine;

const Class gl_program_class = declare<GLProgram>("cc.GLProgram", "cc.Ref", {});
const Class gl_program_cache_class = declare<GLProgramCache>("cc.GLProgramCache", "", {
    function<&GLProgramCache::getInstance>("getInstance"),
    method<&GLProgramCache::getGLProgram>("getGLProgram"),
});

}  // namespace bindings::core
