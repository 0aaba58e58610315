#pragma once

// The logged-on user's interface: session tickets, and the record of a
// micro-transaction the user authorised or declined.

#include "steam/steam_api_common.h"

#define STEAMUSER_INTERFACE_VERSION "SteamUser021"

class ISteamUser {
public:
    // Writes a new session ticket into `ticket` (room for `maxTicketBytes`
    // bytes) and its length into `*ticketBytes`; returns the ticket's handle,
    // or k_HAuthTicketInvalid when no ticket was written.
    virtual HAuthTicket GetAuthSessionTicket(void* ticket, int maxTicketBytes, uint32* ticketBytes) = 0;

protected:
    virtual ~ISteamUser() = default;
};

// Callback 152: the user answered a micro-transaction request.
struct MicroTxnAuthorizationResponse_t {
    enum { k_iCallback = 152 };
    uint32 m_unAppID;
    uint64 m_ulOrderID;
    uint8 m_bAuthorized;  // 0: declined
};
static_assert(sizeof(MicroTxnAuthorizationResponse_t) == 24, "callback 152 is a 24-byte record");

// The storage behind an interface accessor. SteamInternal_ContextInit runs
// `initialise(&context)` the first time it sees the record after each
// successful SteamAPI_Init (the counter remembers which one it has seen) and
// returns &context.
struct SteamContextInitData {
    void (*initialise)(void* context);
    std::uintptr_t counter;
    void* context;
};
void* SteamInternal_ContextInit(void* contextInitData);

// The interface `version` of the user `user`, or null when there is no such
// user or the client does not offer that version.
void* SteamInternal_FindOrCreateUserInterface(HSteamUser user, const char* version);

// The logged-on user's handle; 0 before SteamAPI_Init succeeded.
HSteamUser SteamAPI_GetHSteamUser();

// The user interface, or null while the client is not initialised.
inline ISteamUser* SteamUser() {
    static SteamContextInitData data = {
        [](void* context) {
            *static_cast<void**>(context) =
                SteamInternal_FindOrCreateUserInterface(SteamAPI_GetHSteamUser(), STEAMUSER_INTERFACE_VERSION);
        },
        0, nullptr};
    return static_cast<ISteamUser*>(*static_cast<void**>(SteamInternal_ContextInit(&data)));
}
