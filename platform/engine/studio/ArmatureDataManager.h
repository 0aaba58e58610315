#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/studio/ArmatureData.h"

namespace engine {

class Scheduler;

// A progress method of an engine object: called with a fraction.
using SEL_SCHEDULE = void (Ref::*)(float);

namespace studio {

// The armature data that armatures are made from, by armature name, read from
// armature config files. An asynchronous load reads and parses its file on the
// manager's worker thread; on a later frame the main thread takes the data in
// and calls the target's progress method with the fraction of the files
// loading together that are done (1 for the last). The target is retained
// until that call. The texture image and plist of the long forms are not
// read: nothing is drawn.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    // Reads the file now; a missing or malformed file adds nothing.
    void addArmatureFileInfo(const std::string& configFilePath);
    void addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);
    void addArmatureFileInfoAsync(const std::string& configFilePath, Ref* target, SEL_SCHEDULE selector);
    void addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                  const std::string& configFilePath, Ref* target, SEL_SCHEDULE selector);

    const ArmatureData* getArmatureData(const std::string& name) const;

private:
    struct AsyncLoad {
        std::string fullPath;
        Ref* target;
        SEL_SCHEDULE selector;
        Scheduler* scheduler;  // of the frame loop that asked, retained
    };

    ArmatureDataManager() = default;
    ~ArmatureDataManager();

    void addArmatures(std::vector<ArmatureData> armatures);
    void work();
    // On the main thread: the data in, then the progress call.
    void deliver(const AsyncLoad& load, std::vector<ArmatureData> armatures);

    std::map<std::string, ArmatureData> _armatures;
    int _asyncFiles = 0;
    int _asyncFilesDone = 0;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<AsyncLoad> _loads;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace studio
}  // namespace engine
