#pragma once

#include <string>
#include <vector>

namespace engine {

// Writes 8-bit RGBA rows, top row first, as a PNG file. False, and no file,
// when it cannot be written.
bool write_png_file(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace engine
