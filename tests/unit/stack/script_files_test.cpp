/*
 * Covers how script files are found, deciphered, compiled and preloaded from zip archives. The
 * fixture builds its inputs on the spot: plain files, scripts enciphered behind a sign, and
 * archives. It then passes them to loadChunk, runScriptFile, script_module_loader or preloadZip.
 * The cipher is off until useCipher sets the key and sign on the stack, so a test can try the same
 * bytes before and after.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <zip.h>

#include "manual/script_cipher_settings.h"
#include "manual/script_loader.h"
#include "manual/xxtea.h"
#include "stack_fixture.h"

namespace {

// The library returns a buffer that the caller frees. The text is built with the returned length
// because enciphered bytes may contain zeros.
std::string encipher(const std::string& plain, const std::string& key) {
    uint32_t length;
    unsigned char* out = xxtea_encrypt_buffer(reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                                              reinterpret_cast<const unsigned char*>(key.data()), key.size(), &length);
    std::string text(reinterpret_cast<char*>(out), length);
    std::free(out);
    return text;
}

class ScriptFilesTest : public StackTest {
protected:
    void useCipher() {
        const std::string_view key = script_cipher_key();
        const std::string_view sign = script_cipher_sign();
        stack->setScriptCipher(reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()),
                               reinterpret_cast<const unsigned char*>(sign.data()), static_cast<int>(sign.size()));
    }

    // The sign stays readable in front and the enciphered text follows it; the loader recognises a
    // script by this prefix.
    std::string signed_script(const std::string& plain) {
        return std::string(script_cipher_sign()) + encipher(plain, std::string(script_cipher_key()));
    }

    // The status of loading `bytes`; on success the chunk is run and its result kept in `result`.
    int load(const std::string& bytes, std::string* result = nullptr) {
        // Loading leaves either the compiled function or a message on the stack. Both are cleared
        // before returning, and result keeps its old value when loading fails.
        const int status = stack->loadChunk(L, bytes.data(), static_cast<int>(bytes.size()), "chunk");
        if (status == 0 && result) {
            lua_call(L, 0, 1);
            *result = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
        }
        lua_settop(L, 0);
        return status;
    }

    // What package.loaders[2] answers for a module: the number of values and the chunk's name.
    std::pair<int, std::string> search(const char* path, const char* module) {
        lua_getglobal(L, "package");
        lua_pushstring(L, path);
        lua_setfield(L, -2, "path");
        lua_settop(L, 0);
        lua_pushcfunction(L, script_module_loader);
        lua_pushstring(L, module);
        // The stack was emptied before the call, so its height afterwards is the number of values
        // the searcher returned.
        lua_call(L, 1, LUA_MULTRET);
        std::pair<int, std::string> answer{lua_gettop(L), ""};
        if (lua_isfunction(L, -1)) {
            lua_Debug info;
            // lua_getinfo with ">" pops the function it reads, so it gets a copy. The name is
            // copied into the answer before the stack is cleared, while the function still owns
            // it.
            lua_pushvalue(L, -1);
            lua_getinfo(L, ">S", &info);
            answer.second = info.source;
        }
        lua_settop(L, 0);
        return answer;
    }

    // The ASSERT leaves this helper but not the calling test. An entry whose name ends in a slash
    // and has no bytes serves as a folder.
    void write_zip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
        zipFile zip = zipOpen((folder / name).c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(zip, nullptr);
        for (const auto& [entry, bytes] : entries) {
            zip_fileinfo info{};
            zipOpenNewFileInZip(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6);
            zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
    }
};

}  // namespace

TEST_F(ScriptFilesTest, RunScriptFilePrefersTheLuacTwin) {
    write("main.lua", "return 1");
    write("main.luac", "return 2");
    write("only.lua", "return 3");
    const struct {
        const char* name;
        // The .luac file wins whichever ending is asked for, and where it is missing the .lua file
        // is used: "only.luac" runs only.lua and gives 3.
        int expected;
    } cases[] = {{"main.lua", 2}, {"main", 2}, {"main.luac", 2}, {"only.luac", 3}, {"only", 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(stack->runScriptFile(c.name), c.expected) << c.name;
        lua_settop(L, 0);
    }
}

TEST_F(ScriptFilesTest, ScriptsThatDoNotLoadGiveZeroAndAreLogged) {
    write("broken.lua", "return (");
    EXPECT_EQ(stack->runScriptFile("broken.lua"), 0);
    EXPECT_TRUE(lua_isstring(L, -1)) << "the load's message stays for the facade to clear";
    EXPECT_TRUE(logged("[LUA ERROR] "));
    EXPECT_TRUE(logged("]:1: unexpected symbol near '<eof>'")) << "Lua's own message";
    log.clear();
    lua_settop(L, 0);
    // Through the facade the stack is empty afterwards, unlike the direct call above, which leaves
    // the message behind.
    EXPECT_EQ(facade->runScriptFile("absent.lua"), 0);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_TRUE(logged("[LUA ERROR] cannot open absent.lua"));
    write("raises.lua", "error('at run time', 0)");
    EXPECT_EQ(facade->runScriptFile("raises.lua"), 0);
    EXPECT_TRUE(logged("[LUA ERROR] at run time"));
}

TEST_F(ScriptFilesTest, EncipheredChunksLoadOnlyWithTheCipher) {
    const std::string script = signed_script("return 'deciphered'");
    EXPECT_NE(load(script), 0) << "without the cipher the sign does not compile";
    useCipher();
    std::string result;
    EXPECT_EQ(load(script, &result), 0);
    EXPECT_EQ(result, "deciphered");
    // The byte order mark is inside the enciphered text, so it must be skipped after deciphering.
    EXPECT_EQ(load(signed_script("\xEF\xBB\xBFreturn 'marked'"), &result), 0);
    EXPECT_EQ(result, "marked");
    EXPECT_EQ(load("return 'plain'", &result), 0) << "a chunk without the sign loads as it is";
    EXPECT_EQ(result, "plain");
    EXPECT_EQ(stack->loadChunk(L, "XXT", 3, "short"), LUA_ERRSYNTAX) << "shorter than the sign: compiled as it is";
    EXPECT_STRNE(lua_tostring(L, -1), "cannot decipher short");
    lua_settop(L, 0);

    // The null-like sign case is made by the length alone: the pointers are valid, but a sign of
    // length 0 switches deciphering off.
    stack->setScriptCipher(reinterpret_cast<const unsigned char*>("k"), 1, reinterpret_cast<const unsigned char*>("S"),
                           0);
    EXPECT_NE(load(script), 0) << "a zero sign length turns the cipher off";
}

TEST_F(ScriptFilesTest, SignedChunksThatDoNotDecipherAreLoadErrors) {
    useCipher();
    const std::string sign(script_cipher_sign());
    std::string damaged = signed_script("return 1");
    // Flips one bit of the last enciphered byte.
    damaged.back() ^= 1;
    // An empty payload, one of three bytes, one of eight arbitrary bytes and a damaged script all
    // end in the same error, and none is compiled as plain text.
    for (const std::string& bytes : {sign, sign + "abc", sign + "abcdefgh", damaged}) {
        EXPECT_EQ(stack->loadChunk(L, bytes.data(), static_cast<int>(bytes.size()), "bad.lua"), LUA_ERRSYNTAX);
        EXPECT_STREQ(lua_tostring(L, -1), "cannot decipher bad.lua");
        lua_settop(L, 0);
    }
}

TEST_F(ScriptFilesTest, ByteOrderMarksAreSkippedOnlyWhenWhole) {
    std::string result;
    EXPECT_EQ(load("\xEF\xBB\xBFreturn 'bom'", &result), 0);
    EXPECT_EQ(result, "bom");
    // One or two of the three mark bytes are no mark, so the size must stay as it was.
    for (const std::string& tiny : {std::string("\xEF"), std::string("\xEF\xBB")}) {
        const char* bytes = tiny.data();
        int size = static_cast<int>(tiny.size());
        skip_utf8_bom(bytes, size);
        EXPECT_EQ(size, static_cast<int>(tiny.size()));
    }
}

TEST_F(ScriptFilesTest, TheSearcherTriesLuacThenLuaThenTheBareName) {
    write("src/app/views/Main.luac", "return 'luac'");
    write("src/app/views/Main.lua", "return 'lua'");
    write("src/app/views/Bare", "return 'bare'");
    // An empty .luac still ends the search: nothing is returned, and the empty.lua beside it is
    // not tried.
    write("src/empty.luac", "");
    write("src/empty.lua", "return 'never'");
    write("src/broken.lua", "return (");
    write("top.lua", "return 'top'");
    const struct {
        const char* path;
        const char* module;
        int values;
        const char* source;
    } cases[] = {
        {"src/?.lua", "app.views.Main", 1, "src/app/views/Main.luac"},
        {"./src/?.luac", "app.views.Main.lua", 1, "src/app/views/Main.luac"},
        {"src/?.lua", "app.views.Bare", 1, "src/app/views/Bare"},
        {"src/?.lua", "empty", 0, ""},
        {"nowhere/?.lua;src/?.lua", "app.views.Main", 1, "src/app/views/Main.luac"},
        {"?.lua;", "top", 1, "top.lua"},
        {"nowhere/?;", "top", 0, ""},
        {"", "x", 0, ""},
    };
    for (const auto& c : cases) {
        const auto [values, source] = search(c.path, c.module);
        EXPECT_EQ(values, c.values) << c.path << " " << c.module;
        EXPECT_EQ(source, c.source) << c.path << " " << c.module;
    }
    run("package.path = 'src/?.lua'");
    // Called directly instead of through require, so the returned message can be looked at.
    lua_pushcfunction(L, script_module_loader);
    lua_pushstring(L, "broken");
    lua_call(L, 1, LUA_MULTRET);
    ASSERT_EQ(lua_gettop(L), 1);
    EXPECT_TRUE(lua_isstring(L, 1)) << "the load's message goes to require";
    lua_settop(L, 0);
    run("package.path = 123");
    lua_pushcfunction(L, script_module_loader);
    lua_pushstring(L, "top");
    lua_call(L, 1, LUA_MULTRET);
    EXPECT_EQ(lua_gettop(L), 0) << "a path that is not text finds nothing";
}

TEST_F(ScriptFilesTest, ZipEntryNamesOfAnyLengthAreReadWhole) {
    const std::string file = "/mod.lua";
    // Lengths just below, at and above 1024, and one far beyond it, show that no name is cut
    // short.
    for (const std::size_t entry_length : {1023u, 1024u, 1025u, 4000u}) {
        // The folder part fills what "/mod.lua" leaves, so the full entry name has exactly the
        // wanted length.
        const std::string folder_name(entry_length - file.size(), 'f');
        write_zip("long.zip", {{folder_name + file, "return 'long'"}});
        EXPECT_EQ(stack->preloadZip("long.zip"), 1) << entry_length;
        lua_getglobal(L, "package");
        lua_getfield(L, -1, "preload");
        // The key is the entry name without its ending and with the slash turned into a dot.
        lua_getfield(L, -1, (folder_name + ".mod").c_str());
        EXPECT_TRUE(lua_isfunction(L, -1)) << entry_length;
        lua_pushnil(L);
        // With the function and nil above it, the preload table is at -3; this removes the entry
        // before the next round.
        lua_setfield(L, -3, (folder_name + ".mod").c_str());
        lua_settop(L, 0);
    }
}

TEST_F(ScriptFilesTest, ZipPreloadFillsThePreloadTable) {
    write_zip("plain.zip", {{"sub/mod.lua", "return 'sub.mod'"},
                            {"a\\b.luac", "return 'a.b'"},
                            {"broken.lua", "return ("},
                            {"folder/", ""},
                            {"later.lua", "return 'later'"}});
    // The result is 1 although one entry does not compile. That entry is left out and the ones
    // after it are still loaded.
    EXPECT_EQ(stack->preloadZip("plain.zip"), 1);
    EXPECT_EQ(lua_gettop(L), 0);
    run("assert(package.preload['sub.mod']() == 'sub.mod')");
    run("assert(package.preload['a.b']() == 'a.b')");
    run("assert(package.preload.broken == nil and package.preload.later() == 'later')");

    // The whole archive can be enciphered behind the sign, not just the scripts inside it.
    useCipher();
    const std::filesystem::path plainZip = folder / "plain.zip";
    std::ifstream in(plainZip, std::ios::binary);
    const std::string zipBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    write("signed.zip", signed_script(zipBytes));
    // Removes the entry from the first archive, so finding it again proves that the signed one was
    // read.
    run("package.preload['sub.mod'] = nil");
    EXPECT_EQ(stack->preloadZip("signed.zip"), 1);
    run("assert(package.preload['sub.mod']() == 'sub.mod')");

    write("junk.zip", "not an archive");
    write("undecipherable.zip", std::string(script_cipher_sign()) + "12345678");
    // A missing file, bytes that are no archive and a signed file that does not decipher each give
    // 0 and leave the stack empty.
    for (const char* name : {"absent.zip", "junk.zip", "undecipherable.zip"}) {
        EXPECT_EQ(stack->preloadZip(name), 0) << name;
        EXPECT_EQ(lua_gettop(L), 0) << name;
    }
}
