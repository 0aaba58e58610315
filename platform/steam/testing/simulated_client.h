#pragma once

// Drives the simulated store client from tests: whether a client runs, the
// ticket it issues and the callback records it delivers at the next pumps.

#include <cstddef>
#include <vector>

#include "steam/steam_api.h"

namespace steam::testing {

// A client runs with a logged-on user playing `appId`; SteamAPI_Init succeeds from now on.
void startClient(AppId_t appId = 480);
// Back to no client: not initialised, no user, nothing queued, counters at 0,
// the default ticket. Registered callbacks stay registered.
void resetClient();

// The bytes of every ticket issued from now on (four bytes until set).
void setTicket(const std::vector<uint8>& bytes);
// The client reports this byte count for every ticket, whatever it wrote.
void reportTicketLength(uint32 bytes);

// Queues a record for callback id `callbackId`; it is delivered by the next
// SteamAPI_RunCallbacks once the client is initialised.
void queueCallback(int callbackId, const void* record, std::size_t size);
template <typename Record>
void queueCallback(const Record& record) {
    queueCallback(Record::k_iCallback, &record, sizeof(Record));
}

// How often SteamAPI_RunCallbacks ran.
unsigned pumpCount();
// Records queued and not yet delivered.
std::size_t queuedCallbackCount();
// How many callbacks are registered for `callbackId`.
std::size_t registeredCallbackCount(int callbackId);
// How many tickets were asked for.
unsigned ticketRequestCount();

}  // namespace steam::testing
