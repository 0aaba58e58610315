/*
 * Turns resource names into paths on disk and reads the files found there. Existence checks and
 * reads go through resolve, which tries the directories from lookupDirectories in order and takes
 * the first hit. Nothing is cached, so a changed search path or a new file shows at the next call.
 * The settings live in one lazily created instance per process, which is also where the writable
 * folder is worked out.
 */
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A static inside the function is built on first use, so other static initialisers can call
// getInstance without depending on their order.
std::unique_ptr<FileUtils>& instance() {
    static std::unique_ptr<FileUtils> utils;
    return utils;
}

// The file system here only understands '/'.
std::string native(const std::string& path) {
    std::string result = path;
    for (char& c : result)
        if (c == '\\') c = '/';
    return result;
}

std::string asDirectory(const std::string& path) {
    // An empty path stays empty: a slash would turn the working directory into the file system's
    // root.
    if (path.empty() || path.back() == '/' || path.back() == '\\') return path;
    return path + '/';
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    // stat follows symbolic links, so a link to a regular file counts as one.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string executableName() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // The name becomes a folder name in getWritablePath, so there has to be one even when the link
    // cannot be read.
    return error ? std::string("engine") : exe.filename().string();
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!instance()) instance().reset(new FileUtils());
    return instance().get();
}

// Pointers handed out earlier by getInstance dangle after this.
void FileUtils::resetInstance() { instance().reset(); }

void FileUtils::setSearchPaths(const std::vector<std::string>& searchPaths) {
    _searchPaths.clear();
    for (const std::string& path : searchPaths) _searchPaths.push_back(native(path));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front)
        _searchPaths.insert(_searchPaths.begin(), native(path));
    else
        _searchPaths.push_back(native(path));
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) { _defaultResourceRoot = native(path); }

void FileUtils::setWritablePath(const std::string& path) { _writablePath = native(path); }

std::string FileUtils::getWritablePath() const {
    // A path that was set is returned as it is, with no slash added and no folder created.
    if (!_writablePath.empty()) return _writablePath;
    std::string base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        base = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = std::filesystem::temp_directory_path().string();
    // With HOME=/home/u, no XDG_DATA_HOME and a program called game, this gives
    // /home/u/.local/share/game/.
    std::string path = asDirectory(base) + executableName() + '/';
    std::error_code error;
    // The error_code overload does not throw on a file system error; the path is returned whether
    // or not the folder could be made.
    std::filesystem::create_directories(path, error);
    return path;
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
    if (path.empty()) return false;
    if (path[0] == '/' || path[0] == '\\') return true;
    // isalpha is undefined for negative values other than EOF, hence the cast for bytes above 127.
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::vector<std::string> FileUtils::lookupDirectories() const {
    const std::string root = native(asDirectory(_defaultResourceRoot));
    std::vector<std::string> directories;
    directories.reserve(_searchPaths.size() + 1);
    for (const std::string& entry : _searchPaths) {
        const std::string dir = native(asDirectory(entry));
        // With root "res" and search paths "hd" and "/abs", the list is "res/hd/", "/abs/",
        // "res/".
        directories.push_back(isAbsolutePath(dir) ? dir : root + dir);
    }
    directories.push_back(root);
    return directories;
}

std::string FileUtils::resolve(const std::string& name, bool wantDirectory) const {
    if (name.empty()) return std::string();
    // The predicate is the only difference between looking for files and for directories, so both
    // share one search.
    auto exists = wantDirectory ? isDirectory : isRegularFile;
    const std::string path = native(name);
    if (isAbsolutePath(path)) return exists(path) ? path : std::string();
    for (const std::string& dir : lookupDirectories()) {
        std::string candidate = dir + path;
        // An empty root stands for the working directory.
        if (exists(candidate.empty() ? std::string(".") : candidate)) return candidate;
    }
    return std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return std::string();
    // Returned without a look at the disk, so for an absolute name a non-empty answer does not
    // show that the file exists; isFileExist does check.
    if (isAbsolutePath(filename)) return native(filename);
    std::string full = resolve(filename, false);
    if (full.empty() && _popupNotify)
        log("fullPathForFilename: No file found at %s. Possible missing file.", filename.c_str());
    return full;
}

bool FileUtils::isFileExist(const std::string& filename) const { return !resolve(filename, false).empty(); }

bool FileUtils::isDirectoryExist(const std::string& dirPath) const { return !resolve(dirPath, true).empty(); }

Data FileUtils::getDataFromFile(const std::string& filename) const {
    Data data;
    const std::string path = resolve(filename, false);
    // A missing file, one that cannot be opened and an empty one all give empty data; nothing is
    // logged here.
    if (path.empty()) return data;
    std::ifstream in(path, std::ios::binary);
    if (!in) return data;
    // Stream buffer iterators take the bytes raw; istream_iterator would skip whitespace.
    data.buffer().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    return getDataFromFile(filename).toString();
}

}  // namespace engine
