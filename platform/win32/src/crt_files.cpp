// The Windows C runtime's file functions take '\' and '/' as separators. The
// link step routes every fopen and remove of a program built on this platform
// through the wrappers below (see the link options of this library).

#include <direct.h>
#include <io.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

extern "C" {
std::FILE* __real_fopen(const char* path, const char* mode);
int __real_remove(const char* path);
}

namespace {

std::string posix_path(const char* path) {
    std::string converted(path);
    for (char& c : converted)
        if (c == '\\') c = '/';
    return converted;
}

}  // namespace

extern "C" std::FILE* __wrap_fopen(const char* path, const char* mode) {
    if (!path || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    return __real_fopen(posix_path(path).c_str(), mode);
}

extern "C" int __wrap_remove(const char* path) {
    if (!path) {
        errno = EINVAL;
        return -1;
    }
    return __real_remove(posix_path(path).c_str());
}

extern "C" int _access(const char* path, int mode) {
    int how;
    switch (mode) {
    case 0: how = F_OK; break;
    case 2: how = W_OK; break;
    case 4: how = R_OK; break;
    case 6: how = R_OK | W_OK; break;
    default: errno = EINVAL; return -1;
    }
    if (!path) {
        errno = EINVAL;
        return -1;
    }
    return ::access(posix_path(path).c_str(), how);
}

extern "C" int _mkdir(const char* path) {
    if (!path) {
        errno = EINVAL;
        return -1;
    }
    return ::mkdir(posix_path(path).c_str(), 0777);
}
