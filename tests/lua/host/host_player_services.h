#pragma once

struct lua_State;

// The player services, made on no window, driven from a script test.
//
// host.count_events(NAME): from its first call for NAME, counts the engine
// custom events dispatched under NAME; returns the count so far.
//
// host.dialog(KIND, ANSWER, ...): shows a dialog that the user answers with
// ANSWER; returns the service's result and what the dialog was given:
//   "message", ID, TITLE, MESSAGE, BUTTONS    ID: the pressed button
//       -> result, {style, text, caption}
//   "file" | "files", CHOICE, TITLE, DIRECTORY, FILTER
//   "save", CHOICE, TITLE, PATH
//       CHOICE: the strings the dialog writes into the file buffer (each
//       zero-ended, one more zero after them), or false for a cancel
//       -> path (an array for "files"), {filter, flags, size, title, folder,
//          file}; filter through its double zero, zeros kept
//   "directory", FOLDER, TITLE, DIRECTORY    FOLDER: a folder or false
//       -> path, {flags, title, selection}
//
// host.task(OP, NAME, ...): "create", NAME, EXECUTABLE, ARGUMENTS; "launch"
// (returns the bool); "terminate"; "drop"; "find" (nil, or {state, result,
// output, lifetime}).
int host_count_events(lua_State* L);
int host_dialog(lua_State* L);
int host_task(lua_State* L);
