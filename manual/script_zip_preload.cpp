/*
 * Compiles the scripts of a zip archive and stores the chunks in package.preload, where a later
 * require finds them by module name. preloadZip is the native entry: it pushes the file name and
 * calls preload_zip_scripts, which has the shape of a Lua function and leaves a boolean. An
 * archive may be enciphered as a whole, with the same sign and key as single scripts.
 */
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/FileUtils.h"
#include "manual/lua_stack.h"
#include "manual/zip_archive.h"

namespace engine {

namespace {

// "sub/mod.lua" is the module "sub.mod", "a\b.luac" the module "a.b".
std::string module_name_of(std::string entry) {
    const std::size_t dot = entry.rfind('.');
    if (dot != std::string::npos) {
        const std::string extension = entry.substr(dot);
        // Other extensions stay and their dot remains part of the name, so "data.txt" is stored as
        // "data.txt".
        if (extension == ".lua" || extension == ".luac") entry.erase(dot);
    }
    for (char& c : entry)
        if (c == '/' || c == '\\') c = '.';
    return entry;
}

}  // namespace

// Returns 1 when the archive opened and package.preload is a table, else 0. Entries that fail to
// compile do not change the result.
int LuaStack::preloadZip(const char* zipFilename) {
    pushStringValue(zipFilename);
    preload_zip_scripts(state);
    const int opened = lua_toboolean(state, -1);
    lua_pop(state, 1);
    return opened;
}

int LuaStack::preload_zip_scripts(lua_State* L) {
    if (lua_gettop(L) == 0) return 0;
    const char* given = lua_tostring(L, -1);
    // Copied before the stack is emptied, since Lua may collect the string once nothing refers to
    // it.
    const std::string zipName = given ? given : "";
    lua_settop(L, 0);

    FileUtils* files = FileUtils::getInstance();
    Data data = files->getDataFromFile(files->fullPathForFilename(zipName));
    unsigned char* plain = nullptr;
    std::unique_ptr<ZipArchive> archive;
    if (beginsWithSign(data.getBytes(), data.getSize())) {
        uint32_t plainLength;
        plain = decipher(data.getBytes(), static_cast<int>(data.getSize()), &plainLength);
        if (plain) archive.reset(ZipArchive::createWithBuffer(plain, plainLength));
    } else if (!data.isNull()) {
        archive.reset(ZipArchive::createWithBuffer(data.getBytes(), static_cast<std::size_t>(data.getSize())));
    }

    lua_getglobal(L, "package");
    // If package is not a table, its value stays on top, so the single check below covers both
    // lookups.
    if (lua_istable(L, -1)) lua_getfield(L, -1, "preload");
    if (!archive || !lua_istable(L, -1)) {
        lua_settop(L, 0);
        lua_pushboolean(L, 0);
    } else {
        for (std::string entry = archive->getFirstFilename(); !entry.empty(); entry = archive->getNextFilename()) {
            std::size_t size;
            unsigned char* bytes = archive->getCurrentFileData(&size);
            if (!bytes) continue;
            const std::string module = module_name_of(entry);
            // On success the chunk lies above the preload table, hence index -2. A failed entry
            // only loses its message and the walk goes on. Names that differ only in extension,
            // such as "a.lua" and "a.luac", share a module, and the later one wins.
            if (loadChunk(L, reinterpret_cast<const char*>(bytes), static_cast<int>(size), module.c_str()) == 0)
                lua_setfield(L, -2, module.c_str());
            else
                lua_pop(L, 1);
            std::free(bytes);
        }
        lua_pop(L, 2);
        lua_pushboolean(L, 1);
    }
    // Null when the archive was not enciphered, which free accepts.
    std::free(plain);
    return 1;
}

}  // namespace engine
