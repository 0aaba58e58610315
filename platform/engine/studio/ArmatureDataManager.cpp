/*
 * Keeps armature data by name and fills it from config files, at once or through a single worker
 * thread. An asynchronous load is queued under the mutex, read and parsed by work(), then passed
 * through the scheduler to deliver(), which stores it and reports progress. The mutex guards the
 * queue and the stop flag only; the armature map and the file counters are left to the main
 * thread, so the worker must not touch them.
 */
#include "engine/studio/ArmatureDataManager.h"

#include <fstream>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"

namespace engine::studio {

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager manager;
    return &manager;
}

// The flag is set under the mutex so the worker cannot miss it between testing its condition and
// going to sleep. The join keeps the members alive until the worker has left them.
ArmatureDataManager::~ArmatureDataManager() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

void ArmatureDataManager::addArmatures(std::vector<ArmatureData> armatures) {
    for (ArmatureData& armature : armatures) {
        // The name is copied first because the move on the next line may empty it. A later
        // armature of the same name replaces the earlier one.
        const std::string name = armature.name;
        _armatures[name] = std::move(armature);
    }
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath) {
    std::vector<ArmatureData> armatures;
    if (read_armature_config(FileUtils::getInstance()->getStringFromFile(configFilePath), &armatures))
        addArmatures(std::move(armatures));
}

void ArmatureDataManager::addArmatureFileInfo(const std::string&, const std::string&,
                                              const std::string& configFilePath) {
    addArmatureFileInfo(configFilePath);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFilePath, Ref* target,
                                                   SEL_SCHEDULE selector) {
    // The search paths are the main thread's: the worker gets the full path.
    AsyncLoad load{FileUtils::getInstance()->fullPathForFilename(configFilePath), target, selector,
                   Director::getInstance()->getScheduler()};
    // Both references are taken here and given back in deliver(), so the worker itself never
    // changes a reference count.
    if (target) target->retain();
    load.scheduler->retain();
    ++_asyncFiles;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _loads.push_back(std::move(load));
        // The thread starts with the first load and then serves all later ones. It waits for the
        // mutex held here, so it finds the load already queued.
        if (!_worker.joinable()) _worker = std::thread([this] { work(); });
    }
    _wake.notify_one();
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string&, const std::string&,
                                                   const std::string& configFilePath, Ref* target,
                                                   SEL_SCHEDULE selector) {
    addArmatureFileInfoAsync(configFilePath, target, selector);
}

void ArmatureDataManager::work() {
    for (;;) {
        AsyncLoad load;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            // The condition covers both spurious wake-ups and a load queued before the wait began.
            // Stopping is tested first, so loads still queued then are not read.
            _wake.wait(lock, [this] { return _stopping || !_loads.empty(); });
            if (_stopping) return;
            load = std::move(_loads.front());
            _loads.pop_front();
        }
        std::vector<ArmatureData> armatures;
        std::ifstream file(load.fullPath, std::ios::binary);
        if (file) {
            std::ostringstream text;
            text << file.rdbuf();
            read_armature_config(text.str(), &armatures);
        }
        // Runs even when the file could not be opened or parsed, with an empty vector, so the file
        // still counts as done and the target is still called.
        load.scheduler->performFunctionInEngineThread(
            [this, load, armatures = std::move(armatures)]() mutable { deliver(load, std::move(armatures)); });
    }
}

void ArmatureDataManager::deliver(const AsyncLoad& load, std::vector<ArmatureData> armatures) {
    addArmatures(std::move(armatures));
    ++_asyncFilesDone;
    const float progress = static_cast<float>(_asyncFilesDone) / static_cast<float>(_asyncFiles);
    // The reset comes after the fraction is computed and before the callback, so a load started
    // from the callback begins a new count. Three files report 1/3, 2/3 and 1; a fourth added
    // after the first report makes the rest 2/4, 3/4 and 1.
    if (_asyncFilesDone == _asyncFiles) _asyncFiles = _asyncFilesDone = 0;
    if (load.target) {
        if (load.selector) (load.target->*load.selector)(progress);
        load.target->release();
    }
    load.scheduler->release();
}

const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
    const auto found = _armatures.find(name);
    return found == _armatures.end() ? nullptr : &found->second;
}

}  // namespace engine::studio
