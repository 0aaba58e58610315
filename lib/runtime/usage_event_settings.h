#pragma once

#include <string>

// Where the usage event goes: the collection URL and the tracking id,
// settings of the build (PLAYER_USAGE_EVENT_URL, PLAYER_USAGE_TRACKING_ID),
// empty unless configured. Never log them.
std::string usage_event_url();
std::string usage_event_tracking_id();

// Tests only: another collection URL and tracking id from now on.
void replace_usage_event_target(const std::string& url, const std::string& trackingId);
