#pragma once

#include <string>

// True when the name has a ".." component (between '/' or '\', or at either
// end): below the upload folder such a name would leave it.
bool has_parent_component(const std::string& name);
