#pragma once

#include <string>

#include <windows.h>

#include "player/PlayerTask.h"

namespace player {

// A task as a hidden Win32 child process whose standard output and error go
// into a pipe, drained once per frame by the engine's scheduler until the
// process ends. The finish event comes once: at the first completion (the
// process ended, terminate, a failed launch) or, for a task that never
// completed, when it is destroyed. A task destroyed while it runs leaves its
// process running.
class PlayerTaskWin : public PlayerTask {
public:
    // A new autoreleased idle task.
    static PlayerTaskWin* create(const std::string& name, const std::string& executable,
                                 const std::string& arguments);
    ~PlayerTaskWin() override;

    bool launch() override;
    void terminate() override;
    // "CMD.EXE /K executable arguments", with the executable not quoted: the
    // text is the console's to split, so it must never come from outside.
    void launchInConsole() override;
    // The per-frame update while the task runs.
    virtual void pollProcess(float elapsed);

private:
    PlayerTaskWin(const std::string& name, const std::string& executable, const std::string& arguments)
        : PlayerTask(name, executable, arguments) {}

    // Appends what waits in the pipe now, read from the OEM code page.
    void drainOutput();
    void finishTask();
    // The executable in quotes, a blank, the arguments.
    std::wstring buildCommandLine() const;

    HANDLE _inputRead = nullptr;
    HANDLE _inputWrite = nullptr;
    HANDLE _outputRead = nullptr;
    HANDLE _outputWrite = nullptr;
    PROCESS_INFORMATION _process{};
};

}  // namespace player
