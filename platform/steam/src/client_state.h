#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "steam/steam_api.h"

namespace steam::detail {

// One record waiting in the client's queue, kept in 8-byte aligned storage.
struct QueuedRecord {
    int callbackId;
    std::size_t size;
    std::vector<std::uint64_t> storage;
};

// The simulated client: one per process, used from the main thread only.
struct ClientState {
    bool running = false;
    AppId_t appId = 0;
    bool initialised = false;
    // Grows at every successful start-up so interface accessors look again.
    std::uintptr_t generation = 1;

    std::vector<uint8> ticket = {0x14, 0x00, 0x00, 0x00};
    std::optional<uint32> reportedTicketLength;
    HAuthTicket lastTicket = k_HAuthTicketInvalid;
    unsigned ticketRequests = 0;

    std::deque<QueuedRecord> queue;
    std::vector<CCallbackBase*> registered;
    unsigned pumps = 0;
    bool pumping = false;
};

ClientState& client();

}  // namespace steam::detail
