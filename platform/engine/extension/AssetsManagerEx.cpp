/*
 * Downloads a manifest and then, one after another, the assets it names, reporting each step as a
 * custom event. update starts the manifest fetch, manifestFetched compares versions, and
 * fetchNextAsset runs again from each asset's completion until the list is used up. _fetch doubles
 * as the busy flag, so it is cleared as soon as a download reports back. The new manifest is
 * stored only after the last asset, so a run that stops halfway begins again from the first asset.
 */
#include "engine/extension/AssetsManagerEx.h"

#include <fstream>
#include <sstream>

#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/extension/UrlFetch.h"

namespace engine {
namespace extension {

namespace {
constexpr char kManifestFile[] = "project.manifest";
}  // namespace

EventAssetsManagerEx::EventAssetsManagerEx(const std::string& eventName, AssetsManagerEx* manager, EventCode code,
                                           int percent, const std::string& assetId)
    : EventCustom(eventName), _manager(manager), _code(code), _percent(percent), _assetId(assetId) {}

AssetsManagerEx* AssetsManagerEx::create(const std::string& manifestUrl, const std::string& storagePath) {
    return createAutoreleased<AssetsManagerEx>(manifestUrl, storagePath);
}

bool AssetsManagerEx::init(const std::string& manifestUrl, const std::string& storagePath) {
    _manifestUrl = manifestUrl;
    _storagePath = storagePath;
    // Asset names are appended directly, so the path needs its slash; an empty path stays empty,
    // since a lone slash would mean the root.
    if (!_storagePath.empty() && _storagePath.back() != '/') _storagePath += '/';
    _eventName = "__engine_assets_manager_ex_" + std::to_string(_ID);
    _local = new Manifest();
    std::ifstream file(_storagePath + kManifestFile);
    std::stringstream text;
    text << file.rdbuf();
    // A missing or unreadable manifest leaves _local unloaded, so manifestFetched has no version
    // to match and goes on to the assets.
    _local->parse(text.str());
    return true;
}

AssetsManagerEx::~AssetsManagerEx() {
    _fetch.reset();
    _local->release();
    if (_remote) _remote->release();
}

void AssetsManagerEx::update() {
    if (_fetch) return;
    _fetch = std::make_unique<UrlFetch>(_manifestUrl, "", nullptr, [this](const UrlFetch::Result& result) {
        manifestFetched(static_cast<int>(result.outcome), result.body);
    });
}

void AssetsManagerEx::manifestFetched(int outcome, const std::string& body) {
    _fetch.reset();
    using Code = EventAssetsManagerEx::EventCode;
    if (outcome != static_cast<int>(UrlFetch::Outcome::OK)) return send(Code::ERROR_DOWNLOAD_MANIFEST);
    auto* remote = new Manifest();
    if (!remote->parse(body)) {
        remote->release();
        return send(Code::ERROR_PARSE_MANIFEST);
    }
    if (_remote) _remote->release();
    _remote = remote;
    // Only equality counts as up to date: with 1.2 stored, a remote 1.1 is downloaded too.
    if (_local->isLoaded() && _local->getVersion() == _remote->getVersion()) return send(Code::ALREADY_UP_TO_DATE);
    _manifestText = body;
    _nextAsset = 0;
    fetchNextAsset();
}

void AssetsManagerEx::fetchNextAsset() {
    using Code = EventAssetsManagerEx::EventCode;
    const auto& assets = _remote->getAssetNames();
    // A manifest without assets finishes here at once, so total below is never zero.
    if (_nextAsset == assets.size()) {
        std::ofstream(_storagePath + kManifestFile, std::ios::binary) << _manifestText;
        _local->parse(_manifestText);
        send(Code::UPDATE_PROGRESSION, 100);
        return send(Code::UPDATE_FINISHED);
    }
    const std::string name = assets[_nextAsset];
    // Package URL and name are joined as they are, so the URL must end in its own separator.
    _fetch = std::make_unique<UrlFetch>(_remote->getPackageUrl() + name, _storagePath + name, nullptr,
                                        [this, name](const UrlFetch::Result& result) {
                                            _fetch.reset();
                                            if (result.outcome != UrlFetch::Outcome::OK)
                                                return send(Code::UPDATE_FAILED, 0, name);
                                            ++_nextAsset;
                                            const auto total = static_cast<int>(_remote->getAssetNames().size());
                                            send(Code::ASSET_UPDATED, 0, name);
                                            // With three assets this reports 33, 66 and 100; the
                                            // finishing branch then sends 100 once more.
                                            send(Code::UPDATE_PROGRESSION, static_cast<int>(_nextAsset) * 100 / total);
                                            fetchNextAsset();
                                        });
}

// Keeps the manager alive while listeners run, as one may release it. The event is on the stack,
// so listeners must copy what they need later.
void AssetsManagerEx::send(EventAssetsManagerEx::EventCode code, int percent, const std::string& assetId) {
    retain();
    EventAssetsManagerEx event(_eventName, this, code, percent, assetId);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    release();
}

EventListenerAssetsManagerEx* EventListenerAssetsManagerEx::create(AssetsManagerEx* manager,
                                                                   const Callback& callback) {
    return createAutoreleased<EventListenerAssetsManagerEx>(manager, callback);
}

bool EventListenerAssetsManagerEx::init(const ListenerID& eventName, const Callback& callback) {
    _callback = callback;
    return EventListenerCustom::init(eventName, [this](EventCustom* event) {
        // The cast holds while only AssetsManagerEx dispatches under this event name.
        if (_callback) _callback(static_cast<EventAssetsManagerEx*>(event));
    });
}

bool EventListenerAssetsManagerEx::init(AssetsManagerEx* manager, const Callback& callback) {
    return manager && init(manager->getEventName(), callback);
}

EventListenerAssetsManagerEx* EventListenerAssetsManagerEx::clone() {
    // Running init on the copy gives it a handler bound to itself rather than to this listener.
    auto* copy = new EventListenerAssetsManagerEx();
    copy->init(getListenerID(), _callback);
    copy->autorelease();
    return copy;
}

}  // namespace extension
}  // namespace engine
