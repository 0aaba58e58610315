#pragma once

#include <cstdint>

namespace player {

class PlayerMenuServiceProtocol;

// Three values a host may keep with the services; nothing gives them a meaning yet.
struct HostSettingsRecord {
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t third = 0;
};

// The holder of the player services, one per process: the newest holder is
// the instance until it is destroyed.
class PlayerProtocol {
public:
    static PlayerProtocol* getInstance();
    // Deletes the instance, when there is one.
    static void destroyInstance();

    virtual ~PlayerProtocol();

    void setHostSettings(const HostSettingsRecord& settings) { _hostSettings = settings; }
    HostSettingsRecord getHostSettings() const { return _hostSettings; }

    virtual PlayerMenuServiceProtocol* getMenuBarService() = 0;

protected:
    PlayerProtocol();

private:
    HostSettingsRecord _hostSettings;
};

}  // namespace player
