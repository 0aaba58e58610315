/*
 * Walks a path from its first component down and creates each directory that is absent.
 */
#include "lib/runtime/make_directories.h"

#include <cstdio>

#include <direct.h>
#include <io.h>

bool make_directories(const std::string& path) {
    std::string folders = path;
    if (folders.empty() || folders.back() != '/') folders += '/';
    // Starting at 1 keeps a leading '/' from giving an empty name; "a/b" gives "a", then "a/b".
    for (std::size_t cut = folders.find('/', 1); cut != std::string::npos; cut = folders.find('/', cut + 1)) {
        const std::string folder = folders.substr(0, cut);
        if (_access(folder.c_str(), 0) == 0) continue;
        if (_mkdir(folder.c_str()) != 0) {
            std::perror("mkdir error");
            return false;
        }
    }
    return true;
}
