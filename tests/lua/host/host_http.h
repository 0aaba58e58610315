#pragma once

struct lua_State;

// host.http(url, method, form [, abandon]) runs one HTTP request to its end:
// createForUrl with a watcher that counts its calls, putFormValue for each
// pair of the form table, startTransfer; abandon "before" the start or true
// (after it). Frames are stepped until the watcher ran or, abandoned, the
// state is 3 or 5 (at most 15 s); the host keeps a reference until it has
// read the results. Returns {state, status, length, body, headers, curl,
// success, failure}: body holds the body buffer with the zero byte kept after
// the body ("" when there is none), headers the response header text, the
// last two the watcher's call counts.
int host_http(lua_State* L);
