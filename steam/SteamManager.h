#pragma once

#include <string>

#include "engine/core/Node.h"
#include "steam/steam_api.h"

// The one node through which the game talks to the store client: it pumps the
// client's callbacks once per frame, hands out session tickets as upper-case
// hexadecimal text and forwards authorised purchases to the game's scripts.
// Scripts create it with their first SteamManager:getInstance; until then no
// callback is pumped.
class SteamManager : public engine::Node {
public:
    // The first call creates the manager, keeps one reference on it for the
    // process and schedules its per-frame update.
    static SteamManager* getInstance();
    // Tests only: unschedules and releases the manager; the next getInstance
    // creates a new one.
    static void resetInstance();

    // One callback pump per frame; the elapsed time is not used.
    void update(float delta) override;

    // A new session ticket as upper-case hexadecimal text, high nibble first;
    // the empty text when the client offers no user interface.
    static std::string getUserToken();

private:
    SteamManager() = default;

    // Callback 152: an authorised purchase runs "src/platform/SDKManager.lua",
    // then the global "onSteamPayCallBack" with the order id in decimal.
    STEAM_CALLBACK(SteamManager, OnPayResult, MicroTxnAuthorizationResponse_t);
};
