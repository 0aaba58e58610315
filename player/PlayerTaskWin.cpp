/*
 * Runs a program as a hidden child process and collects what it prints. launch builds two pipes,
 * hands one end of each to the child and schedules pollProcess, which drains the output and looks
 * for the exit on later frames. A failed launch, the child's exit, terminate and destruction
 * before completion all end in finishTask, which closes the handles and dispatches an event named
 * after the task. Only an idle task can be launched, so a completed one cannot be run again.
 */
#include "player/PlayerTaskWin.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "player/service_text.h"

namespace player {

namespace {

// One read takes at most this many bytes.
constexpr DWORD kReadBytes = 4095;

// Clearing the handle after closing it makes a repeated call harmless, so finishTask can run on a
// half-built or already finished task.
void close_handle(HANDLE& handle) {
    if (handle) CloseHandle(handle);
    handle = nullptr;
}

// Converts by way of UTF-16: the first call only measures, the second fills a buffer of that size.
// A conversion that fails adds no text.
std::string utf8_from_oem(const char* bytes, DWORD count) {
    const int units = MultiByteToWideChar(CP_OEMCP, 0, bytes, static_cast<int>(count), nullptr, 0);
    if (units <= 0) return std::string();
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_OEMCP, 0, bytes, static_cast<int>(count), wide.data(), units);
    return utf8_from_wide(wide);
}

}  // namespace

PlayerTaskWin* PlayerTaskWin::create(const std::string& name, const std::string& executable,
                                     const std::string& arguments) {
    PlayerTaskWin* task = new PlayerTaskWin(name, executable, arguments);
    task->autorelease();
    return task;
}

PlayerTaskWin::~PlayerTaskWin() {
    // The scheduled callback holds a bare this, so it has to go before the object does.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    if (!isCompleted()) finishTask();
}

// The quotes keep a path with blanks in one piece: C:\My Tools\a.exe with -v becomes "C:\My
// Tools\a.exe" -v.
std::wstring PlayerTaskWin::buildCommandLine() const {
    return wide_from_utf8("\"" + _executable + "\" " + _arguments);
}

bool PlayerTaskWin::launch() {
    if (!isIdle()) return false;
    // Pipe ends are created inheritable so that the child can use its own. The parent's ends lose
    // the flag below; a child that inherited _inputWrite would itself keep its input open and not
    // see it end.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // The program's name ends at the next quote: one inside it would let the
    // rest of the executable's text run as something else.
    if (_executable.find('"') != std::string::npos || !CreatePipe(&_outputRead, &_outputWrite, &inheritable, 0) ||
        !SetHandleInformation(_outputRead, HANDLE_FLAG_INHERIT, 0) ||
        !CreatePipe(&_inputRead, &_inputWrite, &inheritable, 0) ||
        !SetHandleInformation(_inputWrite, HANDLE_FLAG_INHERIT, 0)) {
        // Closes whichever ends were already made. The finish event is dispatched here, so
        // listeners hear of the failure before the caller gets false.
        finishTask();
        return false;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = _inputRead;
    startup.hStdOutput = _outputWrite;
    startup.hStdError = _outputWrite;
    // CreateProcessW may write into the command line, so it needs a mutable string. With no
    // application name given, the quoted first token names the program.
    std::wstring commandLine = buildCommandLine();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &_process)) {
        finishTask();
        return false;
    }
    _state = STATE_RUNNING;
    // Registered with this as the target, which is the key by which the callback is unscheduled
    // later.
    engine::Director::getInstance()->getScheduler()->schedulePerFrame(
        [this](float elapsed) { pollProcess(elapsed); }, this, 0, false);
    return true;
}

void PlayerTaskWin::terminate() {
    if (isCompleted()) return;
    // An idle task has no process and just completes. A running one exits with code 0, while the
    // task reports -1, which sets it apart from a run that ended with 0 by itself.
    if (_process.hProcess) {
        TerminateProcess(_process.hProcess, 0);
        _resultCode = -1;
    }
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    finishTask();
}

// Independent of launch: no pipes, no state change and no finish event. /K leaves the console open
// after the program ends.
void PlayerTaskWin::launchInConsole() {
    const std::wstring parameters = wide_from_utf8("/K " + _executable + " " + _arguments);
    ShellExecuteW(nullptr, nullptr, L"CMD.EXE", parameters.c_str(), nullptr, SW_SHOWNORMAL);
}

void PlayerTaskWin::drainOutput() {
    char bytes[kReadBytes];
    for (;;) {
        DWORD waiting = 0;
        // Peeking first keeps the frame from stalling. This side also holds _outputWrite open, so
        // reading an empty pipe would wait instead of reporting its end. With 10000 bytes waiting,
        // the reads take 4095, 4095 and 1810.
        if (!PeekNamedPipe(_outputRead, nullptr, 0, nullptr, &waiting, nullptr) || waiting == 0) return;
        DWORD got = 0;
        if (!ReadFile(_outputRead, bytes, std::min(waiting, kReadBytes), &got, nullptr) || got == 0) return;
        _output += utf8_from_oem(bytes, got);
    }
}

void PlayerTaskWin::pollProcess(float elapsed) {
    _lifetime += elapsed;
    // Drained every frame, so a child that writes much never blocks on a full pipe.
    drainOutput();
    DWORD exitCode = 0;
    if (GetExitCodeProcess(_process.hProcess, &exitCode)) {
        if (exitCode == STILL_ACTIVE) return;
        _resultCode = static_cast<int>(exitCode);
    } else {
        // If the exit code cannot be queried the task still ends, with the Win32 error as its
        // result.
        _resultCode = static_cast<int>(GetLastError());
    }
    // What the child wrote before it ended.
    drainOutput();
    // A listener of the finish event may drop the task.
    retain();
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    finishTask();
    release();
}

void PlayerTaskWin::finishTask() {
    // Read before the state changes, so a later call closes handles but sends no second event.
    const bool first = !isCompleted();
    close_handle(_process.hProcess);
    close_handle(_process.hThread);
    _process = PROCESS_INFORMATION{};
    close_handle(_inputRead);
    close_handle(_inputWrite);
    close_handle(_outputRead);
    close_handle(_outputWrite);
    // Set before the event goes out: a listener sees a completed task, and a terminate from it
    // returns at once.
    _state = STATE_COMPLETED;
    if (first) engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(_name);
}

}  // namespace player
