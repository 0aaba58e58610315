#pragma once

#include <string>

// What the console commands and the waiting screen share with the debug runtime.

// The runtime version an IDE is told: "2.0".
std::string runtime_version_text();

// The manifest's start view size as the design resolution, exact fit, turned
// to the manifest's orientation.
void apply_design_resolution();

// The manifest's bind address; loopback when it names none, so an IDE on
// another machine reaches the console and the upload server only when the
// user asks for it.
std::string bind_address();

// The manifest's bind address, else the local computer's first IPv4 address,
// else the empty string.
std::string local_ipv4_address();

// A quiet NaN.
double nan_value();
