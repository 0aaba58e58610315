#pragma once

namespace engine {

// The engine library's version text.
const char* engineVersion();

}  // namespace engine
