#pragma once

struct lua_State;

// "cc.WebSocket" in the module "cc" of the table on the top of the stack; 1.
int register_websocket_bindings(lua_State* L);
// The script handler functions of "cc.WebSocket"; 1.
int register_websocket_handlers(lua_State* L);
// "cc.XMLHttpRequest" (base "cc.Ref") in the module "cc"; 1.
int register_xml_http_request_bindings(lua_State* L);
// The metatable "cc.Downloader" and the class table "cc.Downloader"; 1.
int register_downloader_bindings(lua_State* L);
