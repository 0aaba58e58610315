#pragma once

#include <functional>
#include <string>

namespace engine {

// The engine's log. Lines go to stderr unless a sink is installed (tests read them there).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Installs a sink and returns the previous one; an empty sink restores stderr.
LogSink setLogSink(LogSink sink);

// Failed engine assertions are reported through the script engine when one is
// installed, then logged; execution continues.
void reportAssertion(const char* file, int line, const char* message);

}  // namespace engine

#define ENGINE_ASSERT(cond, msg)                                                 \
    do {                                                                         \
        if (!(cond)) ::engine::reportAssertion(__FILE__, __LINE__, (msg));        \
    } while (0)
