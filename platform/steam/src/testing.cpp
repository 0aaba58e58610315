/*
 * Sets and reads the same ClientState that the SteamAPI calls work on, so changes made here show
 * at the next call. startClient only marks the client as running; queued records wait until
 * SteamAPI_Init has also succeeded.
 */
#include "steam/testing/simulated_client.h"

#include <algorithm>
#include <cstring>

#include "client_state.h"

namespace steam::testing {

using detail::client;

void startClient(AppId_t appId) {
    client().running = true;
    client().appId = appId;
}

void resetClient() {
    detail::ClientState fresh;
    // Registrations belong to the program's callback objects, which end them.
    fresh.registered = std::move(client().registered);
    // Interface accessors must look again, and find nothing.
    fresh.generation = client().generation + 1;
    // Replacing the whole state also clears initialised, so accessors get null until the next
    // SteamAPI_Init.
    client() = std::move(fresh);
}

void setTicket(const std::vector<uint8>& bytes) { client().ticket = bytes; }

void reportTicketLength(uint32 bytes) { client().reportedTicketLength = bytes; }

void queueCallback(int callbackId, const void* record, std::size_t size) {
    // Rounded up to whole 8-byte words plus one spare: 24 bytes take 4 words, and an empty record
    // still has 1, so Run gets a valid pointer.
    detail::QueuedRecord queued{callbackId, size, std::vector<std::uint64_t>((size + 7) / 8 + 1, 0)};
    if (size > 0) std::memcpy(queued.storage.data(), record, size);
    client().queue.push_back(std::move(queued));
}

unsigned pumpCount() { return client().pumps; }

std::size_t queuedCallbackCount() { return client().queue.size(); }

std::size_t registeredCallbackCount(int callbackId) {
    const auto& registered = client().registered;
    return static_cast<std::size_t>(std::count_if(registered.begin(), registered.end(), [&](CCallbackBase* c) {
        return c->GetICallback() == callbackId;
    }));
}

unsigned ticketRequestCount() { return client().ticketRequests; }

}  // namespace steam::testing
