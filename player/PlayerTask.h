#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace player {

// A named external program, run as a child whose output is kept; its end is
// an engine custom event named after the task.
class PlayerTask : public engine::Ref {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_RUNNING = 1;
    static constexpr int STATE_COMPLETED = 2;

    ~PlayerTask() override = default;

    // Starts an idle task; false for any other, or when it cannot start.
    virtual bool launch() = 0;
    // Ends the task (and a child it runs) unless it has completed already.
    virtual void terminate() = 0;
    // Hands the command to a new console, which nobody watches.
    virtual void launchInConsole() = 0;

    std::string getExecutable() const { return _executable; }
    std::string getArguments() const { return _arguments; }
    // What the child wrote to its standard output and error, as UTF-8.
    std::string getOutput() const { return _output; }
    int getState() const { return _state; }
    bool isIdle() const { return _state == STATE_IDLE; }
    bool isRunning() const { return _state == STATE_RUNNING; }
    bool isCompleted() const { return _state == STATE_COMPLETED; }
    // Seconds of frames while the task ran.
    float getLifetime() const { return _lifetime; }
    // The exit code; -1 after terminate; the Win32 error when the exit code
    // could not be read.
    int getResultCode() const { return _resultCode; }

protected:
    PlayerTask(const std::string& name, const std::string& executable, const std::string& arguments)
        : _name(name), _executable(executable), _arguments(arguments) {}

    std::string _name;
    std::string _executable;
    std::string _arguments;
    std::string _output;
    float _lifetime = 0.0f;
    int _state = STATE_IDLE;
    int _resultCode = 0;
};

}  // namespace player
