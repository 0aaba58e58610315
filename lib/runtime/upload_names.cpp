/*
 * Splits a name at either slash and compares each piece with "..".
 */
#include "lib/runtime/upload_names.h"

bool has_parent_component(const std::string& name) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find_first_of("/\\", start);
        const std::size_t length = (end == std::string::npos ? name.size() : end) - start;
        // Whole components only: "a/../b" matches, "a..b" does not.
        if (length == 2 && name.compare(start, 2, "..") == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}
