/*
 * Keeps one target for the process, which the getters copy from and the replacement overwrites
 * whole.
 */
#include "lib/runtime/usage_event_settings.h"

namespace {

struct Target {
    std::string url = PLAYER_USAGE_EVENT_URL;
    std::string trackingId = PLAYER_USAGE_TRACKING_ID;
};

// Built on first use, so it exists even for callers that run during static initialisation.
Target& target() {
    static Target t;
    return t;
}

}  // namespace

std::string usage_event_url() { return target().url; }

std::string usage_event_tracking_id() { return target().trackingId; }

void replace_usage_event_target(const std::string& url, const std::string& trackingId) {
    target() = Target{url, trackingId};
}
