#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"
#include "engine/extension/Manifest.h"

namespace engine {
namespace extension {

class AssetsManagerEx;
class UrlFetch;

// What an AssetsManagerEx reports, as a custom event named after the manager.
class EventAssetsManagerEx : public EventCustom {
public:
    enum class EventCode {
        ERROR_DOWNLOAD_MANIFEST,
        ERROR_PARSE_MANIFEST,
        ALREADY_UP_TO_DATE,
        UPDATE_PROGRESSION,
        ASSET_UPDATED,
        UPDATE_FINISHED,
        UPDATE_FAILED,
    };

    EventAssetsManagerEx(const std::string& eventName, AssetsManagerEx* manager, EventCode code, int percent,
                         const std::string& assetId);

    EventCode getEventCode() const { return _code; }
    int getPercent() const { return _percent; }
    const std::string& getAssetId() const { return _assetId; }
    AssetsManagerEx* getAssetsManagerEx() const { return _manager; }

private:
    AssetsManagerEx* _manager;
    EventCode _code;
    int _percent;
    std::string _assetId;
};

// Fetches a remote manifest and, when its version differs from the one last
// fetched, each asset it names from its package URL into the storage folder
// (it only downloads). The manifest fetched is kept as "project.manifest"
// there. Events go to the director's event dispatcher.
class AssetsManagerEx : public Ref {
public:
    static AssetsManagerEx* create(const std::string& manifestUrl, const std::string& storagePath);
    bool init(const std::string& manifestUrl, const std::string& storagePath);
    ~AssetsManagerEx() override;

    void update();
    const std::string& getEventName() const { return _eventName; }
    Manifest* getLocalManifest() const { return _local; }
    Manifest* getRemoteManifest() const { return _remote; }
    const std::string& getStoragePath() const { return _storagePath; }

private:
    void manifestFetched(int outcome, const std::string& body);
    void fetchNextAsset();
    void send(EventAssetsManagerEx::EventCode code, int percent = 0, const std::string& assetId = "");

    std::string _manifestUrl;
    std::string _storagePath;
    std::string _eventName;
    std::string _manifestText;
    Manifest* _local = nullptr;
    Manifest* _remote = nullptr;
    size_t _nextAsset = 0;
    std::unique_ptr<UrlFetch> _fetch;
};

// Hears the events of one AssetsManagerEx.
class EventListenerAssetsManagerEx : public EventListenerCustom {
public:
    using Callback = std::function<void(EventAssetsManagerEx*)>;

    static EventListenerAssetsManagerEx* create(AssetsManagerEx* manager, const Callback& callback);
    bool init(AssetsManagerEx* manager, const Callback& callback);
    EventListenerAssetsManagerEx* clone() override;

private:
    bool init(const ListenerID& eventName, const Callback& callback);

    Callback _callback;
};

}  // namespace extension
}  // namespace engine
