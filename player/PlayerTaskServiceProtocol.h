#pragma once

#include <string>

#include "player/PlayerServiceProtocol.h"

namespace player {

class PlayerTask;

// Named tasks: external programs the player runs and watches.
class PlayerTaskServiceProtocol : public PlayerServiceProtocol {
public:
    ~PlayerTaskServiceProtocol() override = default;

    // A new idle task under the name, replacing (and releasing, not
    // terminating) a task registered under it before.
    virtual PlayerTask* createTask(const std::string& name, const std::string& executable,
                                   const std::string& arguments) = 0;
    virtual PlayerTask* findTask(const std::string& name) = 0;
    // Terminates the task unless it has completed, then lets it go.
    virtual void dropTask(const std::string& name) = 0;
};

}  // namespace player
