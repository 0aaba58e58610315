#pragma once

struct lua_State;

// host.debugger(op, ...) prepares and inspects a started debugger:
//   "writable", PATH   the file utilities' writable path; set it before the
//                      upload server is first asked for, and its upload
//                      folder lies below PATH
//   "manifest", PATH   loads the project manifest from PATH (its ports)
//   "upload_folder"    the upload server's folder
//   "wait_layer"       the running scene's waiting screen as a "cc.Layer", or nil
int host_debugger(lua_State* L);
