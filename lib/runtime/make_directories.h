#pragma once

#include <string>

// Creates every missing directory of a '/'-separated path (the path itself
// included). False, after "mkdir error" through perror, when one cannot be made.
bool make_directories(const std::string& path);
