// Start-up, the logged-on user and its interface.

#include <algorithm>
#include <cstring>

#include "client_state.h"

namespace steam::detail {

// Built on the first call, so a callback object with static lifetime can register before main
// starts.
ClientState& client() {
    static ClientState state;
    return state;
}

}  // namespace steam::detail

namespace {

using steam::detail::client;

// The single user a client has; its handle is never 0.
const HSteamUser kUser = 1;

class SimulatedUser : public ISteamUser {
public:
    HAuthTicket GetAuthSessionTicket(void* ticket, int maxTicketBytes, uint32* ticketBytes) override {
        auto& state = client();
        ++state.ticketRequests;
        if (!ticket || !ticketBytes || maxTicketBytes < 0) return k_HAuthTicketInvalid;
        const std::size_t length = state.ticket.size();
        // A ticket is written whole or not at all: four bytes into room for three gives length 0
        // and the invalid handle, and leaves lastTicket as it was.
        if (length > static_cast<std::size_t>(maxTicketBytes)) {
            *ticketBytes = 0;
            return k_HAuthTicketInvalid;
        }
        std::memcpy(ticket, state.ticket.data(), length);
        *ticketBytes = state.reportedTicketLength.value_or(static_cast<uint32>(length));
        // Handles count up from 1; after 4294967295 the counter wraps to 0, the invalid handle,
        // and the second step moves it on to 1.
        if (++state.lastTicket == k_HAuthTicketInvalid) ++state.lastTicket;
        return state.lastTicket;
    }
};

SimulatedUser& user() {
    static SimulatedUser instance;
    return instance;
}

}  // namespace

bool SteamAPI_Init() {
    auto& state = client();
    if (!state.running) return false;
    if (!state.initialised) {
        state.initialised = true;
        ++state.generation;
    }
    return true;
}

HSteamUser SteamAPI_GetHSteamUser() { return client().initialised ? kUser : 0; }

void* SteamInternal_FindOrCreateUserInterface(HSteamUser handle, const char* version) {
    if (!client().initialised || handle != kUser || !version) return nullptr;
    if (std::strcmp(version, STEAMUSER_INTERFACE_VERSION) != 0) return nullptr;
    return static_cast<ISteamUser*>(&user());
}

void* SteamInternal_ContextInit(void* contextInitData) {
    auto* data = static_cast<SteamContextInitData*>(contextInitData);
    const std::uintptr_t generation = client().generation;
    // The counter starts at 0 and generation at 1, so the first call looks up even before start-up
    // and keeps null; SteamAPI_Init then makes generation 2 and the next call looks again.
    if (data->counter != generation) {
        data->counter = generation;
        data->context = nullptr;
        data->initialise(&data->context);
    }
    return &data->context;
}
