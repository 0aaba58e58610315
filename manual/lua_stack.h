#pragma once

#include <lua.hpp>

#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/ScriptSupport.h"
#include "manual/fixed_text.h"
#include "manual/lua_value.h"

namespace engine {

class __Array;

// The process's one Lua state and the only road by which native code loads,
// runs and calls Lua code. Every protected call uses the global
// "__G__TRACKBACK__" as its message handler when the scripts define it as a
// function; without one, a failed call is logged as "[LUA ERROR] <message>".
//
// Every call leaves the Lua stack at the top it found below what it was given
// (0 at the main-loop level), so a bound function whose work runs handlers
// still has its own arguments and results afterwards.
class LuaStack : public Ref {
public:
    // Opens a new state with every built-in binding; autoreleased.
    static LuaStack* create();
    // Takes over an open state as it is (nothing is registered on it); autoreleased.
    static LuaStack* createAttached(lua_State* L);

    ~LuaStack() override;

    bool init();
    bool adoptState(lua_State* L);
    lua_State* getState() const { return state; }

    virtual void appendPackagePath(const char* directory);
    virtual void insertPackageLoader(lua_CFunction loader);
    virtual int reloadModule(const char* moduleName);
    virtual int dropObject(Ref* object);
    virtual void dropHandler(int handler);
    virtual int copyHandler(int handler);
    virtual int runString(const char* source);
    virtual int runScriptFile(const char* filename);
    virtual int callGlobalFunction(const char* name);
    virtual void resetStack();
    virtual void pushIntValue(int value);
    virtual void pushFloatValue(float value);
    virtual void pushLongValue(long value);
    virtual void pushBooleanValue(bool value);
    virtual void pushStringValue(const char* text, int length);
    virtual void pushStringValue(const char* text);
    virtual void pushNilValue();
    virtual void pushObjectValue(Ref* object, const char* typeName);
    virtual void pushTaggedValue(const LuaValue& value);
    virtual void pushValueTable(const LuaValueTable& table);
    virtual void pushValueList(const LuaValueList& list);
    virtual bool pushHandlerFunction(int handler);
    virtual int callHandlerWithResults(int handler, int numArgs, int numResults, const ScriptResultReader& reader);
    virtual int callFunction(int numArgs);
    virtual int callHandler(int handler, int numArgs);
    virtual bool callHandlerIntoArray(int handler, int numArgs, int numResults, __Array& results);
    // callHandler in two steps, for a caller that pushes the arguments after the
    // function, so nothing moves below them. beginHandlerCall pushes the slot
    // of "__G__TRACKBACK__", the handler's function and, when given, the fixed
    // string `first` as the first argument; when the id has no function it
    // pushes nothing and the call is not ready. finishHandlerCall calls the
    // function with that argument and the `numArgs` pushed since and, as
    // callHandler does, leaves the stack at the top that beginHandlerCall found.
    struct HandlerCall {
        int base;            // the top before the call
        int messageHandler;  // index of "__G__TRACKBACK__", 0 when the scripts define none
        int arguments;       // how many arguments beginHandlerCall pushed
        bool ready;
    };
    HandlerCall beginHandlerCall(int handler, const FixedText* first = nullptr);
    int finishHandlerCall(const HandlerCall& call, int numArgs);
    virtual bool raiseScriptAssert(const char* message);
    virtual void setScriptCipher(const unsigned char* key, int keyLength, const unsigned char* sign, int signLength);
    virtual void clearScriptCipher();

    // Compiles a chunk, deciphering it when it begins with the sign; see script_loader.cpp.
    int loadChunk(lua_State* L, const char* chunk, int size, const char* chunkName);
    // Loads every script of a zip archive into package.preload; 1 when the archive opened.
    int preloadZip(const char* zipFilename);
    // Shaped like a lua_CFunction: the zip name on the top, one boolean left.
    int preload_zip_scripts(lua_State* L);

protected:
    LuaStack();

private:
    // Pushes "__G__TRACKBACK__" below the `depth` values on the top when it is a
    // function and returns its index; 0 (nothing pushed) otherwise.
    int pushMessageHandler(int depth);
    // A thread of the state whose stack holds what handler calls push again and
    // again: the function table (slot 1), the name "__G__TRACKBACK__" (slot 2)
    // and the fixed strings. A copy moves over with lua_xmove, which costs less
    // than a registry lookup. Made on first use, anchored in the registry; null
    // while the state has no function table.
    lua_State* anchorThread() { return anchors ? anchors : makeAnchorThread(); }
    lua_State* makeAnchorThread();
    // The slot of a fixed string on the anchor thread, made on first use; 0 when
    // the thread has no room for it. Later handler calls copy the string from
    // there, neither hashing nor allocating.
    int fixedSlot(lua_State* thread, FixedText text) {
        for (const auto& [known, at] : fixedStrings)
            if (known == text.c_str()) return at;
        return makeFixedSlot(thread, text.c_str());
    }
    int makeFixedSlot(lua_State* thread, const char* text);
    // Pushes the global "__G__TRACKBACK__", read raw.
    void pushTraceback();
    // lua_pcall under the call depth; on failure pops the error (logging it when
    // there is no message handler) and the handler, and returns false.
    bool protectedCall(int numArgs, int numResults, int handlerIndex);
    // Deciphers the bytes after the sign; null when they do not decipher.
    unsigned char* decipher(const unsigned char* bytes, int size, uint32_t* plainLength) const;
    bool beginsWithSign(const unsigned char* bytes, long long size) const;

    lua_State* state;
    lua_State* anchors = nullptr;
    // Each fixed string's text and its slot on the anchor thread.
    std::vector<std::pair<const char*, int>> fixedStrings;
    int callDepth;
    bool cipherEnabled;
    unsigned char* cipherKey;
    int cipherKeyLength;
    unsigned char* cipherSign;
    int cipherSignLength;
};

}  // namespace engine
