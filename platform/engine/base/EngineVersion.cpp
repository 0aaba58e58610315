/*
 * Supplies the engine's name and version as one fixed string.
 */
#include "engine/base/EngineVersion.h"

namespace engine {

const char* engineVersion() { return "engine 3.17"; }

}  // namespace engine
