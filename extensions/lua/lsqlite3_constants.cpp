// The constants of "lsqlite3": result codes, column types, authorizer action
// codes and open flags. They sit behind the module table's metatable, so a
// script can read them but not change them.
#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace lsqlite3 {
namespace {

// Pairs script names with SQLite's numbers and publishes them through a metatable instead of as
// fields of the module table. Reads that miss the module table fall through __index to the
// constants table, while writes of new keys go to set_field, which checks that same table. Because
// the constants are not fields of the module itself, pairs() over it does not list them.
struct Constant {
    const char* name;
    int value;
};

// Numbers repeat between groups, for example ERROR and INTEGER are both 1, so a number has meaning
// only together with the call that gave it.
const Constant kConstants[] = {
    // Result codes.
    {"OK", SQLITE_OK}, {"ERROR", SQLITE_ERROR}, {"INTERNAL", SQLITE_INTERNAL}, {"PERM", SQLITE_PERM},
    {"ABORT", SQLITE_ABORT}, {"BUSY", SQLITE_BUSY}, {"LOCKED", SQLITE_LOCKED}, {"NOMEM", SQLITE_NOMEM},
    {"READONLY", SQLITE_READONLY}, {"INTERRUPT", SQLITE_INTERRUPT}, {"IOERR", SQLITE_IOERR},
    {"CORRUPT", SQLITE_CORRUPT}, {"NOTFOUND", SQLITE_NOTFOUND}, {"FULL", SQLITE_FULL},
    {"CANTOPEN", SQLITE_CANTOPEN}, {"PROTOCOL", SQLITE_PROTOCOL}, {"EMPTY", SQLITE_EMPTY},
    {"SCHEMA", SQLITE_SCHEMA}, {"TOOBIG", SQLITE_TOOBIG}, {"CONSTRAINT", SQLITE_CONSTRAINT},
    {"MISMATCH", SQLITE_MISMATCH}, {"MISUSE", SQLITE_MISUSE}, {"NOLFS", SQLITE_NOLFS},
    {"AUTH", SQLITE_AUTH}, {"FORMAT", SQLITE_FORMAT}, {"RANGE", SQLITE_RANGE}, {"NOTADB", SQLITE_NOTADB},
    {"NOTICE", SQLITE_NOTICE}, {"WARNING", SQLITE_WARNING}, {"ROW", SQLITE_ROW}, {"DONE", SQLITE_DONE},
    // Column types.
    {"INTEGER", SQLITE_INTEGER}, {"FLOAT", SQLITE_FLOAT}, {"TEXT", SQLITE_TEXT}, {"BLOB", SQLITE_BLOB},
    {"NULL", SQLITE_NULL},
    // Authorizer action codes, of which the update hook reports INSERT, UPDATE and DELETE.
    {"CREATE_INDEX", SQLITE_CREATE_INDEX}, {"CREATE_TABLE", SQLITE_CREATE_TABLE},
    {"CREATE_TEMP_INDEX", SQLITE_CREATE_TEMP_INDEX}, {"CREATE_TEMP_TABLE", SQLITE_CREATE_TEMP_TABLE},
    {"CREATE_TEMP_TRIGGER", SQLITE_CREATE_TEMP_TRIGGER}, {"CREATE_TEMP_VIEW", SQLITE_CREATE_TEMP_VIEW},
    {"CREATE_TRIGGER", SQLITE_CREATE_TRIGGER}, {"CREATE_VIEW", SQLITE_CREATE_VIEW}, {"DELETE", SQLITE_DELETE},
    {"DROP_INDEX", SQLITE_DROP_INDEX}, {"DROP_TABLE", SQLITE_DROP_TABLE},
    {"DROP_TEMP_INDEX", SQLITE_DROP_TEMP_INDEX}, {"DROP_TEMP_TABLE", SQLITE_DROP_TEMP_TABLE},
    {"DROP_TEMP_TRIGGER", SQLITE_DROP_TEMP_TRIGGER}, {"DROP_TEMP_VIEW", SQLITE_DROP_TEMP_VIEW},
    {"DROP_TRIGGER", SQLITE_DROP_TRIGGER}, {"DROP_VIEW", SQLITE_DROP_VIEW}, {"INSERT", SQLITE_INSERT},
    {"PRAGMA", SQLITE_PRAGMA}, {"READ", SQLITE_READ}, {"SELECT", SQLITE_SELECT},
    {"TRANSACTION", SQLITE_TRANSACTION}, {"UPDATE", SQLITE_UPDATE}, {"ATTACH", SQLITE_ATTACH},
    {"DETACH", SQLITE_DETACH}, {"ALTER_TABLE", SQLITE_ALTER_TABLE}, {"REINDEX", SQLITE_REINDEX},
    {"ANALYZE", SQLITE_ANALYZE}, {"CREATE_VTABLE", SQLITE_CREATE_VTABLE}, {"DROP_VTABLE", SQLITE_DROP_VTABLE},
    {"FUNCTION", SQLITE_FUNCTION}, {"SAVEPOINT", SQLITE_SAVEPOINT},
    // Open flags.
    {"OPEN_READONLY", SQLITE_OPEN_READONLY}, {"OPEN_READWRITE", SQLITE_OPEN_READWRITE},
    {"OPEN_CREATE", SQLITE_OPEN_CREATE}, {"OPEN_URI", SQLITE_OPEN_URI}, {"OPEN_MEMORY", SQLITE_OPEN_MEMORY},
    {"OPEN_NOMUTEX", SQLITE_OPEN_NOMUTEX}, {"OPEN_FULLMUTEX", SQLITE_OPEN_FULLMUTEX},
    {"OPEN_SHAREDCACHE", SQLITE_OPEN_SHAREDCACHE}, {"OPEN_PRIVATECACHE", SQLITE_OPEN_PRIVATECACHE},
};

// __newindex of the module table: other fields may be added, constants not replaced.
int set_field(lua_State* L) {
    lua_pushvalue(L, 2);
    // Looks the key up in the constants table, the closure's upvalue. Assigning to OK finds 0,
    // which is not nil, and raises; an unknown name finds nil and goes on.
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) return luaL_error(L, "attempt to change the constant '%s'", lua_tostring(L, 2));
    // Drops the lookup result, leaving the key and value on top for lua_rawset.
    lua_settop(L, 3);
    // A raw set, since an ordinary one would call __newindex again. Once stored, the field is
    // assigned directly without coming here.
    lua_rawset(L, 1);
    return 0;
}

}  // namespace

// module_index must be an absolute index: it is used after the metatable is pushed, when a
// negative one would point elsewhere.
void set_constants(lua_State* L, int module_index) {
    lua_createtable(L, 0, 3);
    lua_createtable(L, 0, static_cast<int>(sizeof(kConstants) / sizeof(kConstants[0])));
    for (const Constant& constant : kConstants) {
        lua_pushinteger(L, constant.value);
        lua_setfield(L, -2, constant.name);
    }
    // Two references are needed: one is consumed as __index, the other becomes set_field's
    // upvalue.
    lua_pushvalue(L, -1);
    lua_setfield(L, -3, "__index");
    lua_pushcclosure(L, set_field, 1);
    lua_setfield(L, -2, "__newindex");
    // With this field set, getmetatable gives scripts the string instead of the metatable, and
    // setmetatable refuses to replace it.
    lua_pushliteral(L, "lsqlite3 constants are read-only");
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, module_index);
}

}  // namespace lsqlite3
