/*
 * Reads whole files for scripts, as text or as raw bytes. Both functions check self and the
 * argument count, read the file name and ask the engine for the data; they differ in when they
 * give nil and in how they treat zero bytes.
 */
#include <string>

#include "engine/platform/FileUtils.h"
#include "manual/binding_kit.h"
#include "manual/engine/core_extras_registrations.h"
#include "manual/scalar_conversions.h"

using namespace engine;

namespace {

int get_string_from_file(lua_State* L, binding::Checks& check) {
    static constexpr char name[] = "cc.FileUtils:getStringFromFile";
    FileUtils* files = check.self<FileUtils>("cc.FileUtils", name);
    check.count(name, 1);
    std::string file;
    if (!read_std_string(L, 2, &file, name)) return 0;
    const std::string path = files->fullPathForFilename(file);
    // Here nil stands only for a name that does not resolve; once there is a path, the call pushes
    // a string.
    if (path.empty()) {
        lua_pushnil(L);
        return 1;
    }
    const Data data = files->getDataFromFile(path);
    // The file's text ends at its first zero byte.
    const std::string text = data.toString();
    lua_pushstring(L, text.c_str());
    return 1;
}

int get_data_from_file(lua_State* L, binding::Checks& check) {
    static constexpr char name[] = "cc.FileUtils:getDataFromFile";
    FileUtils* files = check.self<FileUtils>("cc.FileUtils", name);
    check.count(name, 1);
    std::string file;
    if (!read_std_string(L, 2, &file, name)) return 0;
    const Data data = files->getDataFromFile(file);
    // Passing the size keeps zero bytes: a file of "a", a zero byte and "b" comes back as three
    // characters here and as "a" from getStringFromFile.
    if (data.isNull())
        lua_pushnil(L);
    else
        lua_pushlstring(L, reinterpret_cast<const char*>(data.getBytes()), static_cast<std::size_t>(data.getSize()));
    return 1;
}

}  // namespace

void register_file_utils_extensions(lua_State* L) {
    binding::extend_class(L, "cc.FileUtils", {
        {"getStringFromFile", binding::bound<get_string_from_file>},
        {"getDataFromFile", binding::bound<get_data_from_file>},
    });
}
