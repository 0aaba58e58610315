/*
 * Fetches a version text and, when it differs from the stored one, downloads the package into the
 * storage path. update() starts the first fetch, versionFetched() starts the second, and
 * packageFetched() ends the run. _fetch holds the current transfer and makes update() do nothing
 * meanwhile; it is cleared before an outcome is reported, so the delegate can start another update
 * from its callback.
 */
#include "engine/extension/AssetsManager.h"

#include <fstream>
#include <sstream>

#include "engine/base/Create.h"
#include "engine/extension/UrlFetch.h"

namespace engine {
namespace extension {

namespace {

std::string with_slash(std::string path) {
    // An empty path stays empty, so file names stay relative instead of pointing into the root
    // directory.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// The package's file name: the URL's last segment without its query.
std::string package_name(const std::string& url) {
    // A URL ending in `pack.zip?v=2` gives pack.zip; one ending in a slash has an empty last
    // segment and gives package.
    const std::string path = url.substr(0, url.find_first_of("?#"));
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() || name == "." || name == ".." ? "package" : name;
}

}  // namespace

AssetsManager* AssetsManager::create(const char* packageUrl, const char* versionFileUrl, const char* storagePath) {
    return createAutoreleased<AssetsManager>(packageUrl, versionFileUrl, storagePath);
}

bool AssetsManager::init(const char* packageUrl, const char* versionFileUrl, const char* storagePath) {
    _packageUrl = packageUrl ? packageUrl : "";
    _versionFileUrl = versionFileUrl ? versionFileUrl : "";
    _storagePath = with_slash(storagePath ? storagePath : "");
    return true;
}

AssetsManager::~AssetsManager() {
    setUserObject(nullptr);
    _fetch.reset();
}

std::string AssetsManager::getVersion() const {
    std::ifstream file(_storagePath + "version");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void AssetsManager::update() {
    if (_fetch) return;
    _fetch = std::make_unique<UrlFetch>(_versionFileUrl, "", nullptr, [this](const UrlFetch::Result& result) {
        versionFetched(static_cast<int>(result.outcome), result.body);
    });
}

void AssetsManager::versionFetched(int outcome, const std::string& version) {
    _fetch.reset();
    if (outcome != static_cast<int>(UrlFetch::Outcome::OK)) return fail(ErrorCode::NETWORK);
    // The match is exact, so a trailing line break on one side alone counts as a new version.
    if (version == getVersion()) return fail(ErrorCode::NO_NEW_VERSION);
    _fetch = std::make_unique<UrlFetch>(
        _packageUrl, _storagePath + package_name(_packageUrl),
        [this](int percent) {
            // The extra reference keeps the manager alive if the delegate releases it during the
            // call.
            retain();
            if (_delegate) _delegate->forwardProgress(percent);
            release();
        },
        [this, version](const UrlFetch::Result& result) { packageFetched(static_cast<int>(result.outcome), version); });
}

void AssetsManager::packageFetched(int outcome, const std::string& version) {
    _fetch.reset();
    if (outcome == static_cast<int>(UrlFetch::Outcome::FILE)) return fail(ErrorCode::CREATE_FILE);
    if (outcome != static_cast<int>(UrlFetch::Outcome::OK)) return fail(ErrorCode::NETWORK);
    // Written only after a successful download, so a failed one leaves the old version and a later
    // update() tries again.
    std::ofstream(_storagePath + "version", std::ios::binary) << version;
    retain();
    if (_delegate) _delegate->forwardProgress(100);
    // Checked again because the progress callback may have cleared the delegate.
    if (_delegate) _delegate->forwardSuccess();
    release();
}

void AssetsManager::fail(ErrorCode code) {
    retain();
    if (_delegate) _delegate->forwardError(static_cast<int>(code));
    release();
}

}  // namespace extension
}  // namespace engine
