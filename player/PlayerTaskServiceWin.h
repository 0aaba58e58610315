#pragma once

#include <string>

#include <windows.h>

#include "engine/base/Map.h"
#include "player/PlayerTask.h"
#include "player/PlayerTaskServiceProtocol.h"

namespace player {

// Tasks as Win32 child processes, kept by name.
class PlayerTaskServiceWin : public PlayerTaskServiceProtocol {
public:
    // The tasks need no window.
    explicit PlayerTaskServiceWin(HWND) {}
    // Terminates every task, then lets them all go.
    ~PlayerTaskServiceWin() override;

    PlayerTask* createTask(const std::string& name, const std::string& executable,
                           const std::string& arguments) override;
    PlayerTask* findTask(const std::string& name) override;
    void dropTask(const std::string& name) override;

private:
    engine::Map<std::string, PlayerTask*> _tasks;
};

}  // namespace player
