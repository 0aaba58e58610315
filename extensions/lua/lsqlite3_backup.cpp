// Backup objects: copying one database into another, page by page. A backup
// keeps both databases alive; closing either finishes it first.
#include <lua.hpp>

#include "extensions/lua/lsqlite3_objects.h"

namespace lsqlite3 {
namespace {

// Wraps an SQLite backup handle as a Lua object with step, progress and finish methods. While its
// handle is set, a backup is linked into the lists of both its target and its source. Finishing
// clears the handle and leaves both lists, whether it is asked for by the script, the garbage
// collector or the closing of either database.
const char kBackupType[] = "lsqlite3 backup";

struct Backup {
    Link in_target;  // in the target's backups
    Link in_source;  // in the source's backups
    sqlite3_backup* handle;  // null once finished
    Database* target;
    Database* source;
};

Backup* to_backup(lua_State* L) { return static_cast<Backup*>(luaL_checkudata(L, 1, kBackupType)); }

Backup* check_backup(lua_State* L) {
    Backup* backup = to_backup(L);
    if (backup->handle == nullptr) luaL_error(L, "attempt to use a finished backup");
    return backup;
}

// Needs a live handle. Leaving both lists here lets close_database loop until its list is empty,
// and the cleared handle stops a later finish or __gc from releasing it twice.
int finish(Backup* backup) {
    sqlite3_backup* handle = backup->handle;
    backup->handle = nullptr;
    link_remove(&backup->in_target);
    link_remove(&backup->in_source);
    return sqlite3_backup_finish(handle);
}

// Copies up to `n` pages, all of them when `n` is negative or absent.
int backup_step(lua_State* L) {
    Backup* backup = check_backup(L);
    const int pages = luaL_optint(L, 2, -1);
    require_usable(L, backup->target);
    require_usable(L, backup->source);
    // A step uses both connections, so the call is wrapped once for each. Reaching SQLITE_DONE
    // does not finish the backup; the script or __gc still has to.
    const int rc = call_sqlite(backup->target, L, [L, backup, pages] {
        return call_sqlite(backup->source, L, [backup, pages] { return sqlite3_backup_step(backup->handle, pages); });
    });
    lua_pushinteger(L, rc);
    return 1;
}

int backup_remaining(lua_State* L) {
    lua_pushinteger(L, sqlite3_backup_remaining(check_backup(L)->handle));
    return 1;
}

int backup_pagecount(lua_State* L) {
    lua_pushinteger(L, sqlite3_backup_pagecount(check_backup(L)->handle));
    return 1;
}

// Finishing twice answers OK.
int backup_finish(lua_State* L) {
    Backup* backup = to_backup(L);
    lua_pushinteger(L, backup->handle == nullptr ? SQLITE_OK : finish(backup));
    return 1;
}

int backup_gc(lua_State* L) {
    Backup* backup = to_backup(L);
    if (backup->handle != nullptr) finish(backup);
    return 0;
}

int backup_tostring(lua_State* L) { return push_object_name(L, "sqlite backup"); }

const luaL_Reg kMethods[] = {
    {"step", backup_step},
    {"remaining", backup_remaining},
    {"pagecount", backup_pagecount},
    {"finish", backup_finish},
    {"__gc", backup_gc},
    {"__tostring", backup_tostring},
    {nullptr, nullptr},
};

}  // namespace

void register_backup_type(lua_State* L) {
    register_type(L, kBackupType, kMethods);
    lua_pop(L, 1);
}

// backup_init(target, target_name, source, source_name): a backup, or nil, the
// result code and the target's message.
int backup_init(lua_State* L) {
    Database* target = check_usable_database(L, 1);
    const char* target_name = luaL_checkstring(L, 2);
    Database* source = check_usable_database(L, 3);
    const char* source_name = luaL_checkstring(L, 4);
    lua_settop(L, 4);
    Backup* backup = static_cast<Backup*>(lua_newuserdata(L, sizeof(Backup)));
    *backup = Backup{};
    luaL_getmetatable(L, kBackupType);
    lua_setmetatable(L, -2);
    // The environment refers to both database objects, so Lua cannot collect either while the
    // backup is reachable.
    lua_createtable(L, 2, 0);
    lua_pushvalue(L, 1);
    lua_rawseti(L, -2, 1);
    lua_pushvalue(L, 3);
    lua_rawseti(L, -2, 2);
    lua_setfenv(L, -2);
    // Comes after the Lua allocations above: an error raised by one of them cannot leave a handle
    // without an owner.
    backup->handle = sqlite3_backup_init(target->handle, target_name, source->handle, source_name);
    if (backup->handle == nullptr) {
        lua_pushnil(L);
        lua_pushinteger(L, sqlite3_errcode(target->handle));
        lua_pushstring(L, sqlite3_errmsg(target->handle));
        return 3;
    }
    backup->target = target;
    backup->source = source;
    // Linked only on success, so a null handle means the backup is in neither list.
    link_insert(&target->backups, &backup->in_target, backup);
    link_insert(&source->backups, &backup->in_source, backup);
    return 1;
}

// Takes a link from either list, as both carry the same backup as their object.
void finish_backup_link(Link* link) { finish(static_cast<Backup*>(link->object)); }

}  // namespace lsqlite3
