#pragma once

#include <string>
#include <vector>

#include "engine/base/Data.h"

namespace engine {

// Finds and reads resource files through an ordered list of search paths.
//
// Paths it is given (search paths, the resource root, the writable path) are
// kept with every '\' turned into '/', in order, empty entries and duplicates too.
// A relative name is looked up under each search path in order, then under
// the default resource root; a relative search path is itself taken below the
// default resource root, and an empty root means the working directory.
// Both '\' and '/' separate path components. A path that begins with a
// separator or with a drive letter ("C:") is absolute.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Tests only: forgets every setting so the next getInstance() starts fresh.
    static void resetInstance();

    virtual ~FileUtils() = default;

    virtual const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
    virtual void addSearchPath(const std::string& path, bool front = false);

    virtual void setDefaultResourceRootPath(const std::string& path);
    virtual const std::string& getDefaultResourceRootPath() const { return _defaultResourceRoot; }

    // The folder the game may write to; the user's data folder for this
    // program unless one was set.
    virtual std::string getWritablePath() const;
    virtual void setWritablePath(const std::string& path);

    virtual void setPopupNotify(bool notify) { _popupNotify = notify; }
    virtual bool isPopupNotify() const { return _popupNotify; }

    virtual bool isAbsolutePath(const std::string& path) const;
    // The full path of the first match, or "" when nothing matches.
    virtual std::string fullPathForFilename(const std::string& filename) const;
    virtual bool isFileExist(const std::string& filename) const;
    virtual bool isDirectoryExist(const std::string& dirPath) const;

    virtual Data getDataFromFile(const std::string& filename) const;
    virtual std::string getStringFromFile(const std::string& filename) const;

protected:
    FileUtils() = default;

private:
    // The search paths as directories to try, in order, each ending in '/'.
    std::vector<std::string> lookupDirectories() const;
    std::string resolve(const std::string& name, bool wantDirectory) const;

    std::vector<std::string> _searchPaths;
    std::string _defaultResourceRoot;
    std::string _writablePath;
    bool _popupNotify = true;
};

}  // namespace engine
