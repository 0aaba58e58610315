/*
 * Lets Lua scripts drive the player's message box, file dialog and task services and count custom
 * events. For a dialog, a prepared answer is installed in the testing layer, the real service is
 * called, the answer is removed, and the record of what was shown is returned beside the service's
 * result. The services, the tasks and the event counts are kept for the whole process, so later
 * calls see what earlier ones left.
 */
#include "host_player_services.h"

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <lua.hpp>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "player/PlayerFileDialogServiceWin.h"
#include "player/PlayerMessageBoxServiceWin.h"
#include "player/PlayerTask.h"
#include "player/PlayerTaskServiceWin.h"
#include "player/service_text.h"
#include "win32/testing/common_dialog_testing.h"

// Every Lua error below is raised before any object with a destructor is made;
// the work itself runs in functions that raise nothing.

namespace {

using Strings = std::vector<std::wstring>;

// Built on first use and shared by later calls, with no owner window passed in.
player::PlayerMessageBoxServiceWin& message_boxes() {
    static player::PlayerMessageBoxServiceWin service(nullptr);
    return service;
}

player::PlayerFileDialogServiceWin& file_dialogs() {
    static player::PlayerFileDialogServiceWin service(nullptr);
    return service;
}

// Never destroyed: its tasks' events and schedules need the engine, which
// goes first at exit.
player::PlayerTaskServiceWin& tasks() {
    static auto* service = new player::PlayerTaskServiceWin(nullptr);
    return *service;
}

// The listeners hold pointers to the counts in this map. Inserting into a std::map does not move
// its entries, so those pointers stay valid as names are added; erasing an entry would leave its
// listener with a dangling pointer.
std::map<std::string, int>& event_counts() {
    static std::map<std::string, int> counts;
    return counts;
}

void push_string(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }

void set_field(lua_State* L, const char* key, const std::string& text) {
    push_string(L, text);
    lua_setfield(L, -2, key);
}

void set_field(lua_State* L, const char* key, lua_Number value) {
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
}

// The first call for a name registers the listener and returns 0; later calls return the running
// total without registering again. If the event is dispatched twice after the first call, the
// second call returns 2. Events sent before the first call are not counted, and the total is never
// reset.
int count_events(lua_State* L, const char* name) {
    auto found = event_counts().find(name);
    if (found == event_counts().end()) {
        found = event_counts().emplace(name, 0).first;
        int* count = &found->second;
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [count](engine::EventCustom*) { ++*count; });
    }
    lua_pushinteger(L, found->second);
    return 1;
}

int show_message(lua_State* L, int pressed, const char* title, const char* message, int buttons) {
    // The answer is in place only while the service runs. It is removed before the Lua results are
    // pushed.
    win32::testing::answerMessageBoxes([pressed](const win32::testing::ShownMessageBox&) { return pressed; });
    const int result = message_boxes().showMessage(title, message, buttons);
    win32::testing::answerMessageBoxes(nullptr);
    // The last record is the box just shown; back() requires that the call above recorded one.
    const win32::testing::ShownMessageBox shown = win32::testing::shownMessageBoxes().back();
    lua_pushinteger(L, result);
    lua_createtable(L, 0, 3);
    set_field(L, "style", static_cast<lua_Number>(shown.style));
    set_field(L, "text", player::utf8_from_wide(shown.text));
    set_field(L, "caption", player::utf8_from_wide(shown.caption));
    return 2;
}

// Describes the most recent file dialog and leaves one table on the stack. The list of shown
// dialogs must not be empty, so this is called after a dialog has run.
void push_file_dialog(lua_State* L) {
    const win32::testing::ShownFileDialog shown = win32::testing::shownFileDialogs().back();
    lua_createtable(L, 0, 6);
    set_field(L, "filter", player::utf8_from_wide(shown.filter));
    set_field(L, "flags", static_cast<lua_Number>(shown.flags));
    set_field(L, "size", static_cast<lua_Number>(shown.bufferSize));
    set_field(L, "title", player::utf8_from_wide(shown.title));
    set_field(L, "folder", player::utf8_from_wide(shown.initialFolder));
    set_field(L, "file", player::utf8_from_wide(shown.initialFile));
}

// Returns the service's result and then the dialog's description. The result is an array of paths
// for "files" and a single string for "file" and "save". `texts` needs three entries for the first
// two kinds and two for "save", which never reads texts[2].
int show_file_dialog(lua_State* L, const std::string& kind, std::optional<Strings> choice,
                     const std::vector<const char*>& texts) {
    // The lambda owns a copy of the choice and gives it to whichever file dialog opens until the
    // answer is cleared.
    win32::testing::answerFileDialogs(
        [choice](const win32::testing::ShownFileDialog&) { return choice; });
    if (kind == "files") {
        const std::vector<std::string> paths = file_dialogs().pickFiles(texts[0], texts[1], texts[2]);
        win32::testing::answerFileDialogs(nullptr);
        lua_createtable(L, static_cast<int>(paths.size()), 0);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            push_string(L, paths[i]);
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
    } else {
        const std::string path = kind == "file" ? file_dialogs().pickFile(texts[0], texts[1], texts[2])
                                                : file_dialogs().pickSaveFile(texts[0], texts[1]);
        win32::testing::answerFileDialogs(nullptr);
        push_string(L, path);
    }
    push_file_dialog(L);
    return 2;
}

// Works like show_file_dialog, but the answer is one folder instead of a list, and nullopt stands
// for the script's false.
int show_folder_browser(lua_State* L, std::optional<std::wstring> choice, const char* title,
                        const char* directory) {
    win32::testing::answerFolderBrowsers([choice](const win32::testing::ShownFolderBrowser&) { return choice; });
    const std::string path = file_dialogs().pickDirectory(title, directory);
    win32::testing::answerFolderBrowsers(nullptr);
    const win32::testing::ShownFolderBrowser shown = win32::testing::shownFolderBrowsers().back();
    push_string(L, path);
    lua_createtable(L, 0, 3);
    set_field(L, "flags", static_cast<lua_Number>(shown.flags));
    set_field(L, "title", player::utf8_from_wide(shown.title));
    set_field(L, "selection", player::utf8_from_wide(shown.selection));
    return 2;
}

// The answer at `index`: false, or an array of strings.
void check_choice(lua_State* L, int index) {
    // Only false is accepted as a boolean; true falls through to the table check and raises an
    // error.
    if (lua_isboolean(L, index) && !lua_toboolean(L, index)) return;
    luaL_checktype(L, index, LUA_TTABLE);
    const int count = static_cast<int>(lua_objlen(L, index));
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, index, i);
        // lua_type refuses numbers, which lua_isstring would let pass. Raising here is possible
        // because no C++ string has been made yet.
        if (lua_type(L, -1) != LUA_TSTRING) luaL_argerror(L, index, "the choice holds strings only");
        lua_pop(L, 1);
    }
}

// A checked answer; its strings stay on the Lua stack's table while it is read.
std::optional<Strings> choice_of(lua_State* L, int index) {
    // After check_choice a value that is not a table can only be false. An empty table gives an
    // empty list, which is not the same as nullopt.
    if (!lua_istable(L, index)) return std::nullopt;
    Strings strings;
    const int count = static_cast<int>(lua_objlen(L, index));
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, index, i);
        std::size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        // The text is copied and converted before the pop takes the Lua string off the stack. Its
        // length is passed along, so a zero byte inside does not cut it short.
        strings.push_back(player::wide_from_utf8(std::string(text, length)));
        lua_pop(L, 1);
    }
    return strings;
}

std::optional<std::wstring> folder_of(lua_State* L, int index) {
    if (!lua_isstring(L, index)) return std::nullopt;
    return player::wide_from_utf8(lua_tostring(L, index));
}

int file_dialog(lua_State* L, const char* kind) {
    // Argument 2 is the choice and the texts start at 3, so "save" reads arguments 3 and 4, the
    // other kinds 3 to 5.
    const int texts = std::strcmp(kind, "save") == 0 ? 2 : 3;
    check_choice(L, 2);
    // Checks all texts before the vector below is made, as a failed check would skip its
    // destructor. The pointers collected afterwards belong to Lua and last while the arguments
    // stay on the stack.
    for (int i = 0; i < texts; ++i) luaL_checkstring(L, 3 + i);
    std::vector<const char*> arguments;
    for (int i = 0; i < texts; ++i) arguments.push_back(lua_tostring(L, 3 + i));
    return show_file_dialog(L, kind, choice_of(L, 2), arguments);
}

// Pushes exactly one value, nil for a missing task, so the caller can return 1 in either case. The
// table is a snapshot: it does not follow the task as it runs, and a script must ask again for
// newer values.
void push_task(lua_State* L, const player::PlayerTask* task) {
    if (!task) {
        lua_pushnil(L);
        return;
    }
    lua_createtable(L, 0, 4);
    set_field(L, "state", static_cast<lua_Number>(task->getState()));
    set_field(L, "result", static_cast<lua_Number>(task->getResultCode()));
    set_field(L, "output", task->getOutput());
    set_field(L, "lifetime", static_cast<lua_Number>(task->getLifetime()));
}

}  // namespace

int host_count_events(lua_State* L) { return count_events(L, luaL_checkstring(L, 1)); }

int host_dialog(lua_State* L) {
    const char* kind = luaL_checkstring(L, 1);
    if (std::strcmp(kind, "message") == 0) {
        const int pressed = static_cast<int>(luaL_checkinteger(L, 2));
        const char* title = luaL_checkstring(L, 3);
        const char* message = luaL_checkstring(L, 4);
        const int buttons = static_cast<int>(luaL_checkinteger(L, 5));
        return show_message(L, pressed, title, message, buttons);
    }
    if (std::strcmp(kind, "file") == 0 || std::strcmp(kind, "files") == 0 || std::strcmp(kind, "save") == 0)
        return file_dialog(L, kind);
    if (std::strcmp(kind, "directory") == 0) {
        // Lets false through as the answer without a folder; other values must be strings or
        // numbers. folder_of makes the same distinction when it converts the argument.
        if (!(lua_isboolean(L, 2) && !lua_toboolean(L, 2))) luaL_checkstring(L, 2);
        const char* title = luaL_checkstring(L, 3);
        const char* directory = luaL_checkstring(L, 4);
        return show_folder_browser(L, folder_of(L, 2), title, directory);
    }
    return luaL_error(L, "host.dialog: unknown kind '%s'", kind);
}

// Tasks are addressed by name, and each call looks its task up afresh, so Lua never holds a
// pointer that a drop could invalidate. "create" and "drop" work on the service itself and are
// handled before the lookup.
int host_task(lua_State* L) {
    const char* op = luaL_checkstring(L, 1);
    const char* name = luaL_checkstring(L, 2);
    if (std::strcmp(op, "create") == 0) {
        const char* executable = luaL_checkstring(L, 3);
        const char* arguments = luaL_optstring(L, 4, "");
        tasks().createTask(name, executable, arguments);
        return 0;
    }
    if (std::strcmp(op, "drop") == 0) {
        tasks().dropTask(name);
        return 0;
    }
    player::PlayerTask* task = tasks().findTask(name);
    // Comes before the null check below, so asking for an unknown name returns nil where "launch"
    // and "terminate" raise an error.
    if (std::strcmp(op, "find") == 0) {
        push_task(L, task);
        return 1;
    }
    // This check precedes the remaining operation names, so an unknown operation on a missing task
    // reports the missing task.
    if (!task) return luaL_error(L, "host.task: no task named '%s'", name);
    if (std::strcmp(op, "launch") == 0) {
        lua_pushboolean(L, task->launch());
        return 1;
    }
    if (std::strcmp(op, "terminate") == 0) {
        task->terminate();
        return 0;
    }
    return luaL_error(L, "host.task: unknown operation '%s'", op);
}
