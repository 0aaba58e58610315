/*
 * Starts the player as a child process and gives the tests temporary folders to run it in. The
 * constructor spawns the child with a merged environment and its standard error sent to a file,
 * which can be read while it runs and is deleted with the object. Everything about the child's end
 * goes through running(), which collects the exit status once and stores it; waitForExit() and the
 * destructor build on it. Both classes draw on one counter for names in the temporary folder.
 */
#include "player_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace integration {

namespace {
// Together with the process id it makes each name unique, within this test program and among
// others running at the same time. It is a plain int, so these objects are to be created from one
// thread.
int counter = 0;
}

PlayerProcess::PlayerProcess(const std::vector<std::string>& arguments, const std::string& directory,
                             const std::map<std::string, std::string>& environment) {
    _errorFile = (std::filesystem::temp_directory_path() /
                  ("player-stderr-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                     .string();

    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        // Inherited variables that the caller sets anew are left out, as a name listed twice would
        // leave it to the reader which value counts. An entry without "=" is compared as a whole.
        if (!environment.count(variable.substr(0, variable.find('=')))) variables.push_back(variable);
    }
    for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);

    std::vector<char*> argv;
    std::string program = PLAYER_BINARY;
    argv.push_back(program.data());
    // argv needs writable characters, which the const arguments do not give. The pointers lead
    // into these strings, so neither this vector nor variables may change between here and the
    // spawn.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    // Nothing of the player's may hold the test's own output open: a player left behind
    // by a test program that died would keep ctest waiting for it.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, _errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed spawn leaves the id unspecified, so it is set back to the value that started() and
    // running() take for "no child".
    if (posix_spawn(&_pid, PLAYER_BINARY, &actions, nullptr, argv.data(), envp.data()) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

PlayerProcess::~PlayerProcess() {
    // The signal is sent only after running() has found the child not yet collected, so the id
    // cannot belong to another process by then. The wait afterwards collects it, or it would
    // remain as a zombie.
    if (running()) {
        ::kill(_pid, SIGKILL);
        waitForExit(10);
    }
    std::error_code ignored;
    std::filesystem::remove(_errorFile, ignored);
}

bool PlayerProcess::running() {
    // Once the status is stored the child has been collected and its id may be reused, so it must
    // not be waited for again.
    if (_pid <= 0 || _exitCode >= 0) return false;
    int status = 0;
    if (::waitpid(_pid, &status, WNOHANG) != _pid) return true;
    // A signal is kept apart from ordinary statuses in the shell's way: SIGKILL, number 9, gives
    // 137.
    _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

bool PlayerProcess::waitForExit(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The loop also ends at once for a player that never started; its exit code is still -1, so
    // the answer is false.
    return _exitCode >= 0;
}

std::string PlayerProcess::standardError() const {
    std::ifstream file(_errorFile);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TemporaryFolder::TemporaryFolder(const std::string& name) {
    _path = (std::filesystem::temp_directory_path() /
             (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                .string();
    // A folder left by an earlier process with the same id would otherwise bring its old files
    // into this test.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TemporaryFolder::~TemporaryFolder() {
    // The overload with an error code does not throw on a failed removal, which in a destructor
    // would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::string TemporaryFolder::write(const std::string& relative, const std::string& content) const {
    const std::filesystem::path file = std::filesystem::path(_path) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
}

std::string TemporaryFolder::read(const std::string& relative) const {
    std::ifstream file(std::filesystem::path(_path) / relative, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace integration

namespace integration {

// Only existence is checked, not whether the writer has finished, so a file that is read right
// afterwards should be renamed into place when complete.
bool TemporaryFolder::waitForFile(const std::string& relative, double seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!std::filesystem::exists(std::filesystem::path(_path) / relative)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace integration
