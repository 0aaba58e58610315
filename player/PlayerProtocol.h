#pragma once

#include <cstdint>

namespace player {

class PlayerEditBoxServiceProtocol;
class PlayerFileDialogServiceProtocol;
class PlayerMenuServiceProtocol;
class PlayerMessageBoxServiceProtocol;
class PlayerTaskServiceProtocol;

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

    virtual PlayerFileDialogServiceProtocol* getDialogService() = 0;
    virtual PlayerMessageBoxServiceProtocol* getAlertService() = 0;
    virtual PlayerMenuServiceProtocol* getMenuBarService() = 0;
    virtual PlayerEditBoxServiceProtocol* getTextInputService() = 0;
    virtual PlayerTaskServiceProtocol* getProcessService() = 0;

protected:
    PlayerProtocol();

private:
    HostSettingsRecord _hostSettings;
};

}  // namespace player
