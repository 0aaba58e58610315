#pragma once

#include <string>

#include "engine/math/Size.h"

namespace engine {

// The pixel size of the PNG image at `path` (a full path), read from its
// header alone; false when the file is missing or holds no PNG image.
bool readPngImageSize(const std::string& path, Size* size);

}  // namespace engine
