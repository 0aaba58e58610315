// Callback registration and the pump that delivers queued records.

#include <algorithm>

#include "client_state.h"

namespace {

using steam::detail::client;

bool is_registered(const CCallbackBase* callback) {
    const auto& registered = client().registered;
    return std::find(registered.begin(), registered.end(), callback) != registered.end();
}

}  // namespace

void SteamAPI_RegisterCallback(CCallbackBase* callback, int callbackId) {
    if (!callback) return;
    if (!is_registered(callback)) client().registered.push_back(callback);
    callback->m_iCallback = callbackId;
    callback->m_nCallbackFlags |= CCallbackBase::k_ECallbackFlagsRegistered;
}

void SteamAPI_UnregisterCallback(CCallbackBase* callback) {
    if (!callback) return;
    auto& registered = client().registered;
    auto found = std::find(registered.begin(), registered.end(), callback);
    if (found == registered.end()) return;
    registered.erase(found);
    callback->m_nCallbackFlags &= ~CCallbackBase::k_ECallbackFlagsRegistered;
}

void SteamAPI_RunCallbacks() {
    auto& state = client();
    ++state.pumps;
    // A callback that pumps again would deliver out of order; the outer pump
    // finishes the queue.
    if (!state.initialised || state.pumping) return;
    state.pumping = true;
    for (std::size_t pending = state.queue.size(); pending > 0 && !state.queue.empty(); --pending) {
        steam::detail::QueuedRecord record = std::move(state.queue.front());
        state.queue.pop_front();
        // Callbacks may (un)register others while they run: walk a copy and
        // skip those that are gone.
        const std::vector<CCallbackBase*> receivers = state.registered;
        for (CCallbackBase* callback : receivers) {
            if (!is_registered(callback) || callback->GetICallback() != record.callbackId) continue;
            // A receiver expecting another record size would read past this one.
            if (static_cast<std::size_t>(callback->GetCallbackSizeBytes()) != record.size) continue;
            callback->Run(record.storage.data());
        }
    }
    state.pumping = false;
}
