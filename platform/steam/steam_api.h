#pragma once

// The store client's API: start-up, the callback pump and the user interface.

#include "steam/isteamuser.h"
#include "steam/steam_api_common.h"

// Connects to the running client; false when no client runs. Calling it again
// once it succeeded succeeds at once.
bool SteamAPI_Init();
