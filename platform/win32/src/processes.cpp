// Child processes over posix_spawn, and their process and thread handles.

#include <windows.h>

#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <cwchar>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "command_line.h"
#include "file_errors.h"
#include "kernel_objects.h"
#include "pipe_end.h"
#include "process_launch.h"
#include "unicode_codec.h"

extern char** environ;

namespace win32::detail {

// The string is created on first use, so it can be set during static initialisation too. It has no
// lock: set it while no other thread is starting a process.
std::string& redirected_child_program() {
    static std::string program;
    return program;
}

}  // namespace win32::detail

namespace {

// One started process; its process and thread handles share it.
struct ChildProcess : win32::detail::KernelObject {
    explicit ChildProcess(pid_t started) : pid(started) {}
    // Nobody can wait for it any more: it is collected whenever it ends, so
    // it does not linger as a zombie.
    ~ChildProcess() override {
        // A child that has already ended is collected on the spot, and no thread is needed.
        if (collect(false)) return;
        // The detached thread outlives this object, so it takes a copy of the pid and must not
        // touch the members.
        const pid_t child = pid;
        std::thread([child] {
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid;
    // Guards reaped, exitCode and terminationCode, and keeps the pid from being collected between
    // a check and a signal.
    std::mutex mutex;
    // Set once waitpid has taken the status. From then on the system may give the pid to another
    // process, so terminate must not signal it.
    bool reaped = false;
    DWORD exitCode = STILL_ACTIVE;
    // TerminateProcess's exit code, which the process ends with.
    std::optional<DWORD> terminationCode;

    // Collects the exit status once the process has ended; true when it has.
    bool collect(bool block) {
        if (block) {
            // Wait without collecting, so other threads keep their answers.
            siginfo_t info{};
            // Several threads may wait here. If one of them collects the child first, waitid fails
            // for the others with ECHILD, the loop ends, and they find reaped set below.
            while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
            }
        }
        // Taken only after the blocking wait. If it were held during the wait, GetExitCodeProcess
        // and TerminateProcess on other threads would stall until the child ended.
        std::lock_guard<std::mutex> lock(mutex);
        if (reaped) return true;
        int status = 0;
        const pid_t got = ::waitpid(pid, &status, WNOHANG);
        // waitpid returns 0 while the child still runs.
        if (got != pid) return false;
        reaped = true;
        // A code from TerminateProcess goes first, because the status would show only SIGKILL, as
        // 128 + 9 = 137. Without one, exit(3) gives 3 and death by signal 11 gives 139.
        if (terminationCode)
            exitCode = *terminationCode;
        else
            exitCode = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                                         : static_cast<DWORD>(128 + WTERMSIG(status));
        return true;
    }

    // False when the process has already ended.
    bool terminate(DWORD code) {
        std::lock_guard<std::mutex> lock(mutex);
        siginfo_t info{};
        // With WNOHANG, si_pid stays 0 while the child runs and equals pid once it has ended.
        // WNOWAIT leaves the status for collect to take.
        if (reaped || ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
            info.si_pid == pid)
            return false;
        // The first code stands: a second call that comes before the child has died signals it
        // again but does not change the code.
        if (!terminationCode) terminationCode = code;
        ::kill(pid, SIGKILL);
        return true;
    }
};

std::shared_ptr<ChildProcess> find_process(HANDLE handle) {
    return win32::detail::find_kernel_object<ChildProcess>(handle);
}

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// The flag for invalid input is dropped, so bad UTF-16 raises no error here.
std::string narrow(const std::wstring& wide) {
    bool invalid = false;
    return win32::detail::utf16_to_utf8(wide.data(), wide.size(), invalid);
}

// Only the separators change; a drive letter stays in the path, as in C:\tools\run, which becomes
// C:/tools/run.
std::string posix_path(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool is_executable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

std::string executable_directory() {
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0) return std::string();
    path.resize(static_cast<std::size_t>(length));
    // The last slash is dropped with the name, so /opt/app/run gives /opt/app and the caller adds
    // a slash again.
    return path.substr(0, path.rfind('/'));
}

// A bare program name is looked for beside this executable, in the current
// directory, then on the search path; a path is taken as it stands.
std::string locate_program(const std::string& program) {
    // The test looks for forward slashes alone, so the name must have gone through posix_path
    // first.
    if (program.find('/') != std::string::npos) return program;
    const std::string besideUs = executable_directory() + "/" + program;
    if (is_executable(besideUs)) return besideUs;
    if (is_executable(program)) return "./" + program;
    const char* searchPath = std::getenv("PATH");
    std::string directories = searchPath ? searchPath : "";
    // The bound includes the length itself, so that an empty last entry counts, meaning the
    // current directory. For "/bin:" the second pass starts at 5, finds no text and tries "./"
    // plus the name; the next start, 6, ends the loop.
    for (std::size_t start = 0; start <= directories.size();) {
        std::size_t end = directories.find(':', start);
        if (end == std::string::npos) end = directories.size();
        const std::string directory = directories.substr(start, end - start);
        const std::string candidate = (directory.empty() ? std::string(".") : directory) + "/" + program;
        if (is_executable(candidate)) return candidate;
        start = end + 1;
    }
    // The name is returned even when nothing was found, so that the failure comes from posix_spawn
    // and is mapped to a Windows error there.
    return program;
}

}  // namespace

// Picks the program, builds the child's arguments, lists what the child does to its descriptors
// and directory, then spawns it. The process and thread attributes and the creation flags are
// ignored. An environment block is refused, and the child gets this process's environment.
extern "C" BOOL WINAPI CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine,
                                      LPSECURITY_ATTRIBUTES processAttributes,
                                      LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles,
                                      DWORD creationFlags, LPVOID environment, LPCWSTR currentDirectory,
                                      LPSTARTUPINFOW startupInfo, LPPROCESS_INFORMATION processInformation) {
    if (!startupInfo || !processInformation || (!applicationName && !commandLine))
        return fail(ERROR_INVALID_PARAMETER);
    if (environment) return fail(ERROR_NOT_SUPPORTED);

    // The child's arguments come from the command line alone, its first word included;
    // applicationName chooses the program and becomes an argument only when there is no command
    // line.
    std::vector<std::wstring> wideArguments =
        commandLine ? win32::detail::split_command_line(commandLine) : std::vector<std::wstring>{applicationName};
    // front() needs split_command_line to return at least one argument.
    const std::wstring wideProgram = applicationName ? std::wstring(applicationName) : wideArguments.front();
    if (wideProgram.empty()) return fail(ERROR_FILE_NOT_FOUND);

    // Redirection replaces only the file that is run. The child still sees the arguments meant for
    // the named program, and no search takes place.
    std::string program = win32::detail::redirected_child_program();
    if (program.empty()) program = locate_program(posix_path(narrow(wideProgram)));
    std::vector<std::string> arguments;
    for (const std::wstring& argument : wideArguments) arguments.push_back(narrow(argument));
    // These pointers lead into the strings of arguments, so that vector must be complete before
    // the loop and stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The child carries the actions out in the order they are added: standard handles first, then
    // the closing of other descriptors, then the change of directory.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Holds the pipe ends until the spawn is over; otherwise a CloseHandle on another thread could
    // close a descriptor before the child has copied it.
    std::vector<std::shared_ptr<win32::detail::PipeEnd>> standardEnds;
    if (startupInfo->dwFlags & STARTF_USESTDHANDLES) {
        const HANDLE given[] = {startupInfo->hStdInput, startupInfo->hStdOutput, startupInfo->hStdError};
        for (int slot = 0; slot < 3; ++slot) {
            // A handle that is not passed on leaves the child without that
            // standard handle: here it reads and writes nothing.
            const win32::detail::KernelHandle handle = win32::detail::find_kernel_handle(given[slot]);
            auto end = std::dynamic_pointer_cast<win32::detail::PipeEnd>(handle.object);
            if (end && inheritHandles && handle.inherit) {
                // The copy made by dup2 does not carry the close-on-exec flag of the pipe's own
                // descriptor, so it stays open in the child.
                posix_spawn_file_actions_adddup2(&actions, end->fd, slot);
                standardEnds.push_back(std::move(end));
            } else {
                posix_spawn_file_actions_addopen(&actions, slot, "/dev/null", O_RDWR, 0);
            }
        }
    }
    // This must follow the copies above, whose sources may be 3 or higher. It keeps descriptors
    // opened elsewhere without close-on-exec out of the child.
    if (!inheritHandles) posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::string directory;
    if (currentDirectory) {
        directory = posix_path(narrow(currentDirectory));
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    }
    pid_t pid = 0;
    // posix_spawn returns its error code, so that value is mapped and not errno.
    const int error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return fail(win32::detail::file_error_from_errno(error));

    // Both handles share one ChildProcess, so it lives until both are closed and no call is still
    // using it. Either handle can be waited on, and neither is inheritable.
    auto process = std::make_shared<ChildProcess>(pid);
    processInformation->hProcess = win32::detail::add_kernel_handle(process, false);
    processInformation->hThread = win32::detail::add_kernel_handle(process, false);
    // The pid serves as both the process id and the thread id.
    processInformation->dwProcessId = static_cast<DWORD>(pid);
    processInformation->dwThreadId = static_cast<DWORD>(pid);
    return TRUE;
}

extern "C" BOOL WINAPI GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
    std::shared_ptr<ChildProcess> child = find_process(process);
    if (!child || !exitCode) return fail(child ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    // The status is collected on demand; without this call, a child that nobody has waited for
    // would be reported as STILL_ACTIVE after its end.
    child->collect(false);
    std::lock_guard<std::mutex> lock(child->mutex);
    *exitCode = child->exitCode;
    return TRUE;
}

// Waits for child processes only; any other kind of handle gives WAIT_FAILED.
extern "C" DWORD WINAPI WaitForSingleObject(HANDLE object, DWORD milliseconds) {
    std::shared_ptr<ChildProcess> child = find_process(object);
    if (!child) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    // INFINITE is the largest DWORD, so as a plain number of milliseconds it would run out after
    // about 49 days.
    if (milliseconds == INFINITE) {
        child->collect(true);
        return WAIT_OBJECT_0;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The child is checked before the clock, so a timeout of 0 still looks once and returns at
    // once. Longer waits look again about every millisecond.
    while (!child->collect(false)) {
        if (std::chrono::steady_clock::now() >= deadline) return WAIT_TIMEOUT;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return WAIT_OBJECT_0;
}

// Success means that the signal was sent, not that the child is gone; wait on the handle before
// relying on its end. A child that has already ended gives ERROR_ACCESS_DENIED.
extern "C" BOOL WINAPI TerminateProcess(HANDLE process, UINT exitCode) {
    std::shared_ptr<ChildProcess> child = find_process(process);
    if (!child) return fail(ERROR_INVALID_HANDLE);
    if (!child->terminate(exitCode)) return fail(ERROR_ACCESS_DENIED);
    return TRUE;
}
