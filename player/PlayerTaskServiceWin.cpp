/*
 * Child processes are reached here by name through one map, whose reference keeps an autoreleased
 * task alive until it is dropped or replaced. Creating a task does not start it; the caller
 * launches the task it gets back.
 */
#include "player/PlayerTaskServiceWin.h"

#include "player/PlayerTaskWin.h"

namespace player {

PlayerTaskServiceWin::~PlayerTaskServiceWin() {
    // By name, as a finish event's listener may change the tasks.
    for (const std::string& name : _tasks.keys())
        if (PlayerTask* task = _tasks.at(name)) task->terminate();
    _tasks.clear();
}

PlayerTask* PlayerTaskServiceWin::createTask(const std::string& name, const std::string& executable,
                                             const std::string& arguments) {
    PlayerTask* task = PlayerTaskWin::create(name, executable, arguments);
    _tasks.insert(name, task);
    return task;
}

PlayerTask* PlayerTaskServiceWin::findTask(const std::string& name) { return _tasks.at(name); }

void PlayerTaskServiceWin::dropTask(const std::string& name) {
    PlayerTask* task = _tasks.at(name);
    if (!task) return;
    // The finish event goes out while the map still holds the task, so a listener can find it by
    // name.
    if (!task->isCompleted()) task->terminate();
    _tasks.erase(name);
}

}  // namespace player
