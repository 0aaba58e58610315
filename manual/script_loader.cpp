/*
 * Turns script files and byte buffers into Lua chunks. The module searcher makes file names from
 * package.path, reads the first one that exists and hands its bytes to loadChunk. That method
 * takes plain and enciphered scripts alike: bytes that begin with the sign are deciphered, a
 * byte-order mark is skipped, and Lua compiles the rest. The sign and key are state of LuaStack,
 * which is why the searcher goes through the engine's stack object instead of calling Lua
 * directly.
 */
#include "manual/script_loader.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <lua.hpp>

#include "engine/platform/FileUtils.h"
#include "manual/lua_engine.h"
#include "manual/lua_stack.h"
#include "manual/xxtea.h"

namespace {

bool ends_with(const std::string& text, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    // The size test must come first, or the subtraction would wrap for a text shorter than the
    // suffix.
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

void cut_script_extension(std::string& name) {
    if (ends_with(name, ".luac"))
        name.erase(name.size() - 5);
    else if (ends_with(name, ".lua"))
        name.erase(name.size() - 4);
}

// The candidate file names of one package.path entry.
std::string fill_template(std::string pattern, const std::string& name) {
    // With the name "game/main", the entry "./?.lua" becomes "?.lua", then "?", then "game/main";
    // the caller adds the extensions back.
    if (pattern.compare(0, 2, "./") == 0) pattern.erase(0, 2);
    cut_script_extension(pattern);
    std::size_t at = pattern.find('?');
    while (at != std::string::npos) {
        pattern.replace(at, 1, name);
        // The search resumes past the inserted name, so a '?' inside the name is not filled in
        // again, which could go on forever.
        at = pattern.find('?', at + name.size() + 1);
    }
    return pattern;
}

// Finds and loads the module; true when it left one value (chunk or message).
// Kept apart from the Lua function so that no string is alive where Lua may raise.
bool load_module_file(lua_State* L, const char* moduleName, const char* packagePath) {
    std::string name = moduleName;
    // The extension has to go before the dots become slashes: "game.main.lua" gives "game.main"
    // and then "game/main", where the other order would give "game/main/lua".
    cut_script_extension(name);
    for (char& c : name)
        if (c == '.') c = '/';

    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = packagePath;
    std::string found;
    engine::Data data;
    std::size_t begin = 0;
    // The body runs at least once, so an empty path still tries one empty template. A ';' at the
    // very end adds no further entry.
    do {
        const std::size_t end = path.find(';', begin);
        const std::string base =
            fill_template(path.substr(begin, end == std::string::npos ? std::string::npos : end - begin), name);
        for (const std::string& candidate : {base + ".luac", base + ".lua", base}) {
            if (files->isFileExist(candidate)) {
                found = candidate;
                data = files->getDataFromFile(candidate);
                break;
            }
        }
        // The first existing file ends the search, even when it is empty; later entries are not
        // tried in its place.
        if (!found.empty() || end == std::string::npos) break;
        begin = end + 1;
    } while (begin < path.size());

    if (data.isNull()) return false;
    // The status can be ignored because loadChunk pushes one value either way, and require adds a
    // searcher's string result to its own error message.
    engine::LuaEngine::getInstance()->getStack()->loadChunk(L, reinterpret_cast<const char*>(data.getBytes()),
                                                            static_cast<int>(data.getSize()), found.c_str());
    return true;
}

}  // namespace

void skip_utf8_bom(const char*& chunk, int& size) {
    // The casts matter where char is signed: there the byte 0xEF reads as -17 and would never
    // equal 0xEF.
    if (size >= 3 && static_cast<unsigned char>(chunk[0]) == 0xEF && static_cast<unsigned char>(chunk[1]) == 0xBB &&
        static_cast<unsigned char>(chunk[2]) == 0xBF) {
        chunk += 3;
        size -= 3;
    }
}

int script_module_loader(lua_State* L) {
    const char* moduleName = luaL_checkstring(L, 1);
    lua_getglobal(L, "package");
    if (!lua_istable(L, -1)) return 0;
    lua_getfield(L, -1, "path");
    // A path that is not text leads nowhere.
    if (lua_type(L, -1) != LUA_TSTRING) return 0;
    return load_module_file(L, moduleName, lua_tostring(L, -1)) ? 1 : 0;
}

namespace engine {

bool LuaStack::beginsWithSign(const unsigned char* bytes, long long size) const {
    // The length test comes before memcmp so that a short buffer is not read past its end.
    return cipherEnabled && cipherSign && size >= cipherSignLength &&
           std::memcmp(bytes, cipherSign, static_cast<std::size_t>(cipherSignLength)) == 0;
}

// Returns a buffer that the caller must release with std::free, or null when there is nothing
// after the sign or deciphering fails. The sign itself is not part of the enciphered bytes.
unsigned char* LuaStack::decipher(const unsigned char* bytes, int size, uint32_t* plainLength) const {
    *plainLength = 0;
    if (size <= cipherSignLength) return nullptr;
    return xxtea_decrypt_buffer(bytes + cipherSignLength, static_cast<uint32_t>(size - cipherSignLength), cipherKey,
                                static_cast<uint32_t>(cipherKeyLength), plainLength);
}

// Leaves exactly one value on the stack, the compiled function or an error message, and returns
// Lua's status, 0 for success. The chunk is compiled but not run.
int LuaStack::loadChunk(lua_State* L, const char* chunk, int size, const char* chunkName) {
    if (!chunk || size < 0) size = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(chunk);
    if (size > 0 && beginsWithSign(bytes, size)) {
        uint32_t plainLength;
        unsigned char* plain = decipher(bytes, size, &plainLength);
        if (!plain) {
            // Nothing after the sign, or a wrong key or a damaged file: a load error like any other.
            lua_pushfstring(L, "cannot decipher %s", chunkName ? chunkName : "?");
            return LUA_ERRSYNTAX;
        }
        const char* text = reinterpret_cast<const char*>(plain);
        int textSize = static_cast<int>(plainLength);
        // Only the text pointer moves past the mark; `plain` keeps the start of the allocation,
        // which std::free needs.
        skip_utf8_bom(text, textSize);
        const int status = luaL_loadbuffer(L, text, static_cast<std::size_t>(textSize), chunkName);
        std::free(plain);
        return status;
    }
    skip_utf8_bom(chunk, size);
    // An empty or null chunk compiles as an empty script, with "" standing in so that Lua gets a
    // valid pointer.
    return luaL_loadbuffer(L, size > 0 ? chunk : "", static_cast<std::size_t>(size), chunkName);
}

}  // namespace engine
