/*
 * Formats printf-style messages and passes each finished line to one process-wide sink, or to
 * stderr while that sink is empty. Failed assertions take the same route after the script engine,
 * if one is installed, has been told.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/base/ScriptSupport.h"

namespace engine {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up its argument list, so the pass that writes the text needs one of
    // its own.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
    va_end(args);

    if (sink())
        sink()(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

LogSink setLogSink(LogSink newSink) {
    LogSink previous = std::move(sink());
    sink() = std::move(newSink);
    return previous;
}

void reportAssertion(const char* file, int line, const char* message) {
    if (ScriptEngineProtocol* engine = ScriptEngineManager::getInstance()->getScriptEngine())
        engine->reportScriptAssert(message ? message : "");
    log("Assert failed: %s (%s:%d)", message ? message : "", file, line);
}

}  // namespace engine
