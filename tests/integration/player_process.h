#pragma once

// Runs build/bin/player as a child process for the integration tests.

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace integration {

class PlayerProcess {
public:
    // Starts the player with these arguments in `directory`, with its
    // standard error in a file and these variables added to the environment.
    PlayerProcess(const std::vector<std::string>& arguments, const std::string& directory,
                  const std::map<std::string, std::string>& environment = {});
    // Kills the player when it still runs.
    ~PlayerProcess();
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    bool started() const { return _pid > 0; }
    // Waits up to `seconds` for the player to end; false when it still runs.
    bool waitForExit(double seconds);
    bool running();
    // The exit status once it ended; 128 plus the signal when a signal ended it.
    int exitCode() const { return _exitCode; }
    std::string standardError() const;

private:
    pid_t _pid = -1;
    int _exitCode = -1;
    std::string _errorFile;
};

// A fresh folder under the temporary folder, removed with the object.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& name);
    ~TemporaryFolder();
    const std::string& path() const { return _path; }
    std::string write(const std::string& relative, const std::string& content) const;
    std::string read(const std::string& relative) const;
    // Waits up to `seconds` for the file to appear; false when it did not.
    bool waitForFile(const std::string& relative, double seconds) const;

private:
    std::string _path;
};

}  // namespace integration
