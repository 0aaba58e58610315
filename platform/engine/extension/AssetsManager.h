#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine {
namespace extension {

class UrlFetch;

// What an assets manager tells its delegate, on the main thread.
class AssetsManagerDelegateProtocol {
public:
    virtual ~AssetsManagerDelegateProtocol() = default;
    virtual void forwardError(int errorCode) {}
    virtual void forwardProgress(int percent) {}
    virtual void forwardSuccess() {}
};

// Fetches a version file and, when it names a version other than the one
// last fetched, the package into the storage folder; it only downloads.
// The version fetched is kept in "version" in the storage folder. The
// delegate pointer does not hold the delegate; the manager lets go of its
// user object before its own parts go, since scripts hang the delegate on it.
class AssetsManager : public Node {
public:
    enum class ErrorCode { CREATE_FILE, NETWORK, NO_NEW_VERSION, UNCOMPRESS };

    static AssetsManager* create(const char* packageUrl, const char* versionFileUrl, const char* storagePath);
    bool init(const char* packageUrl, const char* versionFileUrl, const char* storagePath);
    using Node::init;
    ~AssetsManager() override;

    void setDelegate(AssetsManagerDelegateProtocol* delegate) { _delegate = delegate; }
    AssetsManagerDelegateProtocol* getDelegate() const { return _delegate; }
    // Starts a check and download; nothing while one runs.
    void update();
    using Node::update;
    std::string getVersion() const;
    const std::string& getStoragePath() const { return _storagePath; }

private:
    void versionFetched(int outcome, const std::string& version);
    void packageFetched(int outcome, const std::string& version);
    void fail(ErrorCode code);

    std::string _packageUrl;
    std::string _versionFileUrl;
    std::string _storagePath;
    AssetsManagerDelegateProtocol* _delegate = nullptr;
    std::unique_ptr<UrlFetch> _fetch;
};

}  // namespace extension
}  // namespace engine
